// The colour field and the hue bar under a real X server without a window
// manager: real presses, sent by xdotool at the places of the window design,
// reach the hue bar and the field through the X server and Qt's xcb platform.
#include "form1fixture.h"

#include "core/colorfield.h"
#include "controls/twips.h"

#include <QProcess>

namespace {

// Runs xdotool on the window; false, with its output, when it fails.
bool xdotool(const QStringList &args, QString *why)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QStringLiteral("xdotool %1: %2")
                   .arg(args.join(' '), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

} // namespace

class TestForm1FieldX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void barThenFieldPutsTheCodeIntoText1();

private:
    // A point of a control, given in twips within it, in the window's pixels.
    QStringList at(QWidget *control, double xTwips, double yTwips) const
    {
        const QPoint p = control->mapTo(f.form.get(), QPoint(controls::twipsToPixels(xTwips),
                                                             controls::twipsToPixels(yTwips)));
        return {QStringLiteral("mousemove"), QStringLiteral("--window"),
                QString::number(f.form->winId()), QString::number(p.x()), QString::number(p.y())};
    }
    Form1Fixture f;
};

void TestForm1FieldX11::barThenFieldPutsTheCodeIntoText1()
{
    Form1Controls &w = *f.ui;
    QString why;
    // The bar's last row (y 3135 to 3150 twips) is pure red.
    QVERIFY2(xdotool(at(w.Picture1, 135, 3135) + QStringList{"mousedown", "1", "mouseup", "1"},
                     &why),
             qPrintable(why));
    QTRY_COMPARE(w.hue().BarDD, 0);
    // The field is painted once the release has come through, its last box last.
    QTRY_COMPARE(w.Col->foreColor(), core::FieldCellColor({255, 0, 0}, 85, 100));
    QCOMPARE((QList<int>{w.hue().BarR, w.hue().BarG, w.hue().BarB}), (QList<int>{255, 0, 0}));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));

    // The field's top-right cell: column 100 (x 3500 to 3535 twips), row 0.
    QVERIFY2(xdotool(at(w.Col, 3510, 0) + QStringList{"mousedown", "1"}, &why), qPrintable(why));
    QTRY_COMPARE(w.Text1->text(), QStringLiteral("FF5757"));
    QCOMPARE(w.state().DD, 1);
    QCOMPARE(f.bars(), (QList<int>{255, 87, 87}));
    QTRY_VERIFY(!w.Timer1->isRunning()); // the deferred parse found it in step
    QCOMPARE(f.shown(w.Pic1), core::MakeRgb(255, 87, 87));
    QVERIFY2(xdotool({"mouseup", "1"}, &why), qPrintable(why));
    QTRY_COMPARE(w.state().DD, 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("FF5757"));
}

QTEST_MAIN(TestForm1FieldX11)
#include "tst_form1_field_x11.moc"
