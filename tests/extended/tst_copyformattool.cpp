// The copy format as a unit of its own, over a stand-in for the colour model:
// what each "COPY" and "CSSをコピー" puts on the clipboard.
#include "messagerecorder.h"

#include "extended/copyformathost.h"
#include "extended/copyformattool.h"

#include "controls/button.h"
#include "controls/label.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using core::Target;

namespace {

// The codes the fields show and the colours the preview shows for them.
class FakeColours final : public extended::CopyFormatHost
{
public:
    QString text = QStringLiteral("000000");
    QString background = QStringLiteral("FFFFFF");
    core::ColorValue fore = 0;
    core::ColorValue back = core::kWhite;
    std::optional<core::WideColor> foreOriginal;
    std::optional<core::WideColor> backOriginal;

    std::optional<core::WideColor> original(Target which) const override
    {
        return which == Target::Text ? foreOriginal : backOriginal;
    }
    QString code(Target which) const override { return which == Target::Text ? text : background; }
    core::ColorValue previewColor(Target which) const override
    {
        return which == Target::Text ? fore : back;
    }
};

QString clipboardText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

} // namespace

class TestCopyFormatTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controlsAreNamed();
    void copiesInTheChosenFormat_data();
    void copiesInTheChosenFormat();
    void hiddenChoiceCopiesTheCode();
    void cssOfThePair_data();
    void cssOfThePair();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<MessageRecorder> m_messages;
    FakeColours m_colours;
    std::unique_ptr<QWidget> m_window;
    extended::CopyFormatTool *m_tool = nullptr;
};

void TestCopyFormatTool::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    QVERIFY(m_settings->isValid());
    qputenv("XDG_CONFIG_HOME", m_settings->path().toLocal8Bit());
    m_messages = std::make_unique<MessageRecorder>();
    m_colours = FakeColours();
    m_window = std::make_unique<QWidget>();
    m_tool = new extended::CopyFormatTool(m_colours, m_window.get());
    // Placed as a window places it: the controls become its children.
    m_tool->caption()->setParent(m_window.get());
    m_tool->choice()->setParent(m_window.get());
    m_tool->cssButton()->setParent(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCopyFormatTool::cleanup()
{
    m_window.reset();
    m_messages.reset();
    m_settings.reset();
}

void TestCopyFormatTool::controlsAreNamed()
{
    QCOMPARE(m_tool->caption()->objectName(), QStringLiteral("CopyFormatLabel"));
    QCOMPARE(m_tool->caption()->buddy(), m_tool->choice());
    QCOMPARE(m_tool->choice()->objectName(), QStringLiteral("CopyFormat"));
    QCOMPARE(m_tool->choice()->accessibleName(), QStringLiteral("コピー形式"));
    QCOMPARE(m_tool->cssButton()->objectName(), QStringLiteral("CopyCss"));
    QCOMPARE(m_tool->cssButton()->accessibleName(), QStringLiteral("CSSをコピー"));
    QCOMPARE(m_tool->choice()->count(), 6);
}

void TestCopyFormatTool::copiesInTheChosenFormat_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    QTest::addColumn<core::ColorValue>("shown"); // what the preview shows for it
    QTest::addColumn<QString>("copied");

    QTest::newRow("code as shown") << 0 << "ff8000" << core::MakeRgb(255, 128, 0) << "ff8000";
    QTest::newRow("hash code") << 1 << "FF8000" << core::MakeRgb(255, 128, 0) << "#FF8000";
    QTest::newRow("rgb from the code") << 2 << "FF8000" << core::MakeRgb(1, 2, 3)
                                       << "rgb(255, 128, 0)";
    QTest::newRow("hsl from the code") << 3 << "00FF00" << core::MakeRgb(1, 2, 3)
                                       << "hsl(120, 100%, 50%)";
    // A code typed half-way stands for the colour the preview shows.
    QTest::newRow("rgb of a short code") << 2 << "ABC" << core::MakeRgb(0xAB, 0x0C, 0xBC)
                                         << "rgb(171, 12, 188)";
    // "#" goes before the colour's own digits: CSS would read "#ABC" as AABBCC.
    QTest::newRow("hash of a short code") << 1 << "ABC" << core::MakeRgb(0xAB, 0x0C, 0xBC)
                                          << "#AB0CBC";
    QTest::newRow("hash of a lower-case code") << 1 << "ff8000" << core::MakeRgb(1, 2, 3) << "#FF8000";
    QTest::newRow("oklch from the code") << 4 << "FF0000" << core::MakeRgb(1, 2, 3)
                                         << "oklch(62.796% 0.25768 29.234)";
}

void TestCopyFormatTool::copiesInTheChosenFormat()
{
    QFETCH(int, index);
    QFETCH(QString, field);
    QFETCH(core::ColorValue, shown);
    QFETCH(QString, copied);
    m_colours.background = field;
    m_colours.back = shown;
    m_tool->choice()->setCurrentIndex(index);
    m_tool->copyField(Target::Background);
    QCOMPARE(clipboardText(), copied);
    QCOMPARE(m_messages->count(), 0);
}

void TestCopyFormatTool::hiddenChoiceCopiesTheCode()
{
    m_colours.text = QStringLiteral("12ab34");
    m_tool->choice()->setCurrentIndex(2);
    QCOMPARE(m_tool->copyTextOf(Target::Text), QStringLiteral("rgb(18, 171, 52)"));
    // Nothing on the screen tells of another format: the code as it stands.
    m_tool->choice()->hide();
    QCOMPARE(m_tool->copyTextOf(Target::Text), QStringLiteral("12ab34"));
    m_tool->choice()->show();
    QCOMPARE(m_tool->copyTextOf(Target::Text), QStringLiteral("rgb(18, 171, 52)"));
}

void TestCopyFormatTool::cssOfThePair_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("css");
    // The bare code is no CSS colour: the pair is written with "#".
    QTest::newRow("RRGGBB") << 0 << "color: #123456;\nbackground-color: #ABCDEF;";
    QTest::newRow("#RRGGBB") << 1 << "color: #123456;\nbackground-color: #ABCDEF;";
    QTest::newRow("rgb") << 2 << "color: rgb(18, 52, 86);\nbackground-color: rgb(171, 205, 239);";
    QTest::newRow("hsl") << 3 << "color: hsl(210, 65%, 20%);\nbackground-color: hsl(210, 68%, 80%);";
    QTest::newRow("oklch") << 4
                           << "color: oklch(31.917% 0.07245 251.168);\n"
                              "background-color: oklch(83.498% 0.06015 248.55);";
}

void TestCopyFormatTool::cssOfThePair()
{
    QFETCH(int, index);
    QFETCH(QString, css);
    m_colours.text = QStringLiteral("123456");
    m_colours.background = QStringLiteral("AB"); // half-way: the preview's colour
    m_colours.back = core::MakeRgb(0xAB, 0xCD, 0xEF);
    m_tool->choice()->setCurrentIndex(index);
    QTest::mouseClick(m_tool->cssButton(), Qt::LeftButton);
    QCOMPARE(clipboardText(), css);
}

QTEST_MAIN(TestCopyFormatTool)
#include "tst_copyformattool.moc"
