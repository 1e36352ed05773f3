#pragma once

#include "core/colorvalue.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>

#include <vector>

namespace contrasttable {

// The best level a ratio meets as the table shows it: "AAA" (7 and over),
// "AA" (4.5), "AA 大" (3, large text), or nothing. Compared on the ratio as
// computed, never on its shown text.
QString BestLevel(double ratio);

// The pairs of the palette's colours: row r is colour r as text, column c
// colour c as background, over the distinct colours in the order they first
// appear in the palette. With the filter on, a pair below AA for body text is
// hidden: it shows nothing and cannot be chosen.
class ContrastTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        TextColorRole = Qt::UserRole + 1, // core::ColorValue of the row
        BackColorRole,                    // core::ColorValue of the column
        RatioRole,                        // double, as computed
        RatioTextRole,                    // "4.47", two decimals cut
        LevelRole,                        // BestLevel()
        ShownRole,                        // bool: not hidden by the filter
    };

    explicit ContrastTableModel(QObject *parent);

    // Takes the palette's slot values (low 24 bits) and their names (names[i]
    // for palette[i]; missing or empty: none). A colour's headers show the
    // name of the first slot that names it. The model is reset only when the
    // distinct colours or their order changed; a change of names alone
    // updates the headers.
    void setPalette(const QList<core::ColorValue> &palette, const QStringList &names = {});
    // The name a colour's headers show beside its code; empty when none.
    QString colourName(int section) const { return m_names.value(section); }
    const QList<core::ColorValue> &colours() const { return m_colours; }

    // "AA以上だけ".
    void setOnlyAa(bool on);
    bool onlyAa() const { return m_onlyAa; }

    double ratio(int row, int column) const { return m_ratios[size_t(row * m_colours.size() + column)]; }
    bool passesAa(int row, int column) const;
    // Whether the cell shows its pair: always with the filter off, else when
    // the pair passes AA for body text.
    bool shown(int row, int column) const { return !m_onlyAa || passesAa(row, column); }
    // Whether any cell of a row, or of a column, is shown.
    bool rowShown(int row) const;
    bool columnShown(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString accessibleText(int row, int column) const;

    QList<core::ColorValue> m_colours;
    std::vector<double> m_ratios; // row-major, n × n
    QList<QPixmap> m_swatches;    // the headers' swatches
    QStringList m_names;          // per distinct colour
    bool m_onlyAa = false;
};

} // namespace contrasttable
