// The choice "sRGBに変換" and the read-out "色の管理" in the extended view: on
// by default, remembered, and the read-out following every pick, from a tagged
// picture, from a screen with a display profile, from the colour field.
#include "core/copyformat.h"
#include "iccfixtures.h"
#include "image/imagefixture.h"
#include "screenpicker/opencover.h"
#include "core/widegamut_reference.h"

#include "extended/colormanagementtool.h"
#include "screenpicker/screencover.h"
#include "desktop/displayprofile.h"
#include "desktop/screencapture.h"

#include <QAccessible>
#include <QCursor>
#include <QScreen>
#include <QtEndian>

namespace {

constexpr QRgb kStored = qRgb(0xC8, 0x64, 0x32);
const QString kFromPicture = QStringLiteral("画像の色空間 Display P3 から sRGB へ変換");
const QString kFromScreen = QStringLiteral("画面の色空間 Display P3 から sRGB へ変換");
const QString kAsIs = QStringLiteral("sRGB のまま");

QRgb asRgb(core::ColorValue c)
{
    const core::Rgb rgb = core::SplitRgb(c);
    return qRgb(rgb.R, rgb.G, rgb.B);
}

} // namespace

class TestForm1ColorManagement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void onByDefaultAndNamed();
    void readOutFollowsEveryPick();
    void offGivesRawValuesAndIsRemembered();
    void damagedDisplayProfileIsTold_data();
    void damagedDisplayProfileIsTold();

private:
    QCheckBox *choice() const { return control<QCheckBox>(*f.form, QStringLiteral("ConvertToSrgb")); }
    controls::Label *readOut() const
    {
        return control<controls::Label>(*f.form, QStringLiteral("ColorManagement"));
    }
    QString readOutText() const
    {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(readOut());
        return a ? a->text(QAccessible::Description) : QString();
    }
    void openTagged();
    // "画面から取得" over a stand-in screen of kStored (or the colour given)
    // with a Display P3 profile (or the one given), taken with Enter.
    void pickScreen(const desktop::DisplayProfile &profile = {}, QRgb shown = kStored);

    std::unique_ptr<QTemporaryDir> m_settings;
    ImageWindowFixture f;
};

void TestForm1ColorManagement::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    QVERIFY(m_settings->isValid());
    qputenv("XDG_CONFIG_HOME", m_settings->path().toLocal8Bit());
    f.startWindow();
    // The panel open, as the user opens it.
    QTest::mouseClick(control<QCheckBox>(*f.form, QStringLiteral("CKExtended")), Qt::LeftButton);
    QVERIFY(choice()->isVisible());
}

void TestForm1ColorManagement::cleanup()
{
    f.stopWindow();
    m_settings.reset();
}

void TestForm1ColorManagement::openTagged()
{
    const QString file = f.path(QStringLiteral("p3.png"));
    QVERIFY(writeFile(file, iccfixtures::addPngChunk(iccfixtures::encode(filled(QSize(60, 40), kStored), "png"),
                                                     "iCCP", iccfixtures::iccpData(iccfixtures::displayP3()))));
    f.open(file);
    QCOMPARE(f.imageSize(), QSize(60, 40));
}

void TestForm1ColorManagement::pickScreen(const desktop::DisplayProfile &profile, QRgb shown)
{
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    QImage picture(geometry.size(), QImage::Format_RGB32);
    picture.fill(shown);
    const desktop::ScreenCapturer capturer(
        [&] { return QList<desktop::ScreenPicture>{{geometry, picture}}; });
    const desktop::DisplayProfileReader profiles([&] {
        if (profile.icc.isEmpty() && profile.unreadable.isEmpty())
            return QList<desktop::DisplayProfile>{{geometry, iccfixtures::displayP3()}};
        return QList<desktop::DisplayProfile>{{geometry, profile.icc, profile.unreadable}};
    });
    QCursor::setPos(geometry.topLeft() + QPoint(41, 30));
    QTest::mouseClick(control<controls::Button>(*f.form, QStringLiteral("ScreenPick")), Qt::LeftButton);
    screenpicker::ScreenCover *cover = nullptr;
    QTRY_VERIFY((cover = openCover()));
    QTest::keyClick(cover, Qt::Key_Return);
    QTRY_VERIFY(!openCover());
}

void TestForm1ColorManagement::onByDefaultAndNamed()
{
    QVERIFY(choice()->isChecked());
    QCOMPARE(choice()->text(), QStringLiteral("sRGBに変換"));
    QCOMPARE(choice()->accessibleName(), QStringLiteral("sRGBに変換"));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(readOut());
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("色の管理"));
    QCOMPARE(readOutText(), kAsIs);
    QCOMPARE(readOut()->text(), kAsIs);
    // Both in the tools row, the read-out beside the check box.
    QVERIFY(choice()->geometry().right() < readOut()->geometry().left());
    QVERIFY(readOut()->parentWidget()->rect().contains(readOut()->geometry()));
}

