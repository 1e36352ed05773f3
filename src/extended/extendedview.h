#pragma once

#include "extended/extendedhost.h"

#include "core/colorvision.h"
#include "core/contrast.h"

#include <QRect>
#include <QWidget>

#include <array>

namespace controls {
class Button;
class Frame;
} // namespace controls

namespace extended {

class ColorPreview;
class LevelMark;
class RatioReadOut;

// The extended view: a light grey panel that the main window places under its
// own controls. Its rows: the contrast of the text colour on the background
// colour with its five levels, the two adjust buttons and a place for a unit
// (the swap); how the pair looks with each of four colour-vision
// deficiencies; a row of places for tools; and places under it for a row of
// its own (the recent colours), two buttons and a line of text. The main
// window fills the places with the units it owns (place()); the view knows
// nothing of what it places.
//
// Geometry in twips, as everywhere in the main window: the panel is
// kWidthTwips × kHeightTwips, its controls lie within 120 .. 8175 twips from its
// left edge, like the main window's own.
class ExtendedView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 8295;
    static constexpr int kHeightTwips = 6510;

    // The host outlives the view (the main window owns both).
    ExtendedView(ExtendedHost &host, QWidget *parent);

    // The places of the tools row: its upper line holds a button, a caption
    // with the control it names, and another button; its second line three
    // wide buttons; under it a list with its caption and three buttons; its
    // third a caption, a wide control it names and a button; its fourth,
    // under the third's wide control, a read-out of two text lines; its
    // fifth a check box and a read-out. ContrastSwap lies in
    // the contrast row, under the ratio; RecentRow is a row of the panel under
    // the tools row, BottomFirst and BottomSecond two buttons of the panel
    // beside it, and NameLine a line of text under them.
    enum class Place {
        UpperFirst,
        UpperCaption,
        UpperWide,
        UpperLast,
        UpperRight, // a narrow control at the upper line's end
        LowerFirst,
        LowerSecond,
        LowerThird,
        LowerRight, // a narrow control at the second line's end, under UpperRight
        ListCaption,
        ListChoice,
        ListFirst,
        ListSecond,
        ListLast,
        ThirdCaption,
        ThirdWide,
        ThirdLast,
        FourthWide,
        FifthCheck, // a check box at the fifth line's start
        FifthWide,  // a read-out over the rest of that line
        ContrastSwap,
        RecentRow,
        BottomFirst,
        BottomSecond,
        NameLine,
    };
    // A place in twips within the control that holds it (placeHolder()).
    static QRect placeRect(Place place);
    // What holds a place: the tools row, the contrast row or the panel itself.
    QWidget *placeHolder(Place place) const;
    // The frame of the tools row; controls placed there are its children.
    controls::Frame *toolsRow() const { return m_toolsRow; }
    controls::Frame *contrastRow() const { return m_contrastRow; }
    // Makes a control a child of what holds the place and puts it there.
    void place(QWidget *control, Place place);

public Q_SLOTS:
    // Reads both colours from the host and shows what follows from them. Meant
    // for the colour model's change signal: it returns at once when neither
    // colour changed, and while the panel is hidden it only notes that it is
    // behind (it catches up when shown).
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void adjustTo(double level, const QString &levelName);

    struct VisionColumn
    {
        core::Vision vision;
        ColorPreview *preview = nullptr;
        // The colours last seen through it, to skip the transforms of one that
        // did not change.
        core::ColorValue text = -1, seenText = -1;
        core::ColorValue back = -1, seenBack = -1;
    };

    ExtendedHost &m_host;
    controls::Frame *m_contrastRow = nullptr;
    RatioReadOut *m_ratio = nullptr;
    std::array<LevelMark *, core::kContrastMarks.size()> m_marks{};
    controls::Button *m_adjustAa = nullptr;
    controls::Button *m_adjustAaa = nullptr;
    controls::Frame *m_visionRow = nullptr;
    std::array<VisionColumn, core::kVisions.size()> m_visions;
    controls::Frame *m_toolsRow = nullptr;

    core::ColorValue m_text = -1; // the colours shown; -1 before the first refresh
    core::ColorValue m_back = -1;
    bool m_behind = true;
};

} // namespace extended
