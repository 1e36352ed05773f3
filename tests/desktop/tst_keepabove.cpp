// The request to keep a window above others, on a real X server: with a window
// manager that honours it, and without one.
#include "desktop/keepabove.h"
#include "x11probe.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

class TestKeepAbove : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_probe.connected());
    }

    // With a window manager.
    void windowNotShownYet();
    void shownWindowBothWays();
    // Without one.
    void refusedWithoutWindowManager();

private:
    bool hasAbove(const QWidget &w)
    {
        return m_probe.atomNames(w.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE");
    }
    X11Probe m_probe;
};

void TestKeepAbove::windowNotShownYet()
{
    QWidget w;
    w.resize(200, 100);
    QVERIFY(desktop::keepAbove(&w, true));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(m_probe.managed(w.winId()));
    QTRY_VERIFY(hasAbove(w));

    QWidget plain;
    plain.resize(200, 100);
    QVERIFY(desktop::keepAbove(&plain, true));
    QVERIFY(desktop::keepAbove(&plain, false)); // taken back before it is shown
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QTRY_VERIFY(m_probe.managed(plain.winId()));
    QVERIFY(!hasAbove(plain));
}

void TestKeepAbove::shownWindowBothWays()
{
    QWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(m_probe.managed(w.winId()));
    QVERIFY(desktop::keepAbove(&w, true));
    QTRY_VERIFY(hasAbove(w));
    QVERIFY(desktop::keepAbove(&w, false));
    QTRY_VERIFY(!hasAbove(w));
}

void TestKeepAbove::refusedWithoutWindowManager()
{
    QVERIFY(m_probe.windows(m_probe.root(), "_NET_SUPPORTING_WM_CHECK").isEmpty());
    QWidget w;
    w.resize(200, 100);
    QVERIFY(!desktop::keepAbove(&w, true));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!desktop::keepAbove(&w, true));
    QVERIFY(!desktop::keepAbove(&w, false));
    QVERIFY(!hasAbove(w));
}

QTEST_MAIN(TestKeepAbove)
#include "tst_keepabove.moc"
