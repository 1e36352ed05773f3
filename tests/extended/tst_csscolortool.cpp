// "CSSの色" as a unit of its own, over a stand-in for the colour model: what
// it applies, what its read-out says, and what it refuses.
#include "messagerecorder.h"

#include "extended/csscolorhost.h"
#include "extended/csscolortool.h"

#include "controls/button.h"
#include "controls/label.h"
#include "controls/textbox.h"

#include <QTest>
#include <QWidget>

#include <memory>

using core::Target;

namespace {

// The target, the background a text colour lies on, and what was applied.
class FakeColours final : public extended::CssColorHost
{
public:
    Target edited = Target::Text;
    core::ColorValue background = core::kWhite;
    QList<core::ColorValue> applied;
    QList<std::optional<core::WideColor>> originals;

    // The colours as the preview shows them: an applied colour arrives later,
    // with the hex field's deferred parse (arrive()).
    core::ColorValue text = 0;

    Target target() const override { return edited; }
    core::ColorValue previewColor(Target which) const override
    {
        return which == Target::Text ? text : background;
    }
    core::ColorValue backgroundColor() const override { return background; }
    void applyColor(core::ColorValue colour, const std::optional<core::WideColor> &original) override
    {
        applied << colour;
        originals << original;
    }
    void arrive() { (edited == Target::Text ? text : background) = applied.constLast(); }
};

core::ColorValue code(std::uint32_t rrggbb)
{
    return core::MakeRgb(int(rrggbb >> 16), int((rrggbb >> 8) & 255), int(rrggbb & 255));
}

} // namespace

class TestCssColorTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controlsAreNamed();
    void appliesToTheTarget_data();
    void appliesToTheTarget();
    void enterInTheFieldApplies();
    void refusedTextChangesNothing_data();
    void refusedTextChangesNothing();
    void readOutGoesOnceTheColourChanges();
    void fieldKeepsWholeCharacters_data();
    void fieldKeepsWholeCharacters();

private:
    void enter(const QString &css, Target target, core::ColorValue background);

    std::unique_ptr<MessageRecorder> m_messages;
    FakeColours m_colours;
    std::unique_ptr<QWidget> m_window;
    extended::CssColorTool *m_tool = nullptr;
};

void TestCssColorTool::init()
{
    m_messages = std::make_unique<MessageRecorder>();
    m_colours = FakeColours();
    m_window = std::make_unique<QWidget>();
    m_tool = new extended::CssColorTool(m_colours, m_window.get());
    // Placed as a window places it: the controls become its children.
    int top = 0;
    for (QWidget *control : std::initializer_list<QWidget *>{m_tool->caption(), m_tool->field(),
                                                              m_tool->applyButton(), m_tool->readOut()}) {
        control->setParent(m_window.get());
        control->setGeometry(0, top, 460, 30);
        top += 32;
    }
    m_window->resize(460, top);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCssColorTool::cleanup()
{
    m_window.reset();
    m_messages.reset();
}

void TestCssColorTool::enter(const QString &css, Target target, core::ColorValue background)
{
    m_colours.edited = target;
    m_colours.background = background;
    m_tool->field()->setText(css);
}

void TestCssColorTool::controlsAreNamed()
{
    QCOMPARE(m_tool->caption()->text(), QStringLiteral("CSSの色"));
    QCOMPARE(m_tool->caption()->buddy(), m_tool->field());
    QCOMPARE(m_tool->field()->objectName(), QStringLiteral("CssColor"));
    QCOMPARE(m_tool->field()->accessibleName(), QStringLiteral("CSSの色"));
    QCOMPARE(m_tool->applyButton()->text(), QStringLiteral("適用"));
    QCOMPARE(m_tool->applyButton()->accessibleName(), QStringLiteral("適用"));
    QCOMPARE(m_tool->readOut()->accessibleName(), QStringLiteral("CSSの色の結果"));
    QVERIFY(m_tool->readOut()->text().isEmpty());
}

void TestCssColorTool::appliesToTheTarget_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<bool>("background");
    QTest::addColumn<core::ColorValue>("under"); // the background colour
    QTest::addColumn<core::ColorValue>("applied");
    QTest::addColumn<QString>("readOut");
    const core::ColorValue white = core::kWhite, black = 0;
    QTest::newRow("oklch, mapped") << "oklch(70% 0.25 145)" << false << white << code(0x00C30B)
                                   << "00C30B　sRGBの範囲外の色を近い色に合わせました\n"
                                      "sRGBの範囲外: color(display-p3 0.2749 0.7513 0.2254)";
    QTest::newRow("text with alpha over the background")
        << "rgb(0 0 0 / 87%)" << false << white << code(0x212121) << "212121　透明度 87% を背景色に重ねました";
    QTest::newRow("text with alpha over a dark background")
        << "rgb(255 255 255 / 50%)" << false << code(0x000080) << code(0x8080C0)
        << "8080C0　透明度 50% を背景色に重ねました";
    QTest::newRow("background with alpha over white")
        << "rgb(0 0 0 / 87%)" << true << black << code(0x212121) << "212121　透明度 87% を白に重ねました";
    QTest::newRow("mapped and blended") << "color(display-p3 1 0 0 / 0.5)" << false << black << code(0x800606)
                                        << "800606　sRGBの範囲外の色を近い色に合わせました\n透明度 50% を背景色に重ねました";
    QTest::newRow("declaration") << "color: #333;" << false << white << code(0x333333) << "333333";
    QTest::newRow("custom property") << "--brand: lab(50% 40 -30) !important;" << true << white
                                     << code(0xA55BAB) << "A55BAB";
    QTest::newRow("code without #") << "abc" << false << white << code(0xAABBCC) << "AABBCC";
    QTest::newRow("transparent background")
        << "transparent" << true << black << code(0xFFFFFF) << "FFFFFF　透明度 0% を白に重ねました";
}