void TestForm1ColorManagement::readOutFollowsEveryPick()
{
    openTagged();
    f.press(QPoint(10, 10));
    f.release(QPoint(10, 10));
    QCOMPARE(readOutText(), kFromPicture);
    QCOMPARE(readOut()->text(), kFromPicture); // short enough to show whole
    QVERIFY(iccfixtures::channelDistance(asRgb(f.form->colorModel().textColor()),
                                         qRgb(0xD7, 0x5D, 0x1F))
            <= 1);

    // The colour field's colours are sRGB.
    QTest::mouseClick(f.ui->Col, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(readOutText(), kAsIs);

    pickScreen();
    // Applied as a palette slot's colour is: through the field's timer.
    QTRY_VERIFY(iccfixtures::channelDistance(asRgb(f.form->colorModel().textColor()),
                                             qRgb(0xD7, 0x5D, 0x1F))
                <= 1);
    // The screen's own value taken as Display P3 lies inside sRGB: only the
    // conversion is named.
    QCOMPARE(readOutText(), kFromScreen);

    // The display's pure red is P3's red, outside sRGB: the read-out names it
    // as the colour now keeps it.
    pickScreen({}, qRgb(0xFF, 0, 0));
    QTRY_COMPARE(f.form->colorModel().textColor(), core::MakeRgb(0xFF, 0, 0));
    const std::optional<core::WideColor> original = f.form->colorModel().original(core::Target::Text);
    QVERIFY(original && core::OutsideSrgb(*original));
    const widegamut::V red = widegamut::linearSrgbOfP3({1, 0, 0});
    for (size_t k = 0; k < 3; ++k)
        QVERIFY2(std::abs(original->linearSrgb[k] - red[k]) < 1e-4,
                 qPrintable(QStringLiteral("%1: %2, not %3").arg(k).arg(original->linearSrgb[k]).arg(red[k])));
    QCOMPARE(readOutText(), kFromScreen + QStringLiteral("　sRGBの範囲外: color(display-p3 1 0 0)"));
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1ColorManagement::offGivesRawValuesAndIsRemembered()
{
    openTagged();
    QTest::mouseClick(choice(), Qt::LeftButton);
    QVERIFY(!choice()->isChecked());
    // The picture shown is loaded again as stored, and picks as stored.
    QCOMPARE(f.w->PicBm->point(10, 10), core::MakeRgb(0xC8, 0x64, 0x32));
    f.press(QPoint(10, 10));
    f.release(QPoint(10, 10));
    QCOMPARE(f.form->colorModel().textColor(), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(readOutText(), kAsIs);
    QTest::mouseClick(f.ui->Col, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    pickScreen();
    QTRY_COMPARE(f.form->colorModel().textColor(), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(readOutText(), kAsIs);

    // The next run starts with it off, its image window too.
    f.stopWindow();
    f.startWindow();
    QVERIFY(!choice()->isChecked());
    QVERIFY(!f.w->convertsColours());
    openTagged();
    QCOMPARE(f.w->PicBm->point(10, 10), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1ColorManagement::damagedDisplayProfileIsTold_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<QString>("told");
    const QByteArray p3 = iccfixtures::displayP3();
    auto withBe32 = [](QByteArray icc, qsizetype at, quint32 v) {
        qToBigEndian(v, icc.data() + at);
        return icc;
    };
    QTest::newRow("truncated") << p3.first(p3.size() / 2) << QString()
                               << QStringLiteral("画面のプロファイルを読めません（ICC プロファイルが途中で切れています）");
    QTest::newRow("tag count 2^31")
        << withBe32(p3, 128, 0x80000000u) << QString()
        << QStringLiteral("画面のプロファイルを読めません（ICC プロファイルのタグの数 (2147483648) が大きさに合いません）");
    QTest::newRow("a tag past the end")
        << withBe32(p3, 136, 0x7FFFFFF0) << QString()
        << QStringLiteral("画面のプロファイルを読めません（ICC プロファイルのタグがプロファイルの外を指しています）");
    QTest::newRow("0 bytes") << QByteArray() << QStringLiteral("ICC プロファイルが空です。")
                             << QStringLiteral("画面のプロファイルを読めません（ICC プロファイルが空です）");
    QTest::newRow("grey") << iccfixtures::greyGamma(1.8) << QString()
                          << QStringLiteral("画面のプロファイルを読めません（ICC プロファイルの色空間 (グレー) が画面 (RGB) と合いません）");
}

// A display profile that cannot be used leaves the screen's value as it is,
// and the read-out says why, with no message to dismiss.
void TestForm1ColorManagement::damagedDisplayProfileIsTold()
{
    QFETCH(QByteArray, icc);
    QFETCH(QString, unreadable);
    QFETCH(QString, told);
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    pickScreen({geometry, icc, unreadable});
    QTRY_COMPARE(f.form->colorModel().textColor(), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(readOutText(), told);
    // Cut to the label's width, it is whole in the tool tip.
    QCOMPARE(readOut()->toolTip().isEmpty() ? readOut()->text() : readOut()->toolTip(), told);
    QCOMPARE(f.messages->count(), 0);
    // A colour picked elsewhere clears it.
    QTest::mouseClick(f.ui->Col, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(readOutText(), kAsIs);
}

QTEST_MAIN(TestForm1ColorManagement)
#include "tst_form1_colormanagement.moc"
