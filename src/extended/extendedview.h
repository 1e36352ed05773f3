#pragma once

#include "extended/extendedhost.h"

#include "core/colorvision.h"
#include "core/contrast.h"

#include <QRect>
#include <QWidget>

#include <array>

class ColorPreview;
class LevelMark;
class RatioReadOut;

namespace controls {
class Button;
class Frame;
} // namespace controls

// The extended view: a light grey panel that the main window places under its
// own controls. Three rows: the contrast of the text colour on the background
// colour with its five levels and the two adjust buttons; how the pair looks
// with each of four colour-vision deficiencies; and a row for tools, which the
// main window fills (toolsRow(), toolPlace()).
//
// Geometry in twips, as everywhere in the main window: the panel is
// kWidthTwips × kHeightTwips, its controls lie within 120 .. 8175 twips from its
// left edge, like the main window's own.
class ExtendedView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 8295;
    static constexpr int kHeightTwips = 4050;

    // The host outlives the view (the main window owns both).
    ExtendedView(ExtendedHost &host, QWidget *parent);

    // Where the tools of the tools row go, in twips within toolsRow().
    enum class Tool { ScreenPicker, CopyFormatLabel, CopyFormat, CopyCss, PaletteExport, PaletteImport };
    static QRect toolPlace(Tool tool);
    // The frame of the tools row; tools are its children, placed with
    // controls::placeTwips at toolPlace().
    controls::Frame *toolsRow() const { return m_toolsRow; }
    // Makes a control a tool of the row and puts it at its place.
    void placeTool(QWidget *control, Tool tool);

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
