#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "extended/extendedhost.h"
#include "hexentry/form2.h"
#include "image/form3.h"
#include "palette/palette.h"
#include "controls/form.h"

#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;

class ColorModel;
class ExtendedView;
class Seihin; // product information window

namespace screenpicker {
class ScreenPicker;
} // namespace screenpicker

namespace controls {
class Button;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class Shape;
class TextBox;
} // namespace controls
namespace desktop {
class Timer;
} // namespace desktop

// The hue bar's state: the hue the colour field is painted from.
struct HueState
{
    int BarDD = 0; // 1 from a press on the bar until its release
    int BarY = 0;  // the picked row, in twips
    core::ColorValue BarColo = 0;
    int BarR = 0, BarG = 0, BarB = 0; // BarColo's components
};

// The main window: the colour field and hue bar, the R/G/B bars with their
// numeric boxes, the two hex fields with swatches and the preview, the user
// palette and the commands. Its controls keep the window's own names as their
// object names, by which tests find them.
//
// The colour model (colormodel.cpp) keeps the colours in step; the window's
// own handlers live in files by role: form1_layout.cpp (controls),
// form1_field.cpp (colour field and hue bar), form1_commands.cpp (commands),
// form1_windows.cpp (opening the other windows). It owns the palette and the
// other windows and serves them through their hosts' interfaces.
class Form1 : public controls::Form,
              private palette::PaletteHost,
              private HexEntryHost,
              private ImagePickHost,
              private ExtendedHost
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // The editing target and the two colours.
    ColorModel &colorModel() { return *m_model; }
    const ColorModel &colorModel() const { return *m_model; }
    // The user palette.
    palette::Palette &userPalette() { return *m_palette; }
    const palette::Palette &userPalette() const { return *m_palette; }
    const HueState &hueState() const { return m_hue; }

    // The other windows, while they exist.
    Form2 *hexEntry() const { return m_hexEntry; }
    Form3 *imageWindow() const { return m_imageWindow; }
    Seihin *productInfo() const;

protected:
    // The close box ends the program as "終了" does, other windows open or not.
    void closeEvent(QCloseEvent *event) override;

