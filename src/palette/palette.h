#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "palette/palettefile.h"
#include "palette/palettehost.h"

#include <QObject>

class QKeyEvent;
#include <QString>

#include <array>

namespace controls {
class Button;
class PictureBox;
class Shape;
class TextBox;
} // namespace controls

namespace palette {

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

    // The value slot i holds, as read from the palette file or added; it may lie
    // outside the colour values, and the slot then shows its low 24 bits.
    core::ColorValue slotValue(int index) const { return m_slotValues[size_t(index)]; }
    const Values &slotValues() const { return m_slotValues; }
    // Every slot takes the value given and the palette is saved, as an add
    // saves, so an instance's adds made meanwhile and a damaged file kept
    // aside are handled the same way. The selection stays.
    void replaceSlots(const Values &values);
    // The selected slot.
    int selected() const { return PltNo; }
    // Where the palette is read from and saved to.
    const QString &paletteFile() const { return m_paletteFile; }

Q_SIGNALS:
    // A slot took another value (an add, a load, an import, another
    // instance's save taken in).
    void slotChanged(int index);

private:
    void LoadPalette();
    void SavePalette();
    void ColPlt_Click(int index);
    void ColPlt_DblClick(int index);
    // Arrows move the selection (and the focus) among the slots; Enter or
    // Space applies the slot as a double-click does.
    void ColPlt_KeyDown(int index, QKeyEvent *event);
    void Command7_Click();
    void Command8_Click();
    void Text3_Change();
    void setSlotValue(int index, core::ColorValue value);
    void addToPalette(core::Target which);

    std::array<controls::PictureBox *, 40> ColPlt;
    std::array<controls::Shape *, 40> ColPlt_B;
    controls::Button *Command7;
    controls::Button *Command8;
    controls::TextBox *Text3;
    PaletteHost &m_host;

    int PltNo = 0;
    Values m_slotValues{};
    QString m_paletteFile;
    // What the palette file was when last read or written here.
    PaletteStore m_paletteStore;
    // The backup name the start-up message told, for the first save to use.
    QString m_toldBackup;
};

} // namespace palette