void TestCssColorTool::appliesToTheTarget()
{
    QFETCH(QString, css);
    QFETCH(bool, background);
    QFETCH(core::ColorValue, under);
    QFETCH(core::ColorValue, applied);
    QFETCH(QString, readOut);
    enter(css, background ? Target::Background : Target::Text, under);
    QTest::mouseClick(m_tool->applyButton(), Qt::LeftButton);
    QCOMPARE(m_colours.applied, (QList<core::ColorValue>{applied}));
    QCOMPARE(m_tool->readOut()->text(), readOut);
    QCOMPARE(m_tool->readOut()->accessibleDescription(), readOut);
    QCOMPARE(m_messages->count(), 0);
}

void TestCssColorTool::enterInTheFieldApplies()
{
    m_tool->field()->setFocus();
    QTest::keyClicks(m_tool->field(), QStringLiteral("hsl(120 30% 50%)"));
    QVERIFY(m_colours.applied.isEmpty());
    QTest::keyClick(m_tool->field(), Qt::Key_Return);
    QCOMPARE(m_colours.applied, (QList<core::ColorValue>{code(0x59A659)}));
    QTest::keyClick(m_tool->field(), Qt::Key_Enter);
    QCOMPARE(m_colours.applied.size(), 2);
    QCOMPARE(m_tool->readOut()->text(), QStringLiteral("59A659"));
}

void TestCssColorTool::refusedTextChangesNothing_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("named"); // a part of the message
    QTest::newRow("currentcolor") << "currentcolor" << false << "「currentcolor」";
    QTest::newRow("system colour") << "color: Canvas;" << true << "「Canvas」";
    QTest::newRow("transparent text") << "transparent" << false << "「transparent」";
    QTest::newRow("variable") << "--a: var(--brand);" << false << "「var()」";
    QTest::newRow("malformed") << "rgb(1 2)" << true << "「rgb()」";
    QTest::newRow("too long") << QString(1001, u' ') + QStringLiteral("red") << true << "1000";
    QTest::newRow("nothing") << "" << false << "入力";
    QTest::newRow("red and NUL") << QStringLiteral("red") + QChar(0) << false << "「red";
}