private:
    // --- Controls on the window ------------------------------------------
    controls::PictureBox *Col = nullptr;      // colour field
    controls::Shape *Mxy = nullptr;           // pick marker inside Col
    controls::PictureBox *PicGr = nullptr;    // swatch of the hue picked on the bar
    controls::PictureBox *Picture1 = nullptr; // hue bar
    controls::PictureBox *Picture2 = nullptr; // strip for the hue bar's arrow
    controls::Frame *Frame1 = nullptr;        // "RGBカラーバー"
    std::array<controls::ScrollBar *, 3> Scr{};
    std::array<controls::TextBox *, 3> RgbCNo{};
    // Indexed 3 to 5 from the bottom (B) to the top (R); 0 to 2 stay empty.
    std::array<controls::Label *, 6> RgbNo{};
    controls::OptionButton *Option2 = nullptr; // "文字色"
    controls::OptionButton *Option1 = nullptr; // "背景色"
    controls::Label *Label2 = nullptr;
    controls::Label *Label1 = nullptr;
    controls::TextBox *Text1 = nullptr; // text colour's code
    controls::TextBox *Text2 = nullptr; // background colour's code
    controls::PictureBox *Pic1 = nullptr;
    controls::PictureBox *Pic2 = nullptr;
    controls::Button *Command2 = nullptr; // "COPY" Text1
    controls::Button *Command5 = nullptr; // "COPY" Text2
    controls::Button *Command7 = nullptr; // "追加" text colour
    controls::Button *Command8 = nullptr; // "追加" background colour
    controls::Frame *Frame2 = nullptr;    // "ユーザーパレット"
    std::array<controls::PictureBox *, 40> ColPlt{};
    std::array<controls::Shape *, 40> ColPlt_B{};
    controls::Button *Command1 = nullptr; // web-safe rounding
    controls::Label *Pic = nullptr;       // preview
    controls::Button *Command4 = nullptr; // "製品情報"
    controls::Button *Command3 = nullptr; // "画像読込"
    controls::Button *Command6 = nullptr; // "終了"
    QCheckBox *CK = nullptr;             // "前面に表示"
    QCheckBox *CKExtended = nullptr;     // "拡張表示"
    controls::TextBox *Text3 = nullptr;   // selected palette slot, hidden
    desktop::Timer *Timer1 = nullptr;
    desktop::Timer *Timer2 = nullptr;

    ColorModel *m_model = nullptr;
    palette::Palette *m_palette = nullptr;
    HueState m_hue;

    // --- Start-up (form1.cpp, form1_layout.cpp) --------------------------
    void buildControls();
    void Form_Load();
    void NumOnly();

    // --- The hosts' interfaces (form1.cpp) --------------------------------
    void applyColor(core::ColorValue colour) override;
    core::ColorValue swatchColor(core::Target which) const override;
    void enterCode(core::Target field, const QString &code) override;
    void setMainWindowEnabled(bool enabled) override;
    void pickColor(core::ColorValue colour, bool drag) override;
    void endPick() override;
    core::ColorValue textColor() const override;
    core::ColorValue backgroundColor() const override;
    core::Target target() const override;

    // --- The extended view (form1_extended.cpp) --------------------------
    void buildExtendedView();
    // Shows the panel when the setting says so; after the window's own size is set.
    void extendedViewStartUp();
    void CKExtended_Click();
    // Adds the panel under the window's own controls, or takes it away.
    void showExtendedView(bool on);
    ExtendedView *m_extended = nullptr;
    QSize m_partsSize; // the client area without the panel

    // --- The extended view's tools (form1_tools.cpp) ---------------------
    // Fills the panel's tools row; after the panel and the palette are made.
    void buildTools();
    void ScreenPick_Click();
    void CopyFormat_Click(int index);
    void CopyCss_Click();
    // What a "COPY" button puts on the clipboard for a field, in the chosen format.
    QString copyTextOf(core::Target field) const;
    // The colour a field stands for: its code when it is a whole one, else
    // the colour the preview shows for it (a code typed half-way).
    core::Rgb fieldColour(core::Target field) const;
    controls::Button *ScreenPick = nullptr;        // "画面から取得"
    controls::Label *CopyFormatLabel = nullptr;    // "コピー形式", the choice's buddy
    QComboBox *CopyFormat = nullptr;              // the format of both "COPY" buttons
    controls::Button *CopyCss = nullptr;           // "CSSをコピー"
    controls::Button *PaletteExport = nullptr;     // "パレット書き出し…"
    controls::Button *PaletteImport = nullptr;     // "パレット読み込み…"
    screenpicker::ScreenPicker *m_screenPicker = nullptr;

    // --- Colour field and hue bar (form1_field.cpp) ----------------------
    void connectFieldAndHueBar();
    // Paints the colour field from the hue colour BarR, BarG, BarB, row by row.
    void DrawCol();
    void Col_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Col_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
    void Col_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x,
                            double y);
    void Picture1_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x,
                            double y);
    void Picture1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    // The colour under (x, y) on the field becomes the target's colour.
    void fieldPick(double x, double y, bool press);
    // The hue under (x, y) on the bar, with its arrow and swatch.
    void huePick(double x, double y);

    // --- Commands (form1_commands.cpp) -----------------------------------
    void connectCommands();
    // Rounds the colour of the bars to web-safe steps and writes the three
    // values into the numeric boxes, red first, so the current target follows.
    void WebSafe();
    void Command1_Click(); // web-safe rounding
    void Command2_Click(); // copies Text1
    void Command5_Click(); // copies Text2
    // Puts text on the clipboard, or says that it could not.
    static void copyCode(const QString &text);
    void CK_Click();       // keeps the window above all others, or stops
    void Command6_Click(); // ends the program
    void endNow();

    // --- The other windows (form1_windows.cpp) ---------------------------
    void connectWindows();
    // A double-click on a hex field opens the dialog for it (the field's click
    // has already made it the target).
    void Text1_DblClick();
    void Text2_DblClick();
    void openHexEntry(core::Target target);
    // Disables this window, but not the windows that have it as their parent.
    void disableKeepingOwnWindows();
    void Command3_Click(); // "画像読込": shows the image window, modeless
    // "製品情報": shows the product information window, modeless; it is made
    // anew after its close box discarded it.
    void Command4_Click();

    // The open dialog, if any: it deletes itself when it closes.
    QPointer<Form2> m_hexEntry;
    // Created by the first "画像読込"; a child of this window.
    Form3 *m_imageWindow = nullptr;
    QPointer<Seihin> m_seihin;
};
