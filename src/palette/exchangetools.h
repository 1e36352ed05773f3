#pragma once

#include "desktop/filedialog.h"

#include <QObject>
#include <QString>

class QWidget;

namespace controls {
class Button;
} // namespace controls

namespace palette {

class Palette;

// The palette's exchange with other programs, as one unit: the buttons
// "パレット書き出し…" and "パレット読み込み…", the 40 slots written to another
// program's palette file, and a palette file read into the slots, chosen in
// the file dialog or dropped on the palette's frame. The window that shows the
// buttons places them.
class ExchangeTools : public QObject
{
    Q_OBJECT
public:
    // dropArea takes the dropped files (the palette's frame); the palette and
    // the drop area outlive the tools.
    ExchangeTools(Palette &palette, QWidget *dropArea, QObject *parent);

    controls::Button *exportButton() const { return m_export; }
    controls::Button *importButton() const { return m_import; }

    // Reads a palette file and, when the user agrees, puts its colours into
    // the slots and saves them: what the import and a drop do with the file.
    void importFile(const QString &path);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void PaletteExport_Click();
    void PaletteImport_Click();

    Palette &m_palette;
    QWidget *m_dropArea;
    controls::Button *m_export;
    controls::Button *m_import;
    // Kept for the run, so that the next export or import starts where the
    // last one ended.
    desktop::FileDialog m_exportDialog;
    desktop::FileDialog m_importDialog;
};

} // namespace palette
