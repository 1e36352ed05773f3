#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "palette/palettefile.h"
#include "desktop/filedialog.h"

#include <QObject>
#include <QString>

#include <array>

class QWidget;

namespace controls {
class Button;
class PictureBox;
class Shape;
class TextBox;
} // namespace controls

namespace palette {

// What the palette needs of the window it sits on.
class PaletteHost
{
public:
    // Applies a slot's colour to the editing target (a slot's double-click).
    virtual void applyColor(core::ColorValue colour) = 0;
    // What the swatch of the text or the background colour shows: what "追加" stores.
    virtual core::ColorValue swatchColor(core::Target which) const = 0;

protected:
    ~PaletteHost() = default;
};

// The user palette on the main window: 40 slots over their selection frames,
// the selected slot, applying a slot, adding the current colours, and the
// palette file read at start-up and saved after every add.
class Palette : public QObject
{
    Q_OBJECT
public:
    // The controls the main window builds for the palette, in its design.
    struct Controls
    {
        std::array<controls::PictureBox *, 40> slotBoxes{};
        std::array<controls::Shape *, 40> frames{};
        controls::Button *addText = nullptr;       // "追加" beside the text colour
        controls::Button *addBackground = nullptr; // "追加" beside the background colour
        controls::TextBox *selection = nullptr;    // the selected slot's number, hidden
    };

    Palette(const Controls &controls, PaletteHost &host, QObject *parent);

    // Reads the file into the slots and selects slot 0.
    void startUp();

    // The extended view's palette tools: "パレット書き出し…", "パレット読み込み…",
    // and the palette's frame, on which a palette file may be dropped
    // (palette_tools.cpp).
    struct Tools
    {
        controls::Button *exportButton = nullptr;
        controls::Button *importButton = nullptr;
        QWidget *dropArea = nullptr;
    };
    void connectTools(const Tools &tools);
    // Reads a palette file and, when the user agrees, puts its colours into
    // the slots and saves them: what the import and a drop do with the file.
    void importFile(const QString &path);

    // The value slot i holds, as read from the palette file or added; it may lie
    // outside the colour values, and the slot then shows its low 24 bits.
    core::ColorValue slotValue(int index) const { return m_slotValues[size_t(index)]; }
    // The selected slot.
    int selected() const { return PltNo; }
    // Where the palette is read from and saved to.
    const QString &paletteFile() const { return m_paletteFile; }

private:
    void LoadPalette();
    void SavePalette();
    void ColPlt_Click(int index);
    void ColPlt_DblClick(int index);
    void Command7_Click();
    void Command8_Click();
    void Text3_Change();
    void setSlotValue(int index, core::ColorValue value);
    void addToPalette(core::Target which);

    // The tools (palette_tools.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void PaletteExport_Click();
    void PaletteImport_Click();
    QWidget *dialogParent() const;

    std::array<controls::PictureBox *, 40> ColPlt;
    std::array<controls::Shape *, 40> ColPlt_B;
    controls::Button *Command7;
    controls::Button *Command8;
    controls::TextBox *Text3;
    PaletteHost &m_host;

    int PltNo = 0;
    std::array<core::ColorValue, 40> m_slotValues{};
    QString m_paletteFile;
    // What the palette file was when last read or written here.
    PaletteStore m_paletteStore;
    // The backup name the start-up message told, for the first save to use.
    QString m_toldBackup;
    // Kept for the run, so that the next export or import starts where the
    // last one ended.
    desktop::FileDialog m_exportDialog;
    desktop::FileDialog m_importDialog;
    QWidget *m_dropArea = nullptr;
};

} // namespace palette
