#pragma once

#include "contrasttable/contrasttablehost.h"

#include "controls/form.h"

class QCheckBox;
class QTableView;

namespace controls {
class Label;
} // namespace controls

namespace contrasttable {

class ContrastTableModel;

// "コントラスト表": the palette's distinct colours as text (rows) on each of
// them as background (columns), in a scrollable table with row and column
// headers. "AA以上だけ" hides the pairs below AA for body text (and the rows
// and columns left without a pair); a click on a cell, or Enter on it, makes
// its pair the current one. Esc closes the window. Geometry in twips.
class ContrastTableWindow : public controls::Form
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 9900;
    static constexpr int kHeightTwips = 7560;

    // The host outlives the window.
    ContrastTableWindow(ContrastTableHost &host, QWidget *parent);
    ~ContrastTableWindow() override;

    ContrastTableModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }

public Q_SLOTS:
    // Reads the palette from the host again. While the window is hidden it only
    // notes that it is behind, and catches up when shown.
    void paletteChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void readPalette();
    void choose(const QModelIndex &index);
    void hideEmptySections();

    ContrastTableHost &m_host;
    ContrastTableModel *m_model = nullptr;
    controls::Label *m_legend = nullptr;
    QCheckBox *m_onlyAa = nullptr;
    QTableView *m_table = nullptr;
    bool m_behind = true;
};

} // namespace contrasttable
