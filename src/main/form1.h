#pragma once

#include "core/colorvalue.h"
#include "palette/palettefile.h"
#include "toolkit/form.h"

#include <QPointer>
#include <QString>

#include <array>

class QCheckBox;

class Form2;  // hex entry dialog
class Form3;  // image window
class Seihin; // product information window

namespace toolkit {
class Button;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class Shape;
class TextBox;
class Timer;
} // namespace toolkit

// The main window: the colour field and hue bar, the R/G/B bars with their
// numeric boxes, the two hex fields with swatches and the preview, the user
// palette and the commands. Controls and variables keep the window's own names;
// the other windows reach into them as the main window's state.
//
// The handlers live in files by role: form1_layout.cpp (controls),
// form1_sync.cpp (colour state and synchronisation), form1_field.cpp (colour
// field and hue bar), form1_commands.cpp, and the palette, hex entry, image
// and product information folders for what they bring to this window.
class Form1 : public toolkit::Form
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // --- Controls on the window ------------------------------------------
    toolkit::PictureBox *Col = nullptr;      // colour field
    toolkit::Shape *Mxy = nullptr;           // pick marker inside Col
    toolkit::PictureBox *PicGr = nullptr;    // swatch of the hue picked on the bar
    toolkit::PictureBox *Picture1 = nullptr; // hue bar
    toolkit::PictureBox *Picture2 = nullptr; // strip for the hue bar's arrow
    toolkit::Frame *Frame1 = nullptr;        // "RGBカラーバー"
    std::array<toolkit::ScrollBar *, 3> Scr{};
    std::array<toolkit::TextBox *, 3> RgbCNo{};
    // Indexed 3 to 5 from the bottom (B) to the top (R); 0 to 2 stay empty.
    std::array<toolkit::Label *, 6> RgbNo{};
    toolkit::OptionButton *Option2 = nullptr; // "文字色"
    toolkit::OptionButton *Option1 = nullptr; // "背景色"
    toolkit::Label *Label2 = nullptr;
    toolkit::Label *Label1 = nullptr;
    toolkit::TextBox *Text1 = nullptr; // text colour's code
    toolkit::TextBox *Text2 = nullptr; // background colour's code
    toolkit::PictureBox *Pic1 = nullptr;
    toolkit::PictureBox *Pic2 = nullptr;
    toolkit::Button *Command2 = nullptr; // "COPY" Text1
    toolkit::Button *Command5 = nullptr; // "COPY" Text2
    toolkit::Button *Command7 = nullptr; // "追加" text colour
    toolkit::Button *Command8 = nullptr; // "追加" background colour
    toolkit::Frame *Frame2 = nullptr;    // "ユーザーパレット"
    std::array<toolkit::PictureBox *, 40> ColPlt{};
    std::array<toolkit::Shape *, 40> ColPlt_B{};
    toolkit::Button *Command1 = nullptr; // web-safe rounding
    toolkit::Label *Pic = nullptr;       // preview
    toolkit::Button *Command4 = nullptr; // "製品情報"
    toolkit::Button *Command3 = nullptr; // "画像読込"
    toolkit::Button *Command6 = nullptr; // "終了"
    QCheckBox *CK = nullptr;             // "前面に表示"
    toolkit::TextBox *Text3 = nullptr;   // selected palette slot, hidden
    toolkit::Timer *Timer1 = nullptr;
    toolkit::Timer *Timer2 = nullptr;

    // --- Colour state ----------------------------------------------------
    int CaraBg = 1; // editing target: 1 = text colour, 2 = background colour
    int Rm1 = 0, Gm1 = 0, Bm1 = 0;
    QString Rh, Gh, Bh;
    core::ColorValue Colo = 0;
    int R = 0, G = 0, B = 0;
    int DD = 0; // 1 while a button pressed on the colour field is held

    // --- Colour field and hue bar state ----------------------------------
    int BarDD = 0;
    int BarY = 0;
    core::ColorValue BarColo = 0;
    int BarR = 0, BarG = 0, BarB = 0;
    int RowTop = 0, RowBottom = 0;

    // --- Palette state ---------------------------------------------------
    int PltNo = 0;

    // --- Procedures ------------------------------------------------------
    void Sinsu();

    // The colour composed of the three bars' values.
    core::ColorValue barsColor() const;

    // How a picked or applied colour enters: R, G, B and Rh, Gh, Bh from Colo,
    // then the target's hex field from them (its change starts its timer).
    void codeFromColo();
    // The bars from R, G and B in this order; each that moves runs the
    // synchronisation at once, nested.
    void barsFromRgb();

    // --- Colour synchronisation handlers ---------------------------------
    void Scr_Change(int index);
    void Scr_Scroll(int index);
    void RgbCNo_Change(int index);
    void Text1_Change();
    void Text2_Change();
    void Text1_Click();
    void Text2_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Option1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Option2_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

    // --- Colour field and hue bar (form1_field.cpp) ----------------------
    // Paints the colour field from the hue colour BarR, BarG, BarB, row by row
    // between RowTop and RowBottom, which the caller sets to -20 and 20.
    void DrawCol();
    void Col_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Col_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
    void Col_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x,
                            double y);
    void Picture1_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x,
                            double y);
    void Picture1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

