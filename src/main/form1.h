#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "hexentry/form2.h"
#include "image/form3.h"
#include "palette/palette.h"
#include "controls/colors.h"
#include "controls/form.h"

#include <QPointer>

#include <array>
#include <memory>

class QCheckBox;
class QKeyEvent;

namespace contrasttable {
class ContrastTableTool;
} // namespace contrasttable
namespace extended {
class ColorManagementTool;
class CopyFormatTool;
class CssColorTool;
class ExtendedView;
class NameReadOut;
class SampleTool;
class SwapTool;
} // namespace extended
namespace history {
class HistoryTool;
} // namespace history
namespace recent {
class RecentTool;
} // namespace recent
namespace productinfo {
class Seihin;
} // namespace productinfo
namespace palette {
class ExchangeTools;
class PaletteTools;
} // namespace palette
namespace screenpicker {
class ScreenPickTool;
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
class WindowServiceHost;
} // namespace desktop

namespace mainwindow {

class ColorModel;
class PaletteTableHost;
class WindowBusHost;

// The hue bar's state: the hue the colour field is painted from.
struct HueState
{
    int BarDD = 0; // 1 from a press on the bar until its release
    int BarY = 0;  // the picked row, in twips
    core::ColorValue BarColo = 0;
    int BarR = 0, BarG = 0, BarB = 0; // BarColo's components
    core::ColorValue PicGrColor = controls::kSysButtonFace; // what the hue's swatch shows
};

// The main window: the colour field and hue bar, the R/G/B bars with their
// numeric boxes, the two hex fields with swatches and the preview, the user
// palette and the commands. Its controls keep the window's own names as their
// object names, by which tests find them.
//
// The colour model (colormodel.cpp) keeps the colours in step; the window's
// own handlers live in files by role: form1_layout.cpp (controls),
// form1_field.cpp (colour field and hue bar), form1_commands.cpp (commands),
// form1_windows.cpp (opening the other windows), form1_extended.cpp (the
// extended view and the units it shows). It owns the palette, the other
// windows and the units, and places them; the colour model is their host.
class Form1 : public controls::Form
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
    hexentry::Form2 *hexEntry() const { return m_hexEntry; }
    image::Form3 *imageWindow() const { return m_imageWindow; }
    productinfo::Seihin *productInfo() const;
    // What the session bus asks of this window (desktop::WindowService).
    desktop::WindowServiceHost &busHost();

protected:
    // The close box ends the program as "終了" does, other windows open or not.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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

    // --- The extended view and its units (form1_extended.cpp) ------------
    void buildExtendedView();
    // Shows the panel when the setting says so; after the window's own size is set.
    void extendedViewStartUp();
    void CKExtended_Click();
    // Adds the panel under the window's own controls, or takes it away.
    void showExtendedView(bool on);
    extended::ExtendedView *m_extended = nullptr;
    QSize m_partsSize; // the client area without the panel

    // The units the panel shows; each builds its controls and owns its handlers.
    void buildTools();
    extended::CopyFormatTool *m_copyFormat = nullptr;
    screenpicker::ScreenPickTool *m_screenPick = nullptr;
    palette::ExchangeTools *m_paletteExchange = nullptr;
    // Which palette the slots show; it starts the palette up.
    palette::PaletteTools *m_paletteTools = nullptr;
    history::HistoryTool *m_history = nullptr;
    extended::SwapTool *m_swap = nullptr;
    recent::RecentTool *m_recent = nullptr;
    std::unique_ptr<PaletteTableHost> m_tableHost;
    std::unique_ptr<WindowBusHost> m_busHost;
    contrasttable::ContrastTableTool *m_contrastTable = nullptr;
    extended::NameReadOut *m_cssName = nullptr;
    extended::CssColorTool *m_cssColor = nullptr;
    extended::ColorManagementTool *m_colorManagement = nullptr;
    // The choice of converting to sRGB, to the image window and the screen pick.
    void applyColorChoice(bool on);
    // How picks read an area, to the image window and the screen pick.
    extended::SampleTool *m_sample = nullptr;
    void applySampling();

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
    // Arrows on the focused field move the pick by a pixel (Shift: ten), on
    // the hue bar up and down, each as a press and release at the new place.
    void Col_KeyDown(QKeyEvent *event);
    QPointF m_fieldAt{1865, 905}; // the place picked last, in twips: the marker's centre
    void Picture1_KeyDown(QKeyEvent *event);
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
    void CK_Click();       // keeps the window above all others, or stops
    // The program's other windows and dialogs (made with this window as an
    // ancestor) go above with it, so that they never open hidden under it.
    bool isOwnWindow(const QWidget *widget) const;
    void keepOwnWindowsAbove(bool above);
    void keepAboveThisWindow(QWidget *window, bool above);
    bool m_ownWindowsAbove = false;
    // Set on a window once shown above, so that it is brought down when it is
    // shown again after "前面に表示" was turned off.
    static constexpr const char *kShownAbove = "tinteloShownAbove";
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
    QPointer<hexentry::Form2> m_hexEntry;
    // Created by the first "画像読込"; a child of this window.
    image::Form3 *m_imageWindow = nullptr;
    QPointer<productinfo::Seihin> m_seihin;
};

} // namespace mainwindow
