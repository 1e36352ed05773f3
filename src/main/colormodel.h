#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "core/widecolor.h"
#include "extended/copyformathost.h"
#include "extended/csscolorhost.h"
#include "extended/extendedhost.h"
#include "extended/swaphost.h"
#include "history/historyhost.h"
#include "recent/recenthost.h"
#include "hexentry/hexentryhost.h"
#include "image/imagepickhost.h"
#include "palette/palettehost.h"
#include "screenpicker/screenpickhost.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace controls {
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class TextBox;
} // namespace controls
namespace desktop {
class Timer;
} // namespace desktop

namespace mainwindow {

// What the nested change handlers need besides the colours: the bars' copies,
// which a nested Sinsu still reads as they were before the bars moved, and the
// press-held flag.
struct ColorState
{
    int Rm1 = 0, Gm1 = 0, Bm1 = 0; // the bars' values, copied after every change of a bar
    int DD = 0;                    // 1 while a press on the field (or a drag on the image) is held
};

// The editing target and the two colours, held here as values: the text
// colour and the background colour as the preview shows them, and each
// colour's swatch. The controls (the bars with their numeric boxes, and for
// each colour its hex field, option button, swatch, part of the preview and
// parse timer) are written from these values at the steps where they change
// and never read back for a colour. Where the user's input or a write is the
// source (a bar's value, a numeric box's text as typed, a hex field's text as
// it stands, mid-typing or lower case alike), the model keeps it as a value,
// taken from the control's change notification, which carries it. The model keeps them in step through the
// controls' nested change notifications; every way a colour comes in (a pick,
// a palette slot, the dialog, the bars, the boxes) goes through it.
//
// It is the colour host of every window and unit: each reaches the colours
// through it, and none through the main window.
//
// changed() is raised once for each change of the text colour, the background
// colour or the target, when the handler that caused it has run to its end, its
// nested effects included; it is never raised for a write that changes nothing.
class ColorModel : public QObject,
                   public palette::PaletteHost,
                   public hexentry::HexEntryHost,
                   public image::ImagePickHost,
                   public extended::ExtendedHost,
                   public extended::CopyFormatHost,
                   public extended::SwapHost,
                   public history::HistoryHost,
                   public recent::RecentHost,
                   public extended::CssColorHost,
                   public screenpicker::ScreenPickHost
{
    Q_OBJECT
public:
    // The controls of one of the two colours.
    struct Colour
    {
        controls::TextBox *field = nullptr;
        controls::OptionButton *option = nullptr;
        controls::PictureBox *swatch = nullptr;
        desktop::Timer *timer = nullptr;
        core::ColorValue swatchColor = 0;     // what the swatch shows before it is first set
        QString code;                         // what the field shows before it is first written
    };
    struct Controls
    {
        controls::Label *preview = nullptr; // fore colour: text colour; back colour: background
        core::ColorValue textColor = 0;       // the preview's fore colour before it is first set
        core::ColorValue backgroundColor = 0; // and its back colour
        std::array<controls::ScrollBar *, 3> bars{}; // standing at 0 until they are moved
        std::array<controls::TextBox *, 3> boxes{};
        QString boxText;                      // what the boxes show before they are first written
        Colour text;
        Colour background;
    };
    // What of the target a pick shows before the bars follow.
    enum class Show { Preview, PreviewAndSwatch };

    ColorModel(const Controls &controls, QObject *parent);

    core::Target target() const override { return m_target; }
    // The two colours as the preview shows them.
    core::ColorValue textColor() const override { return m_textColor; }
    core::ColorValue backgroundColor() const override { return m_backgroundColor; }
    core::ColorValue previewColor(core::Target which) const override
    {
        return which == core::Target::Text ? m_textColor : m_backgroundColor;
    }
    // A colour's hex field's text as it stands, and its swatch's colour.
    QString code(core::Target which) const override
    {
        return which == core::Target::Text ? m_textCode : m_backgroundCode;
    }
    core::ColorValue swatchColor(core::Target which) const override
    {
        return which == core::Target::Text ? m_textSwatch : m_backgroundSwatch;
    }
    // The colour a colour of the pair came from, before it was fitted into
    // its 8-bit code, where it lay outside sRGB or was finer than 8 bits
    // (a wide-gamut picture or screen, a CSS colour); none once the colour is
    // edited in the window, which makes it its 8-bit code again.
    std::optional<core::WideColor> original(core::Target which) const override;
    const ColorState &state() const { return m_state; }
    // The colour composed of the three bars' values.
    core::ColorValue barsColor() const;
    // A bar's value (0 to 255) and a numeric box's text as it stands; k is 0
    // (red), 1 (green) or 2 (blue).
    int barValue(int k) const { return m_barValues[size_t(k)]; }
    const QString &boxText(int k) const { return m_boxTexts[size_t(k)]; }

    // The start-up's part: bars at 0, a white preview ground, the boxes and the
    // text colour's field written.
    void startUp();

    // The target and its option button, as a click on its hex field makes them;
    // the bars keep their values.
    void selectTarget(core::Target target);
    // The target's part of the preview (and its swatch) takes the colour.
    void show(core::ColorValue colour, Show shown);
    // The target's hex field takes the code; its change starts its timer.
    void writeCode(const QString &code);
    // The given colour's hex field takes the code exactly as typed; its timer
    // applies it.
    void enterCode(core::Target field, const QString &code) override;
    // A colour applied as a palette slot's double-click does: it becomes the
    // picked colour and the target's code, and the field's timer applies it.
    void applyColor(core::ColorValue colour) override;
    // The same, the colour's original kept beside its code (a CSS colour, a
    // screen pick through the display's profile).
    void applyColor(core::ColorValue colour, const std::optional<core::WideColor> &original) override;
    // The target's colour becomes its 8-bit code again, as any edit makes it
    // (the web-safe rounding, which may leave the code as it was).
    void dropOriginal();
    // A colour picked on the field or the image: shown, applied, and the bars
    // moved to it at once. drag sets the press-held flag DD.
    void pick(core::ColorValue colour, Show shown, bool drag);
    // The held press ends (DD := 0).
    void endDrag();
    // An image pick: as pick(), the swatch shown with the preview.
    void pickColor(core::ColorValue colour, bool drag,
                   const std::optional<core::WideColor> &original) override;
    void endPick() override { endDrag(); }

    // Both colours and the target at once, in one change: the colour that is
    // not the target is picked first, then the target's, so that the bars end
    // on the target's colour; each as a pick shows it, with its swatch.
    // Each keeps the original given for it.
    void setPair(core::ColorValue text, core::ColorValue background, core::Target target,
                 const std::optional<core::WideColor> &textOriginal = std::nullopt,
                 const std::optional<core::WideColor> &backgroundOriginal = std::nullopt);
    // The text colour and the background colour change places, each with its
    // original; the target stays.
    void swapColors() override;
    history::PairState pair() const override;
    void restorePair(const history::PairState &s) override;
    // Parses the target's field into the numeric boxes, a box per piece until
    // one does not convert; false then, after the message. On success the
    // target shows the colour of the bars.
    bool parseField();

    // Holds changed() back until the outermost batch ends, so that a command
    // that writes several controls (the web-safe rounding) raises it once.
    class Batch
    {
    public:
        explicit Batch(ColorModel &model);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ColorModel &m_model;
    };

Q_SIGNALS:
    void changed();

private:
    // An original and the code it was fitted into: it holds while the
    // colour's hex field holds that code.
    struct Kept
    {
        core::ColorValue code = 0;
        core::WideColor colour;
        friend bool operator==(const Kept &, const Kept &) = default;
    };
    struct Seen
    {
        core::ColorValue text;
        core::ColorValue background;
        core::Target target;
        std::optional<core::WideColor> textOriginal;
        std::optional<core::WideColor> backgroundOriginal;
        friend bool operator==(const Seen &, const Seen &) = default;
    };
    std::optional<Kept> &kept(core::Target which)
    {
        return which == core::Target::Text ? m_textOriginal : m_backgroundOriginal;
    }
    const std::optional<Kept> &kept(core::Target which) const
    {
        return which == core::Target::Text ? m_textOriginal : m_backgroundOriginal;
    }
    // An original whose code its field no longer holds is dropped: the
    // colour was edited. Run when the outermost batch ends, so that the
    // bars passing through other colours on their way do not count.
    void settleOriginals();
    Seen seen() const;

    Colour &colour(core::Target which) { return which == core::Target::Text ? m_text : m_background; }
    const Colour &colour(core::Target which) const
    {
        return which == core::Target::Text ? m_text : m_background;
    }

    // The handlers of the controls.
    void Scr_Change(int index);
    void RgbCNo_Change(int index);
    void Text_Change(core::Target field);
    void Text_Click(core::Target field);
    void Timer_Timer(core::Target field);
    void Option_MouseUp(core::Target option);
    // Writes the target's hex field from Rm1, Gm1 and Bm1.
    void Sinsu();
    // The bars from the picked colour's components in this order; each that
    // moves runs its change handler at once, nested.
    void barsFromRgb(const core::Rgb &rgb);
    // The target's part of the preview, and a colour's swatch: the value and
    // the control that shows it, together. A value no control takes (-1) is
    // no colour, and both keep what they had.
    void setPreviewColor(core::Target which, core::ColorValue colour);
    void setSwatchColor(core::Target which, core::ColorValue colour);

    controls::Label *m_preview;
    std::array<controls::ScrollBar *, 3> m_bars;
    std::array<controls::TextBox *, 3> m_boxes;
    Colour m_text;
    Colour m_background;
    // What the controls hold, as their change notifications told it.
    std::array<int, 3> m_barValues{};
    std::array<QString, 3> m_boxTexts;
    QString m_textCode;
    QString m_backgroundCode;
    core::Target m_target = core::Target::Text;
    core::ColorValue m_textColor;
    core::ColorValue m_backgroundColor;
    core::ColorValue m_textSwatch;
    core::ColorValue m_backgroundSwatch;
    ColorState m_state;
    std::optional<Kept> m_textOriginal;
    std::optional<Kept> m_backgroundOriginal;
    int m_batchDepth = 0;
    Seen m_before{};
};

} // namespace mainwindow