void TestCssColorTool::refusedTextChangesNothing()
{
    QFETCH(QString, css);
    QFETCH(bool, background);
    QFETCH(QString, named);
    // A result is shown from before; it stays as it was.
    enter(QStringLiteral("red"), Target::Text, core::kWhite);
    QTest::mouseClick(m_tool->applyButton(), Qt::LeftButton);
    m_colours.applied.clear();

    enter(css, background ? Target::Background : Target::Text, core::kWhite);
    QTest::mouseClick(m_tool->applyButton(), Qt::LeftButton);
    QVERIFY(m_colours.applied.isEmpty());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->messages()[0].text.contains(named), qPrintable(m_messages->messages()[0].text));
    QCOMPARE(m_messages->messages()[0].title, QStringLiteral("エラー"));
    QCOMPARE(m_tool->readOut()->text(), QStringLiteral("FF0000"));
    QCOMPARE(m_tool->field()->text(), css.left(1001));
}

void TestCssColorTool::readOutGoesOnceTheColourChanges()
{
    const QString said = QStringLiteral("FF0000");
    enter(QStringLiteral("red"), Target::Text, core::kWhite);
    QTest::mouseClick(m_tool->applyButton(), Qt::LeftButton);
    QCOMPARE(m_tool->readOut()->text(), said);
    // Changes before the colour has arrived, and its arrival, keep it.
    m_tool->colorsChanged();
    m_colours.arrive();
    m_tool->colorsChanged();
    QCOMPARE(m_tool->readOut()->text(), said);
    // So does a change of the other colour, or of the target.
    m_colours.background = code(0x123456);
    m_colours.edited = Target::Background;
    m_tool->colorsChanged();
    QCOMPARE(m_tool->readOut()->text(), said);
    // The colour it applied to changes: the read-out is cleared, and stays so
    // when the colour comes back.
    m_colours.text = code(0xFF0001);
    m_tool->colorsChanged();
    QVERIFY(m_tool->readOut()->text().isEmpty());
    QVERIFY(m_tool->readOut()->accessibleDescription().isEmpty());
    m_colours.text = code(0xFF0000);
    m_tool->colorsChanged();
    QVERIFY(m_tool->readOut()->text().isEmpty());

    // A colour applied that the target already had is seen at once.
    m_colours.edited = Target::Text;
    m_tool->field()->setText(QStringLiteral("#ff0000"));
    QTest::mouseClick(m_tool->applyButton(), Qt::LeftButton);
    QCOMPARE(m_tool->readOut()->text(), said);
    m_colours.text = 0;
    m_tool->colorsChanged();
    QVERIFY(m_tool->readOut()->text().isEmpty());
}

void TestCssColorTool::fieldKeepsWholeCharacters_data()
{
    const QString emoji = QString::fromUtf16(u"\U0001F3A8");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("result"); // the code applied, or a part of the message
    // 607 characters in 1,207 UTF-16 units: all of it is kept and read.
    const QString comment = QStringLiteral("/*") + emoji.repeated(600) + QStringLiteral("*/red");
    QTest::newRow("a comment of pictographs") << comment << comment << "FF0000";
    // One character beyond the limit is kept, whole, for the reader to refuse.
    QTest::newRow("pictographs beyond the limit")
        << emoji.repeated(1200) << emoji.repeated(1001) << "1000文字";
    QTest::newRow("a pair across the limit")
        << QString(1000, u' ') + emoji + QStringLiteral("red") << QString(1000, u' ') + emoji << "1000文字";
}

// Pasted text is kept in whole characters, as many as the reader counts.
void TestCssColorTool::fieldKeepsWholeCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, result);
    m_tool->field()->setFocus();
    m_tool->field()->insert(pasted); // as a paste inserts it
    QCOMPARE(m_tool->field()->text().size(), kept.size());
    QCOMPARE(m_tool->field()->text(), kept);
    QTest::mouseClick(m_tool->applyButton(), Qt::LeftButton);
    if (m_messages->count() == 0) {
        QCOMPARE(m_tool->readOut()->text(), result);
    } else {
        QVERIFY2(m_messages->messages()[0].text.contains(result), qPrintable(m_messages->messages()[0].text));
        QVERIFY(m_colours.applied.isEmpty());
    }
}

QTEST_MAIN(TestCssColorTool)
#include "tst_csscolortool.moc"
