#include "extended/extendedview.h"

#include "extended/previews.h"

#include "core/lightness.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/colors.h"
#include "desktop/fonts.h"
#include "controls/frame.h"
#include "desktop/messageboxes.h"
#include "controls/twips.h"

namespace extended {

using namespace controls;
using namespace desktop;

namespace {


Frame *makeRow(QWidget *parent, const char *name, const QString &caption)
{
    auto *frame = named(new Frame(caption, parent), QLatin1String(name), caption);
    setBackColor(frame, kLightGrey);
    return frame;
}

// Where the marks go in the contrast row (twips): AA on the left, AAA beside
// it, the non-text level under AA.
struct MarkPlace
{
    int left, top;
};
constexpr MarkPlace kMarkPlaces[core::kContrastMarks.size()] = {
    {1935, 300}, {1935, 600}, {4185, 300}, {4185, 600}, {1935, 900}};

constexpr const char16_t *kVisionCaptions[core::kVisions.size()] = {u"1型 (P)", u"2型 (D)",
                                                                     u"3型 (T)", u"1色覚"};

} // namespace

ExtendedView::ExtendedView(ExtendedHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    buildControls();
}

void ExtendedView::buildControls()
{
    setObjectName(QStringLiteral("ExtendedView"));
    // Not the check box's "拡張表示": a search by name must find the box.
    setAccessibleName(QStringLiteral("拡張表示の欄"));
    setBackColor(this, kLightGrey);
    setFont(designFont(kGothic, 9));
    resize(twipsRect(0, 0, kWidthTwips, kHeightTwips).size());

    // Contrast: the ratio, its five levels, the two adjust buttons.
    // Not "コントラスト比": that is the read-out's name, and a screen reader
    // (or a search by name) would meet the row first.
    m_contrastRow = makeRow(this, "ContrastRow", QStringLiteral("コントラスト"));
    placeTwips(m_contrastRow, 120, 60, 8055, 1215);
    m_ratio = named(new RatioReadOut(m_contrastRow), QStringLiteral("RatioText"),
                    QStringLiteral("コントラスト比"));
    placeTwips(m_ratio, 120, 300, 1695, 495);
    m_ratio->setFont(designFont(kGothic, 14.25, true));
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const QString level = QString::fromUtf16(core::kContrastMarks[i].name);
        m_marks[i] = new LevelMark(level, m_contrastRow);
        m_marks[i]->setObjectName(indexedName("Mark", int(i)));
        placeTwips(m_marks[i], kMarkPlaces[i].left, kMarkPlaces[i].top, 2175, 255);
    }
    m_adjustAa = named(new Button(QStringLiteral("AAに調整"), m_contrastRow),
                       QStringLiteral("AdjustAA"), QStringLiteral("AAに調整"));
    placeTwips(m_adjustAa, 6480, 240, 1455, 375);
    m_adjustAaa = named(new Button(QStringLiteral("AAAに調整"), m_contrastRow),
                        QStringLiteral("AdjustAAA"), QStringLiteral("AAAに調整"));
    placeTwips(m_adjustAaa, 6480, 720, 1455, 375);
    connect(m_adjustAa, &QPushButton::clicked, this, [this] { adjustTo(4.5, QStringLiteral("AA")); });
    connect(m_adjustAaa, &QPushButton::clicked, this, [this] { adjustTo(7.0, QStringLiteral("AAA")); });

    // Colour vision: four previews of the pair as seen, each with its ratio.
    m_visionRow = makeRow(this, "VisionRow", QStringLiteral("色覚シミュレーション"));
    placeTwips(m_visionRow, 120, 1335, 8055, 1350);
    for (std::size_t i = 0; i < m_visions.size(); ++i) {
        VisionColumn &column = m_visions[i];
        const int k = int(i);
        const double left = 120 + 1965 * k;
        column.vision = core::kVisions[i];
        const QString caption = QString::fromUtf16(kVisionCaptions[i]);
        column.preview = named(new ColorPreview(caption, QStringLiteral("プレビュー"), m_visionRow),
                               indexedName("VisionPreview", k), caption);
        column.preview->setBoxFont(designFont(kGothic, 14.25, true));
        placeTwips(column.preview, left, 240, 1845, ColorPreview::kHeightTwips);
    }

    // Tools: the main window places its units here.
    m_toolsRow = makeRow(this, "ToolsRow", QStringLiteral("ツール"));
    placeTwips(m_toolsRow, 120, 2745, 8055, 2670);
}

