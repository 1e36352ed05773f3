#include "addresslimit.h"
#include "messagerecorder.h"

#include "controls/colors.h"
#include "controls/label.h"
#include "controls/line.h"
#include "controls/picturebox.h"
#include "controls/scrollbar.h"
#include "controls/shape.h"
#include "controls/textbox.h"
#include "desktop/timer.h"
#include "controls/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using namespace controls;
using namespace desktop;

class TestToolkit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textBoxNotifiesOnlyOnRealChange();
    void textBoxSameTextKeepsCaret();
    void textBoxChangeIsNested();
    void digitsOnlyRefusesTypedAndPastedText();
    void scrollBarChangeAndScroll();
    void pictureBoxFillAndRead_data();
    void pictureBoxFillAndRead();
    void pictureBoxReadIgnoresShapes();
    void pictureBoxRejectsNoColour();
    void pictureBoxPrintAndCls();
    void pictureBoxAutoSize();
    void pictureBoxKeepsPictureWithoutMemoryToShowNext();
    void pictureBoxDoubleClickIsOneClick();
    void timerIntervalZeroStops();
    void timerDropsReentrantTick();
    void messageTitleDefaultsToProgramName();
    void twipsGeometry();
    void colourSettersLeaveAnUnchangedControl();
};

void TestToolkit::textBoxNotifiesOnlyOnRealChange()
{
    TextBox box;
    box.setText(QStringLiteral("12"));
    QSignalSpy spy(&box, &TextBox::changed);
    box.setText(QStringLiteral("12"));
    QCOMPARE(spy.count(), 0);
    box.setText(QStringLiteral("13"));
    QCOMPARE(spy.count(), 1);
    // The change carries the new text, typed or written.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("13"));
    box.show();
    box.setCursorPosition(2);
    QTest::keyClicks(&box, QStringLiteral("x"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("13x"));
}

void TestToolkit::textBoxSameTextKeepsCaret()
{
    TextBox box;
    box.setText(QStringLiteral("300"));
    box.setCursorPosition(1);
    box.setText(QStringLiteral("300"));
    QCOMPARE(box.cursorPosition(), 1);
}

void TestToolkit::textBoxChangeIsNested()
{
    // A write inside a change handler runs the handler again before it returns.
    TextBox box;
    QStringList seen;
    connect(&box, &TextBox::changed, &box, [&] {
        seen << box.text();
        if (box.text() == QLatin1String("a"))
            box.setText(QStringLiteral("b"));
        seen << QStringLiteral("end ") + box.text();
    });
    box.setText(QStringLiteral("a"));
    QCOMPARE(seen, (QStringList{"a", "b", "end b", "end b"}));
}

void TestToolkit::digitsOnlyRefusesTypedAndPastedText()
{
    TextBox box;
    box.setDigitsOnly(true);
    box.setMaxLength(3);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("1a2-b3"));
    QCOMPARE(box.text(), QStringLiteral("123"));
    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("4x"));
    box.paste();
    QCOMPARE(box.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("45"));
    box.paste();
    QCOMPARE(box.text(), QStringLiteral("45"));
}

void TestToolkit::scrollBarChangeAndScroll()
{
    ScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 255);
    bar.setPageStep(10);
    bar.resize(169, 17);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy changed(&bar, &ScrollBar::changed);
    QSignalSpy scrolled(&bar, &ScrollBar::scrolled);

    bar.setValue(0); // already there
    QCOMPARE(changed.count(), 0);
    bar.setValue(5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 5); // each carries the new value
    QCOMPARE(scrolled.count(), 0);

    // Drag the thumb: Scroll while it moves, one Change at its release.
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.value();
    opt.sliderValue = bar.value();
    opt.pageStep = bar.pageStep();
    opt.singleStep = bar.singleStep();
    const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                                    QStyle::SC_ScrollBarSlider, &bar);
    QPoint at = thumb.center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, at);
    for (int i = 0; i < 5; ++i) {
        at.rx() += 8;
        QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
    QVERIFY(scrolled.count() >= 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scrolled.last().at(0).toInt(), bar.value());
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), bar.value());
    QVERIFY(bar.value() > 5);
}

void TestToolkit::pictureBoxFillAndRead_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("expected");
    // A box from (30, 30) to (75, 60) twips covers the pixels whose centres lie
    // inside: columns 2 to 4 ([30, 75) / 15) and rows 2 and 3.
    QTest::newRow("inside") << 40.0 << 40.0 << 0x123456;
    QTest::newRow("last column") << 74.9 << 59.9 << 0x123456;
    QTest::newRow("right of it") << 75.0 << 40.0 << 0xFFFFFF;
    QTest::newRow("below it") << 40.0 << 60.0 << 0xFFFFFF;
    QTest::newRow("left edge of the box") << 0.0 << 0.0 << 0xFFFFFF;
    QTest::newRow("left of the box") << -0.5 << 10.0 << -1;
    QTest::newRow("right of the box") << 150.0 << 10.0 << -1;
    QTest::newRow("last pixel") << 149.9 << 149.9 << 0xFFFFFF;
}

