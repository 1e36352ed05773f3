#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "palette/palettefile.h"
#include "palette/palettehost.h"
#include "palette/slotnames.h"

#include <QObject>

#include "palette/namedialog.h"

#include <QMenu>
#include <QPointer>
#include <QString>

class QKeyEvent;

#include <array>

namespace controls {
class Button;
class PictureBox;
class Shape;
class TextBox;
} // namespace controls

namespace palette {

// What the 40 slots hold: their values, their names and their colours'
// originals.
struct Slots
{
    Values values{};
    Names names{};
    Originals originals{};
    friend bool operator==(const Slots &, const Slots &) = default;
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

    // Reads a palette into the slots and selects slot 0: the palette of
    // the program's own rules ("既定") when file is empty, else the named
    // palette kept in file.
    void startUp(const QString &name = QString(), const QString &file = QString());
    // Shows another palette: its file and names read as at start-up, the
    // slots changed to it. The selection stays; no step is recorded.
    void switchTo(const QString &name, const QString &file);
    // The palette shown: kDefaultPaletteName ("既定") or a palette's name.
    const QString &paletteName() const { return m_paletteName; }

    // The value slot i holds, as read from the palette file or added; it may lie
    // outside the colour values, and the slot then shows its low 24 bits.
    core::ColorValue slotValue(int index) const { return m_slotValues[size_t(index)]; }
    const Values &slotValues() const { return m_slotValues; }
    // Slot i's name; empty when it has none.
    QString slotName(int index) const { return m_names[size_t(index)]; }
    const Names &slotNames() const { return m_names; }
    // Slot i's colour as it came, kept since "追加" stored it with its
    // original (or an import gave one); none for a plain 8-bit colour. It
    // holds while the slot holds the value it was fitted into.
    const std::optional<SlotOriginal> &slotOriginal(int index) const { return m_originals[size_t(index)]; }
    const Originals &slotOriginals() const { return m_originals; }
    Slots held() const { return {m_slotValues, m_names, m_originals}; }
    // Every slot takes the value, the name and the original given (one step
    // to undo) and the palette is saved, as an add saves, so an instance's
    // adds made meanwhile and a damaged file kept aside are handled the same
    // way. The selection stays. A name that nameRefusal() refuses is
    // dropped, and so is an original of another value than its slot's.
    void replaceSlots(const Values &values, const Names &names, const Originals &originals = {});
    // The same, the slots left without names.
    void replaceSlots(const Values &values) { replaceSlots(values, Names{}); }
    // Gives slot i a name (empty: none), as one step to undo, and saves the
    // names. False, with the user told, when the name is refused.
    bool setSlotName(int index, const QString &name);
    // Puts the slots back as a step to undo had them, and saves what changed;
    // records no step.
    void restoreSlots(const Slots &state);
    // Opens the slot's menu ("名前を付ける…", "名前を消す") at pos, in the slot's
    // pixels; what a right-click or the menu key does.
    void showSlotMenu(int index, const QPoint &pos);
    // The menu or the name dialog while open, for tests and screen readers.
    QMenu *slotMenu() const { return m_menu; }
    NameDialog *nameDialog() const { return m_dialog; }
    // The selected slot.
    int selected() const { return PltNo; }
    // Where the palette is read from and saved to.
    const QString &paletteFile() const { return m_paletteFile; }

Q_SIGNALS:
    // A slot took another value (an add, a load, an import, another
    // instance's save taken in).
    void slotChanged(int index);
    // The user changed the slots (an add, an import, a name): one step to
    // undo, from before to after.
    void slotsEdited(const palette::Slots &before, const palette::Slots &after);

private:
    void LoadPalette(const QString &name, const QString &file);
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
    void setName(int index, const QString &name);
    // Slot i's original, dropped unless it is of the slot's value.
    void setOriginal(int index, const std::optional<SlotOriginal> &original);
    void addToPalette(core::Target which);
    void showName(int index);
    void nameSlot(int index);
    // Saves the slots marked changed and the names, when they changed, each
    // to its own file.
    void saveNames();
    void edited(const Slots &before);

    std::array<controls::PictureBox *, 40> ColPlt;
    std::array<controls::Shape *, 40> ColPlt_B;
    controls::Button *Command7;
    controls::Button *Command8;
    controls::TextBox *Text3;
    PaletteHost &m_host;

    int PltNo = 0;
    Values m_slotValues{};
    QString m_paletteFile;
    QString m_paletteName;
    // What the palette file was when last read or written here.
    PaletteStore m_paletteStore;
    // The backup name the start-up message told, for the first save to use.
    QString m_toldBackup;
    Names m_names{};
    // Each one's code is its slot's value.
    Originals m_originals{};
    NamesStore m_namesStore;
    QString m_toldNamesBackup;
    QPointer<QMenu> m_menu;
    QPointer<NameDialog> m_dialog;
};

} // namespace palette
