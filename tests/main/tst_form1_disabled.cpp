// A disabled control of the main window looks disabled: its caption is drawn
// fainter than when enabled, and still legible on its background. Measured on
// the drawn controls, not only on their palettes.
#include "form1fixture.h"

#include "core/contrast.h"
#include "controls/colors.h"

#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

using core::ColorValue;

// The caption's colour as drawn: of the pixels inside the control's edges,
// the one that stands out most from the background.
QRgb ink(const QImage &picture, QRgb background, int margin)
{
    QRgb best = background;
    double bestRatio = 1.0;
    const ColorValue back = controls::fromRgb(background);
    for (int y = margin; y < picture.height() - margin; ++y) {
        for (int x = margin; x < picture.width() - margin; ++x) {
            const QRgb p = picture.pixel(x, y);
            const double ratio = core::ContrastRatio(controls::fromRgb(p), back);
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = p;
            }
        }
    }
    return best;
}

} // namespace

class TestForm1Disabled : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A settings folder of each case's own: opening the view is remembered.
        settings = std::make_unique<QTemporaryDir>();
        QVERIFY(settings->isValid());
        qputenv("XDG_CONFIG_HOME", settings->path().toLocal8Bit());
        f.start();
    }
    void cleanup()
    {
        f.stop();
        settings.reset();
    }
    void disabledColour_data();
    void disabledColour();
    void captionsLookDisabled_data();
    void captionsLookDisabled();

private:
    Form1Fixture f;
    std::unique_ptr<QTemporaryDir> settings;
};

void TestForm1Disabled::disabledColour_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::newRow("black on the button grey") << 0x000000 << 0xC0C0C0;
    QTest::newRow("black on the window grey") << 0x000000 << 0xE0E0E0;
    QTest::newRow("black on white") << 0x000000 << 0xFFFFFF;
    QTest::newRow("red on the window grey") << 0x0000FF << 0xE0E0E0;
    QTest::newRow("white on dark blue") << 0xFFFFFF << 0x800000;
    QTest::newRow("grey on grey: never legible") << 0x909090 << 0xA0A0A0;
}

void TestForm1Disabled::disabledColour()
{
    QFETCH(int, text);
    QFETCH(int, background);
    const QColor t = *controls::toQColor(text);
    const QColor b = *controls::toQColor(background);
    const QColor d = controls::disabledTextColor(t, b);
    const double enabled = core::ContrastRatio(text, background);
    const double disabled = core::ContrastRatio(controls::fromQColor(d), background);
    QVERIFY2(d != t, qPrintable(d.name()));
    QVERIFY2(disabled < enabled, qPrintable(d.name()));
    if (enabled >= controls::kDisabledTextContrast)
        QVERIFY2(disabled >= controls::kDisabledTextContrast, qPrintable(d.name()));
    // Visibly fainter wherever there was room to be.
    if (enabled >= 2 * controls::kDisabledTextContrast)
        QVERIFY2(disabled <= enabled / 1.5, qPrintable(d.name()));
    else
        QCOMPARE(d, QColor((t.red() + b.red() + 1) / 2, (t.green() + b.green() + 1) / 2,
                           (t.blue() + b.blue() + 1) / 2));
    // Fainter means nearer the background, step by step, never past it.
    QVERIFY(disabled > 1.0);
}

void TestForm1Disabled::captionsLookDisabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("extended"); // in the extended view's panel
    QTest::addColumn<int>("margin");    // pixels of edge left out
    QTest::newRow("画面から取得") << "ScreenPick" << true << 4;
    QTest::newRow("CSSをコピー") << "CopyCss" << true << 4;
    QTest::newRow("製品情報") << "Command4" << false << 4;
    QTest::newRow("画像読込") << "Command3" << false << 4;
    QTest::newRow("追加") << "Command8" << false << 4;
    QTest::newRow("文字色") << "Option1" << false << 1;
    QTest::newRow("前面に表示") << "CK" << false << 1;
    QTest::newRow("拡張表示") << "CKExtended" << false << 1;
}

void TestForm1Disabled::captionsLookDisabled()
{
    QFETCH(QString, name);
    QFETCH(bool, extended);
    QFETCH(int, margin);
    if (extended) {
        auto *view = f.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"));
        QVERIFY(view);
        view->click();
        QVERIFY(view->isChecked());
    }
    auto *control = f.form->findChild<QWidget *>(name);
    QVERIFY(control);
    QTRY_VERIFY(control->isVisible());
    const QPalette::ColorRole text = control->foregroundRole();
    const QPalette::ColorRole back = control->backgroundRole();

    control->setEnabled(true);
    const QImage on = control->grab().toImage();
    const QRgb background = control->palette().color(QPalette::Active, back).rgb();
    const QRgb onInk = ink(on, background, margin);
    control->setEnabled(false);
    const QImage off = control->grab().toImage();
    const QRgb offInk = ink(off, background, margin);
    control->setEnabled(true);

    const ColorValue bg = controls::fromRgb(background);
    const double onRatio = core::ContrastRatio(controls::fromRgb(onInk), bg);
    const double offRatio = core::ContrastRatio(controls::fromRgb(offInk), bg);
    const QByteArray seen = QStringLiteral("enabled %1 (%2 : 1), disabled %3 (%4 : 1) on %5")
                                .arg(QColor(onInk).name())
                                .arg(onRatio)
                                .arg(QColor(offInk).name())
                                .arg(offRatio)
                                .arg(QColor(background).name())
                                .toUtf8();
    // The palette says so, and the drawing shows it.
    QVERIFY(control->palette().color(QPalette::Disabled, text)
            != control->palette().color(QPalette::Active, text));
    QVERIFY2(onInk != offInk, seen.constData());
    QVERIFY2(offRatio < onRatio - 1.0, seen.constData());
    // Legible as drawn, its edges smoothed into the background included.
    QVERIFY2(offRatio >= 3.0, seen.constData());
    QVERIFY2(on != off, seen.constData());
}

QTEST_MAIN(TestForm1Disabled)
#include "tst_form1_disabled.moc"