void TestToolkit::pictureBoxFillAndRead()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, expected);
    PictureBox box(nullptr, PictureBox::Border::None);
    box.resize(10, 10); // 150 x 150 twips
    QVERIFY(box.setBackColor(0xFFFFFF));
    QVERIFY(box.setForeColor(0x123456));
    box.fillBox(30, 30, 75, 60);
    QCOMPARE(box.point(x, y), expected);
}

void TestToolkit::pictureBoxReadIgnoresShapes()
{
    PictureBox box(nullptr, PictureBox::Border::None);
    box.resize(20, 20);
    box.setBackColor(0x00FF00);
    Shape circle(Shape::Kind::Circle, &box);
    circle.setBoxTwips(0, 0, 135, 135);
    circle.setInverting(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // On screen the outline inverts green to magenta; the read sees green.
    const QImage shown = box.grab().toImage();
    QCOMPARE(QColor(shown.pixel(4, 0)), QColor(255, 0, 255));
    QCOMPARE(box.point(4 * 15, 0), 0x00FF00);
}

void TestToolkit::pictureBoxRejectsNoColour()
{
    PictureBox box;
    box.resize(10, 10);
    QVERIFY(box.setBackColor(0x0000FF));
    QVERIFY(!box.setBackColor(-1));
    QVERIFY(!box.setForeColor(0x1000000));
    QCOMPARE(box.backColor(), 0x0000FF);
    // The border is outside the drawing: (0, 0) is the first interior pixel.
    QCOMPARE(box.point(0, 0), 0x0000FF);
    QCOMPARE(box.interiorSize(), QSize(6, 6));
}

void TestToolkit::pictureBoxPrintAndCls()
{
    PictureBox box(nullptr, PictureBox::Border::None);
    box.resize(40, 40);
    box.setBackColor(0xE0E0E0);
    box.setForeColor(0);
    box.setCurrentX(10);
    box.setCurrentY(150);
    box.print(QStringLiteral("←"));
    QCOMPARE(box.currentX(), 0.0);
    QVERIFY(box.currentY() > 150);
    bool inked = false;
    for (int y = 0; y < 40 && !inked; ++y)
        for (int x = 0; x < 40 && !inked; ++x)
            inked = box.point(x * 15, y * 15) != 0xE0E0E0 && y >= 10;
    QVERIFY(inked);
    box.cls();
    QCOMPARE(box.currentY(), 0.0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(box.point(x * 15, y * 15), 0xE0E0E0);
}

void TestToolkit::pictureBoxAutoSize()
{
    PictureBox box(nullptr, PictureBox::Border::None);
    box.setScale(PictureBox::Scale::Pixels);
    box.setAutoSize(true);
    QSignalSpy resized(&box, &PictureBox::resized);
    QImage picture(18, 210, QImage::Format_RGB32);
    picture.fill(QColor(1, 2, 3));
    box.setPicture(picture);
    QCOMPARE(box.size(), QSize(18, 210));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(box.point(17, 209), core::MakeRgb(1, 2, 3));
    QCOMPARE(box.point(18, 0), -1);
    box.setPicture(picture); // same size: no resize
    QCOMPARE(resized.count(), 1);
}

void TestToolkit::pictureBoxKeepsPictureWithoutMemoryToShowNext()
{
    // A transparent picture is shown from an opaque copy; when that copy
    // cannot be had, the box says so and keeps what it showed.
    PictureBox box(nullptr, PictureBox::Border::None);
    box.setScale(PictureBox::Scale::Pixels);
    box.setAutoSize(true);
    QImage shown(40, 30, QImage::Format_RGB32);
    shown.fill(QColor(1, 2, 3));
    QVERIFY(box.setPicture(shown));
    QImage transparent(6000, 6000, QImage::Format_ARGB32); // 144 MB
    QVERIFY(!transparent.isNull());
    transparent.fill(Qt::transparent);
    const int status = exitStatusUnderAddressLimit(qint64(64) << 20, [&] {
        if (box.setPicture(transparent))
            return 1;
        return box.size() == QSize(40, 30) && box.picture().size() == QSize(40, 30)
                       && box.point(39, 29) == core::MakeRgb(1, 2, 3)
                   ? 0
                   : 2;
    });
    QCOMPARE(status, 0);
    // With the memory there, it shows.
    QVERIFY(box.setPicture(transparent));
    QCOMPARE(box.size(), QSize(6000, 6000));
}

void TestToolkit::pictureBoxDoubleClickIsOneClick()
{
    // Down, up, Click, DblClick, down's second half and up: one Click.
    PictureBox box(nullptr, PictureBox::Border::None);
    box.resize(40, 40);
    QSignalSpy clicks(&box, &PictureBox::clicked);
    QSignalSpy doubles(&box, &PictureBox::doubleClicked);
    QSignalSpy downs(&box, &PictureBox::mouseDown);
    QSignalSpy ups(&box, &PictureBox::mouseUp);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(ups.count(), 2);
    QVERIFY(downs.count() >= 2);
    // The next single click is a click again.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 2);
}

void TestToolkit::timerIntervalZeroStops()
{
    Timer timer;
    QSignalSpy ticks(&timer, &Timer::tick);
    timer.setInterval(10);
    QVERIFY(timer.isRunning());
    QTRY_VERIFY(ticks.count() >= 1);
    timer.setInterval(0);
    QVERIFY(!timer.isRunning());
    const auto seen = ticks.count();
    QTest::qWait(50);
    QCOMPARE(ticks.count(), seen);
}

void TestToolkit::timerDropsReentrantTick()
{
    Timer timer;
    int runs = 0;
    connect(&timer, &Timer::tick, &timer, [&] {
        ++runs;
        timer.fire(); // as a tick arriving behind a message box would
    });
    timer.fire();
    QCOMPARE(runs, 1);
}

void TestToolkit::messageTitleDefaultsToProgramName()
{
    MessageRecorder recorder;
    QCOMPARE(msgBox(QStringLiteral("a")), 1);
    msgBox(QStringLiteral("b"), kMbWarning, QStringLiteral("貼り付けエラー"));
    QCOMPARE(recorder.count(), 2);
    QCOMPARE(recorder.messages()[0].title, QStringLiteral("Tintelo"));
    QCOMPARE(recorder.messages()[0].style, kMbOk);
    QCOMPARE(recorder.messages()[1].title, QStringLiteral("貼り付けエラー"));
    QCOMPARE(recorder.messages()[1].style, kMbWarning);
}

void TestToolkit::twipsGeometry()
{
    QCOMPARE(twipsRect(120, 120, 3560, 1740), QRect(8, 8, 237, 116));
    // Edges are rounded, not sizes: touching controls keep touching.
    const QRect a = twipsRect(0, 0, 35, 20), b = twipsRect(35, 0, 35, 20);
    QCOMPARE(a.right() + 1, b.left());
    QCOMPARE(twipsPerPixelX(), 15);
    QCOMPARE(twipsPerPixelY(), 15);
    QCOMPARE(roundHalfEven(2.5), 2L);
    QCOMPARE(roundHalfEven(3.5), 4L);
}

namespace {
// Counts the palette changes and paints a control goes through.
struct Watch : QObject
{
    int palettes = 0;
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        palettes += event->type() == QEvent::PaletteChange;
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

void TestToolkit::colourSettersLeaveAnUnchangedControl()
{
    QWidget window;
    window.resize(200, 100);
    auto *label = new Label(QStringLiteral("x"), &window);
    auto *line = new Line(&window);
    line->setEndsTwips(0, 600, 1500, 600);
    QVERIFY(label->setBackColor(0x102030));
    QVERIFY(label->setForeColor(0x405060));
    QVERIFY(line->setBorderColor(0x708090));
    QVERIFY(controls::setBackColor(&window, 0xA0B0C0));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    Watch watch;
    for (QObject *o : {static_cast<QObject *>(label), static_cast<QObject *>(line),
                       static_cast<QObject *>(&window)})
        o->installEventFilter(&watch);
    QVERIFY(label->setBackColor(0x102030));
    QVERIFY(label->setForeColor(0x405060));
    QVERIFY(line->setBorderColor(0x708090));
    QVERIFY(controls::setBackColor(&window, 0xA0B0C0));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(watch.palettes, 0);
    QCOMPARE(watch.paints, 0);

    // A new colour does reach the controls.
    QVERIFY(label->setBackColor(0x102031));
    QVERIFY(line->setBorderColor(0x708091));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(watch.palettes > 0);
    QVERIFY(watch.paints > 0);
    QCOMPARE(label->backColor(), 0x102031);
    QCOMPARE(line->borderColor(), 0x708091);
}

QTEST_MAIN(TestToolkit)
#include "tst_controls.moc"
