// The hex entry dialog under a real X server without a window manager: a
// dialog iconified on its own, as some managers iconify dialogs apart from
// their main window, must not leave the disabled main window with no way back.
#include "main/form1fixture.h"
#include "x11probe.h"

#include "hexentry/form2.h"

#include <QProcess>

namespace {

void xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
}

enum class Iconify { OwnRequest, Unmapped };

} // namespace
Q_DECLARE_METATYPE(Iconify)

class TestForm2X11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void clickOnMainWindowBringsDialogBack_data();
    void clickOnMainWindowBringsDialogBack();

private:
    Form1Fixture f;
    X11Probe m_probe;
};

void TestForm2X11::clickOnMainWindowBringsDialogBack_data()
{
    QTest::addColumn<Iconify>("how");
    QTest::newRow("by its own request") << Iconify::OwnRequest;
    QTest::newRow("unmapped, as a manager iconifies it") << Iconify::Unmapped;
}

void TestForm2X11::clickOnMainWindowBringsDialogBack()
{
    QFETCH(Iconify, how);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_probe.connected());
    Form1Controls &w = *f.ui;
    QTest::mouseDClick(w.Text1, Qt::LeftButton);
    hexentry::Form2 *dialog = w.form->hexEntry();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(!w.form->isEnabled());
    const X11Probe::Window id = dialog->winId();

    if (how == Iconify::OwnRequest) {
        dialog->showMinimized();
        QVERIFY(dialog->isMinimized());
    } else {
        xdotool({"windowunmap", "--sync", QString::number(id)});
        QTRY_VERIFY(!m_probe.viewable(id));
    }

    // A click on the disabled main window, on its preview.
    const QPoint at = w.Pic->mapTo(w.form, w.Pic->rect().center());
    xdotool({"mousemove", "--window", QString::number(w.form->winId()), QString::number(at.x()),
             QString::number(at.y()), "click", "1"});
    QTRY_VERIFY(m_probe.viewable(id));
    QTRY_VERIFY(!dialog->isMinimized());
    QTRY_VERIFY(dialog->isActiveWindow());
    QVERIFY(!w.form->isEnabled());

    // And the dialog is the way back, as ever.
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    QVERIFY(w.form->isEnabled());
}

QTEST_MAIN(TestForm2X11)
#include "tst_form2_x11.moc"