private:
    // The colour under (x, y) on the field becomes the target's colour.
    void fieldPick(double x, double y, bool press);
    // The hue under (x, y) on the bar, with its arrow and swatch.
    void huePick(double x, double y);

public:

    // --- Commands (form1_commands.cpp) -----------------------------------
    // Rounds the colour of the bars to web-safe steps and writes the three
    // values into the numeric boxes, red first, so the current target follows.
    void WebSafe();
    void Command1_Click(); // web-safe rounding
    void Command2_Click(); // copies Text1
    void Command5_Click(); // copies Text2
    void CK_Click();       // keeps the window above all others, or stops
    void Command6_Click(); // ends the program

protected:
    // The close box ends the program as "終了" does, other windows open or not.
    void closeEvent(QCloseEvent *event) override;

public:

    // --- Palette (src/palette) -------------------------------------------
    void LoadPalette();
    void SavePalette();
    void ColPlt_Click(int index);
    void ColPlt_DblClick(int index);
    void Command7_Click();
    void Command8_Click();
    void Text3_Change();
    // The value slot i holds, as read from the palette file or added; it may lie
    // outside the colour values, and the slot then shows its low 24 bits.
    core::ColorValue slotValue(int index) const { return m_slotValues[size_t(index)]; }
    // Where the palette is read from and saved to.
    const QString &paletteFile() const { return m_paletteFile; }

private:
    void setSlotValue(int index, core::ColorValue value);
    void addToPalette(const toolkit::PictureBox *swatch);
    std::array<core::ColorValue, 40> m_slotValues{};
    QString m_paletteFile;
    // What the palette file was when last read or written here.
    palette::PaletteStore m_paletteStore;

public:

    // --- Hex entry dialog (src/hexentry) ---------------------------------
    // A double-click on a hex field opens the dialog for it (the field's click
    // has already made it the target).
    void Text1_DblClick();
    void Text2_DblClick();
    // The open dialog, if any: it deletes itself when it closes.
    QPointer<Form2> m_hexEntry;

private:
    // target: CaraBg for the field; field: the dialog's ColMB.
    void openHexEntry(int target, toolkit::OptionButton *option, int field);
    // Disables this window, but not the windows that have it as their parent.
    void disableKeepingOwnWindows();

public:

    // --- Image window (src/image) ----------------------------------------
    void Command3_Click(); // "画像読込": shows the image window, modeless
    // The image window, once "画像読込" has created it; a child of this window.
    Form3 *imageWindow() const { return m_imageWindow; }

private:
    Form3 *m_imageWindow = nullptr;

public:

    // --- Product information window (src/productinfo) --------------------
    // "製品情報": shows the product information window, modeless; it is made
    // anew after its close box discarded it.
    void Command4_Click();
    QPointer<Seihin> m_seihin;

private:
    void Form_Load();
    void NumOnly();
    void buildControls();
    void connectSync();
    // Each feature wires its own handlers in its own file.
    void connectFieldAndHueBar();
    void connectCommands();
    void connectPalette();
    void connectHexEntry();
    void connectImageWindow();
    void connectProductInfo();
    // Start-up steps of the palette, between the window's size and the bars.
    void paletteStartUp();

    // The deferred parse shared by both timers: the target's field into the
    // numeric boxes; on failure the timer's own field is reset to resetCode.
    void parseTargetField(toolkit::Timer *timer, toolkit::TextBox *ownField,
                          const QString &resetCode);
    // Switch by an option button: loads the new target's field into the bars.
    void switchTargetByOption(int target, toolkit::OptionButton *option, toolkit::TextBox *field);
};