QRect ExtendedView::placeRect(Place place)
{
    switch (place) {
    // The tools row's lines are 330 twips high, 60 apart, as the swap button.
    case Place::UpperFirst: return {120, 240, 1455, 330};
    case Place::UpperCaption: return {1695, 270, 1035, 255};
    case Place::UpperWide: return {2730, 240, 2055, 330};
    case Place::UpperLast: return {4905, 240, 1455, 330};
    case Place::UpperRight: return {6645, 240, 1290, 330};
    case Place::LowerFirst: return {120, 630, 2055, 330};
    case Place::LowerSecond: return {2295, 630, 2055, 330};
    case Place::LowerThird: return {4470, 630, 2055, 330};
    case Place::LowerRight: return {6645, 630, 1290, 330};
    case Place::ListCaption: return {120, 1050, 780, 255};
    case Place::ListChoice: return {960, 1020, 2415, 330};
    case Place::ListFirst: return {3495, 1020, 1755, 330};
    case Place::ListSecond: return {5370, 1020, 1395, 330};
    case Place::ListLast: return {6885, 1020, 1050, 330};
    case Place::ThirdCaption: return {120, 1440, 855, 255};
    case Place::ThirdWide: return {975, 1410, 5385, 330};
    case Place::ThirdLast: return {6480, 1410, 1455, 330};
    case Place::FourthWide: return {975, 1800, 6960, 420};
    case Place::FifthCheck: return {120, 2310, 1455, 255};
    case Place::FifthWide: return {1695, 2280, 6240, 330};
    case Place::ContrastSwap: return {120, 825, 1695, 330};
    case Place::RecentRow: return {120, 5475, 5400, 690};
    case Place::BottomFirst: return {5640, 5700, 1200, 375};
    case Place::BottomSecond: return {6960, 5700, 1215, 375};
    case Place::NameLine: return {120, 6225, 8055, 255};
    }
    return {};
}

QWidget *ExtendedView::placeHolder(Place place) const
{
    switch (place) {
    case Place::ContrastSwap:
        return m_contrastRow;
    case Place::RecentRow:
    case Place::BottomFirst:
    case Place::BottomSecond:
    case Place::NameLine:
        return const_cast<ExtendedView *>(this);
    default:
        return m_toolsRow;
    }
}

void ExtendedView::place(QWidget *control, Place where)
{
    control->setParent(placeHolder(where));
    const QRect r = placeRect(where);
    placeTwips(control, r.x(), r.y(), r.width(), r.height());
    control->show();
}

void ExtendedView::refresh()
{
    if (!isVisible()) {
        m_behind = true;
        return;
    }
    const ColorValue text = m_host.textColor();
    const ColorValue back = m_host.backgroundColor();
    if (!m_behind && text == m_text && back == m_back)
        return;
    m_behind = false;
    m_text = text;
    m_back = back;

    // Runs on every step of a drag: everything below compares before it
    // repaints, and nothing is formatted until it is painted or asked for.
    const double ratio = core::ContrastRatio(text, back);
    m_ratio->setRatio(ratio);
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        m_marks[i]->setPassed(core::MeetsLevel(ratio, core::kContrastMarks[i].threshold));
    for (VisionColumn &column : m_visions) {
        if (text != column.text)
            column.seenText = core::SimulateVision(column.vision, column.text = text);
        if (back != column.back)
            column.seenBack = core::SimulateVision(column.vision, column.back = back);
        column.preview->setColors(column.seenText, column.seenBack);
    }
}

void ExtendedView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_behind)
        refresh();
}

void ExtendedView::adjustTo(double level, const QString &levelName)
{
    const bool onText = m_host.target() == core::Target::Text;
    const ColorValue edited = onText ? m_host.textColor() : m_host.backgroundColor();
    const ColorValue other = onText ? m_host.backgroundColor() : m_host.textColor();
    const auto adjusted = core::AdjustToLevel(edited, other, level);
    if (!adjusted) {
        msgBox(QStringLiteral("この色の色相と彩度では、明るさをどう変えても%1（コントラスト比 %2 : 1）に届きません。"
                              "%3を変えてください。")
                   .arg(levelName, QString::number(level), onText ? QStringLiteral("背景色")
                                                                   : QStringLiteral("文字色")));
        return;
    }
    // A colour that meets the level already stays as it is.
    if (*adjusted != (edited & core::kWhite))
        m_host.applyColor(*adjusted);
}

} // namespace extended
