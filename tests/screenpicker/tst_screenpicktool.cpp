// The screen pick as a unit of its own: its button, over pictures standing in
// for the screen, gives the colour to its host and nothing else.
#include "messagerecorder.h"
#include "screenpicker/opencover.h"

#include "screenpicker/screencover.h"
#include "screenpicker/screenpickhost.h"
#include "screenpicker/screenpicktool.h"

#include "controls/button.h"
#include "desktop/screencapture.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

class FakeHost final : public screenpicker::ScreenPickHost
{
public:
    QList<core::ColorValue> applied;
    void applyColor(core::ColorValue colour, const std::optional<core::WideColor> &) override
    {
        applied << colour;
    }
};

} // namespace

class TestScreenPickTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void buttonIsNamed();
    void takenColourGoesToTheHost_data();
    void takenColourGoesToTheHost();

private:
    std::unique_ptr<MessageRecorder> m_messages;
    FakeHost m_host;
    std::unique_ptr<QWidget> m_window;
    screenpicker::ScreenPickTool *m_tool = nullptr;
};

void TestScreenPickTool::init()
{
    m_messages = std::make_unique<MessageRecorder>();
    m_host = FakeHost();
    m_window = std::make_unique<QWidget>();
    m_tool = new screenpicker::ScreenPickTool(m_host, m_window.get(), m_window.get());
    m_tool->button()->setParent(m_window.get()); // placed as a window places it
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestScreenPickTool::cleanup()
{
    m_window.reset();
    m_messages.reset();
}

void TestScreenPickTool::buttonIsNamed()
{
    QCOMPARE(m_tool->button()->objectName(), QStringLiteral("ScreenPick"));
    QCOMPARE(m_tool->button()->text(), QStringLiteral("画面から取得"));
    QCOMPARE(m_tool->button()->accessibleName(), QStringLiteral("画面から取得"));
}

void TestScreenPickTool::takenColourGoesToTheHost_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<core::ColorValue>>("applied");
    QTest::newRow("taken") << int(Qt::Key_Return)
                           << QList<core::ColorValue>{core::MakeRgb(0x12, 0x34, 0x56)};
    QTest::newRow("cancelled") << int(Qt::Key_Escape) << QList<core::ColorValue>{};
}

void TestScreenPickTool::takenColourGoesToTheHost()
{
    QFETCH(int, key);
    QFETCH(QList<core::ColorValue>, applied);
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    QImage picture(geometry.size(), QImage::Format_RGB32);
    picture.fill(qRgb(0x80, 0x80, 0x80));
    picture.setPixel(41, 30, qRgb(0x12, 0x34, 0x56));
    const desktop::ScreenCapturer capturer(
        [&] { return QList<desktop::ScreenPicture>{{geometry, picture}}; });
    QCursor::setPos(geometry.topLeft() + QPoint(41, 30));

    QTest::mouseClick(m_tool->button(), Qt::LeftButton);
    screenpicker::ScreenCover *cover = nullptr;
    QTRY_VERIFY((cover = openCover()));
    // Off while the pick is on: a second press could only be ignored.
    QVERIFY(!m_tool->button()->isEnabled());
    QVERIFY(m_host.applied.isEmpty());
    QTest::keyClick(cover, Qt::Key(key));
    QTRY_VERIFY(!openCover());
    QTRY_VERIFY(m_tool->button()->isEnabled());
    QCOMPARE(m_host.applied, applied);
    QCOMPARE(m_messages->count(), 0);
}

QTEST_MAIN(TestScreenPickTool)
#include "tst_screenpicktool.moc"
