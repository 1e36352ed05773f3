// The image window: showing and hiding, the scroll bars' rules, opening and
// pasting images, and what the user is told when that fails.
#include "imagefixture.h"

#include "pictures/picturefile.h"

#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageWriter>
#include <QMimeData>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QWindow>

#include <sys/stat.h>

using controls::PictureBox;

namespace {

QByteArray bigEndian(quint32 v)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
    return out;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : body) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return bigEndian(quint32(data.size())) + body + bigEndian(crc ^ 0xFFFFFFFFu);
}

// A valid PNG header of any size, with a few bytes of pixel data after it.
QByteArray pngHeaderOnly(QSize size)
{
    const QByteArray header = bigEndian(size.width()) + bigEndian(size.height())
                              + QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
           + pngChunk("IDAT", qCompress(QByteArray(100, 0)).mid(4)) + pngChunk("IEND", {});
}

} // namespace

class TestForm3 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.startWindow(); }
    void cleanup() { f.stopWindow(); }

    void firstShowing();
    void hiddenWindowKeepsImageAndPlace_data();
    void hiddenWindowKeepsImageAndPlace();
    void barRules_data();
    void barRules();
    void trackArrowAndThumb_data();
    void trackArrowAndThumb();
    void newImageAndScrollPosition_data();
    void newImageAndScrollPosition();
    void wheelScrolls();
    void openAsksWithTitleAndFilter();
    void openFilterOffersEveryFormatRead_data();
    void openFilterOffersEveryFormatRead();
    void openFormats_data();
    void openFormats();
    void cancelledDialogKeepsImage();
    void failedOpenTellsAndKeepsImage_data();
    void failedOpenTellsAndKeepsImage();
    void largePhotoOpens();
    void paintsOnlyTheVisiblePart();
    void pasteWithoutImageTells();
    void pasteOfFormatsNotTaken_data();
    void pasteOfFormatsNotTaken();
    void pastedBytesOpenAsFilesDo();
    void transparentPixelsShowAndPickAsBackground_data();
    void transparentPixelsShowAndPickAsBackground();
    void droppedFileOpens();

private:
    ImageWindowFixture f;
};

void TestForm3::firstShowing()
{
    image::Form3 &w = *f.w;
    QCOMPARE(w.caption(), QStringLiteral("ビットマップ画像"));
    QCOMPARE(w.PicA->size(), QSize(409, 297));
    QCOMPARE(w.PicA->interiorSize(), QSize(405, 293));
    QCOMPARE(f.imageSize(), QSize(169, 129));
    QCOMPARE(f.place(), QPoint(2, 2));
    QVERIFY(!w.VS->isEnabled());
    QVERIFY(!w.HS->isEnabled());
    QCOMPARE(w.ImgDD, 0);
    QCOMPARE(w.Command2->text(), QStringLiteral("画像を開く"));
    QCOMPARE(w.Command3->text(), QStringLiteral("貼り付け"));
    QCOMPARE(w.Command1->text(), QStringLiteral("閉じる"));
    // Without an image the box shows the system's window colour.
    QCOMPARE(w.PicBm->point(0, 0), controls::fromQColor(*controls::toQColor(controls::kSysWindow)));
    // The image lies inside the viewport's border, which stays uncovered.
    const QPoint inViewport = w.PicBm->mapTo(w.PicA, QPoint(0, 0));
    QCOMPARE(inViewport, QPoint(w.PicA->borderWidth() + 2, w.PicA->borderWidth() + 2));
    // Modeless beside the main window.
    QVERIFY(!w.isModal());
    QVERIFY(f.form->isEnabled());
}

void TestForm3::hiddenWindowKeepsImageAndPlace_data()
{
    QTest::addColumn<bool>("byWindowManager");
    QTest::newRow("閉じる") << false;
    QTest::newRow("window manager's close") << true;
}

void TestForm3::hiddenWindowKeepsImageAndPlace()
{
    QFETCH(bool, byWindowManager);
    image::Form3 *first = f.w;
    f.paste(blockImage(QSize(700, 600), {qRgb(10, 20, 30), qRgb(200, 100, 50)}, 40));
    first->HS->setValue(33);
    first->VS->setValue(44);
    first->PicBm_MouseDown(Qt::LeftButton, {}, 1, 1);
    QCOMPARE(first->ImgDD, 1);

    if (byWindowManager)
        first->windowHandle()->close();
    else
        QTest::mouseClick(first->Command1, Qt::LeftButton);
    QVERIFY(!first->isVisible());

    QTest::mouseClick(f.ui->Command3, Qt::LeftButton);
    QCOMPARE(f.form->imageWindow(), first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(f.imageSize(), QSize(700, 600));
    QCOMPARE(first->PicBm->point(45, 5), core::MakeRgb(200, 100, 50));
    QCOMPARE(f.place(), QPoint(2 - 33, 2 - 44));
    QCOMPARE(first->HS->value(), 33);
    QCOMPARE(first->VS->value(), 44);
    QCOMPARE(first->ImgDD, 1);
    QCOMPARE(f.form->findChildren<image::Form3 *>().size(), 1);
}

void TestForm3::barRules_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<bool>("hsOn");
    QTest::addColumn<int>("hsMax");
    QTest::addColumn<bool>("vsOn");
    QTest::addColumn<int>("vsMax");
    // The horizontal test is against the viewport's outer width (409), the
    // vertical one against its interior height (293); a disabled bar keeps
    // its maximum.
    QTest::newRow("409 x 293: no bars") << QSize(409, 293) << false << 50 << false << 50;
    QTest::newRow("410 x 294: both bars") << QSize(410, 294) << true << 9 << true << 5;
    QTest::newRow("404 x 292: no bars") << QSize(404, 292) << false << 50 << false << 50;
    QTest::newRow("406 x 300: vertical only") << QSize(406, 300) << false << 50 << true << 11;
    QTest::newRow("beyond 16 bits") << QSize(70000, 40) << true << 69599 << false << 50;
    QTest::newRow("tall beyond 16 bits") << QSize(30, 40000) << false << 50 << true << 39711;
}

void TestForm3::barRules()
{
    QFETCH(QSize, image);
    QFETCH(bool, hsOn);
    QFETCH(int, hsMax);
    QFETCH(bool, vsOn);
    QFETCH(int, vsMax);
    image::Form3 &w = *f.w;
    f.paste(filled(image, qRgb(1, 2, 3)));
    QCOMPARE(f.imageSize(), image);
    QCOMPARE(f.place(), QPoint(2, 2));
    QCOMPARE(w.HS->isEnabled(), hsOn);
    QCOMPARE(w.HS->maximum(), hsMax);
    QCOMPARE(w.VS->isEnabled(), vsOn);
    QCOMPARE(w.VS->maximum(), vsMax);
    // At a bar's maximum the far edge lies 2 px inside the interior, as the
    // near edge does when not scrolled.
    const QSize interior = w.PicA->interiorSize();
    if (hsOn) {
        w.HS->setValue(w.HS->maximum());
        QCOMPARE(f.place().x() + image.width(), interior.width() - 2);
    }
    if (vsOn) {
        w.VS->setValue(w.VS->maximum());
        QCOMPARE(f.place().y() + image.height(), interior.height() - 2);
    }
}

void TestForm3::trackArrowAndThumb_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("HS") << false;
    QTest::newRow("VS") << true;
}

void TestForm3::trackArrowAndThumb()
{
    QFETCH(bool, vertical);
    image::Form3 &w = *f.w;
    f.paste(filled(QSize(1200, 1000), qRgb(9, 9, 9)));
    controls::ScrollBar *bar = vertical ? w.VS : w.HS;
    auto offset = [&] { return vertical ? 2 - f.place().y() : 2 - f.place().x(); };

    QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarAddPage).center());
    QCOMPARE(bar->value(), 50);
    QCOMPARE(offset(), 50);
    QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarAddLine).center());
    QCOMPARE(bar->value(), 51);
    QCOMPARE(offset(), 51);
    QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarSubLine).center());
    QCOMPARE(offset(), 50);

    // The image follows the thumb while it is dragged.
    QPoint at = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    (vertical ? at.ry() : at.rx()) += 60;
    QMouseEvent drag(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QVERIFY(bar->isSliderDown());
    QVERIFY(bar->value() > 50);
    QCOMPARE(offset(), bar->value());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    QCOMPARE(offset(), bar->value());
}

void TestForm3::newImageAndScrollPosition_data()
{
    QTest::addColumn<QSize>("second");
    QTest::addColumn<QPoint>("scrolled");
    QTest::addColumn<QPoint>("bars");
    QTest::addColumn<QPoint>("place");
    // The first image is 600 x 500 (maxima 199 and 211).
    QTest::newRow("same size: scroll position kept")
        << QSize(600, 500) << QPoint(30, 20) << QPoint(30, 20) << QPoint(-28, -18);
    QTest::newRow("larger: back home, bars kept")
        << QSize(800, 700) << QPoint(30, 20) << QPoint(30, 20) << QPoint(2, 2);
    QTest::newRow("smaller: values brought down to the new maxima")
        << QSize(450, 350) << QPoint(150, 100) << QPoint(49, 61) << QPoint(2 - 49, 2 - 61);
    QTest::newRow("fits: bars disabled, values kept")
        << QSize(300, 200) << QPoint(30, 20) << QPoint(30, 20) << QPoint(2, 2);
}

void TestForm3::newImageAndScrollPosition()
{
    QFETCH(QSize, second);
    QFETCH(QPoint, scrolled);
    QFETCH(QPoint, bars);
    QFETCH(QPoint, place);
    image::Form3 &w = *f.w;
    f.paste(filled(QSize(600, 500), qRgb(255, 0, 0)));
    w.HS->setValue(scrolled.x());
    w.VS->setValue(scrolled.y());
    QCOMPARE(f.place(), QPoint(2, 2) - scrolled);

    f.paste(filled(second, qRgb(0, 0, 255)));
    QCOMPARE(f.imageSize(), second);
    QCOMPARE(w.PicBm->point(second.width() - 1, second.height() - 1), core::MakeRgb(0, 0, 255));
    QCOMPARE(QPoint(w.HS->value(), w.VS->value()), bars);
    QCOMPARE(f.place(), place);
}

void TestForm3::wheelScrolls()
{
    image::Form3 &w = *f.w;
    f.paste(filled(QSize(1500, 1500), qRgb(5, 5, 5)));
    const QPointF over = w.PicA->geometry().center();
    // Wheel events over the image reach the window through the image box's
    // parents; they are sent to the window at its own coordinates.
    auto wheelOnWindow = [&](QPoint angle, Qt::KeyboardModifiers mods, QPointF at) {
        QWheelEvent event(at, w.mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &event);
    };

    wheelOnWindow(QPoint(0, -120), Qt::NoModifier, over); // towards the user: down
    const int down = w.VS->value();
    QVERIFY(down > 0);
    QCOMPARE(w.HS->value(), 0);
    QCOMPARE(f.place(), QPoint(2, 2 - down));

    wheelOnWindow(QPoint(0, -120), Qt::ShiftModifier, over);
    const int right = w.HS->value();
    QVERIFY(right > 0);
    QCOMPARE(w.VS->value(), down);
    QCOMPARE(f.place(), QPoint(2 - right, 2 - down));

    wheelOnWindow(QPoint(0, 240), Qt::NoModifier, over); // back up, stops at the top
    QCOMPARE(w.VS->value(), 0);
    QCOMPARE(f.place(), QPoint(2 - right, 2));

    // Outside the viewport (over the buttons) the wheel leaves the image.
    wheelOnWindow(QPoint(0, -120), Qt::NoModifier, w.Command2->geometry().center());
    QCOMPARE(w.VS->value(), 0);
}

void TestForm3::openAsksWithTitleAndFilter()
{
    f.w->CD.setFileName(QStringLiteral("left over"));
    f.dialogAnswer.reset();
    QTest::mouseClick(f.w->Command2, Qt::LeftButton);
    QCOMPARE(f.dialogRequests.size(), 1);
    const desktop::FileDialogRequest &asked = f.dialogRequests.first();
    QCOMPARE(asked.title, QStringLiteral("ビットマップを開く"));
    // The design's entry comes first, so the dialog opens on it.
    QVERIFY2(asked.filter.startsWith(QStringLiteral(
                 "画像ファイル(*.bmp，*.gif，*.jpg)|*.bmp;*.gif;*.jpg;*.BMP;*.GIF;*.JPG|")),
             qPrintable(asked.filter));
    QCOMPARE(asked.fileName, QString());
}

void TestForm3::openFilterOffersEveryFormatRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("writer"); // QImageWriter's format name
    QTest::addColumn<QString>("entry");     // the entry of its own
    QTest::newRow("png") << "a.png" << QByteArray("png") << "PNG 画像";
    QTest::newRow("PNG") << "B.PNG" << QByteArray("png") << "PNG 画像";
    QTest::newRow("webp") << "a.webp" << QByteArray("webp") << "WebP 画像";
    QTest::newRow("tif") << "a.tif" << QByteArray("tiff") << "TIFF 画像";
    QTest::newRow("TIFF") << "A.TIFF" << QByteArray("tiff") << "TIFF 画像";
    QTest::newRow("jpeg") << "a.jpeg" << QByteArray("jpeg") << "JPEG 画像";
    QTest::newRow("bmp") << "a.bmp" << QByteArray("bmp") << "BMP 画像";
    QTest::newRow("gif") << "a.gif" << QByteArray("gif") << "GIF 画像";
}

void TestForm3::openFilterOffersEveryFormatRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, writer);
    QFETCH(QString, entry);
    f.dialogAnswer.reset();
    QTest::mouseClick(f.w->Command2, Qt::LeftButton);
    QCOMPARE(f.dialogRequests.size(), 1);
    const QStringList parts = f.dialogRequests.first().filter.split(QLatin1Char('|'));
    QCOMPARE(parts.size() % 2, 0);
    auto matches = [&](const QString &description) {
        const qsizetype at = parts.indexOf(description);
        return at >= 0 && at % 2 == 0
               && QDir::match(parts[at + 1].split(QLatin1Char(';')), name);
    };
    QVERIFY2(matches(entry), qPrintable(parts.join(QLatin1Char('|'))));
    QVERIFY(matches(QStringLiteral("すべての画像")));
    QCOMPARE(parts[parts.size() - 2], QStringLiteral("すべての画像"));

    // A file the entry shows is one the window opens.
    const QImage image = blockImage(QSize(40, 30), {qRgb(0, 0, 0), qRgb(255, 128, 0)}, 8);
    const QString file = f.path(name);
    if (writer == "gif")
        QVERIFY(writeFile(file, gifData(image)));
    else
        QVERIFY(image.save(file, writer.constData()));
    f.open(file);
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.imageSize(), image.size());
}

void TestForm3::openFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("BMP") << "a.bmp" << QByteArray("BMP");
    QTest::newRow("GIF") << "a.gif" << QByteArray("GIF");
    QTest::newRow("JPEG") << "a.jpg" << QByteArray("JPEG");
    QTest::newRow("upper-case BMP") << "B.BMP" << QByteArray("BMP");
    QTest::newRow("PNG") << "a.png" << QByteArray("PNG");
}

void TestForm3::openFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QImage image = blockImage(QSize(430, 310), {qRgb(0, 0, 0), qRgb(255, 128, 0)}, 16);
    const QString file = f.path(name);
    if (format == "GIF")
        QVERIFY(writeFile(file, gifData(image)));
    else
        QVERIFY(image.save(file, format.constData()));
    f.open(file);
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.imageSize(), image.size());
    QVERIFY(f.w->HS->isEnabled());
    QVERIFY(f.w->VS->isEnabled());
    const QImage decoded(file);
    QCOMPARE(f.w->PicBm->point(8, 8), controls::fromRgb(decoded.pixel(8, 8)));
    QCOMPARE(f.w->PicBm->point(24, 8), controls::fromRgb(decoded.pixel(24, 8)));
}

void TestForm3::cancelledDialogKeepsImage()
{
    f.paste(filled(QSize(200, 100), qRgb(12, 34, 56)));
    f.dialogAnswer.reset();
    QTest::mouseClick(f.w->Command2, Qt::LeftButton);
    QCOMPARE(f.dialogRequests.size(), 1);
    QCOMPARE(f.imageSize(), QSize(200, 100));
    QCOMPARE(f.w->PicBm->point(199, 99), core::MakeRgb(12, 34, 56));
    QCOMPARE(f.messages->count(), 0);
}

void TestForm3::failedOpenTellsAndKeepsImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("reason");

    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    blockImage(QSize(64, 64), {qRgb(1, 1, 1), qRgb(9, 9, 9)}, 8).save(&bmp, "BMP");
    const QByteArray gif = gifData(filled(QSize(64, 64), qRgb(3, 3, 3)));

    // A bitmap header with a bit depth that no bitmap has.
    QByteArray badDepth = bmp.data();
    badDepth[28] = 7;

    // A PNG whose header promises 30000 x 30000 pixels: nothing is decoded.
    const QByteArray huge = pngHeaderOnly(QSize(30000, 30000));

    QTest::newRow("missing") << "missing.bmp" << QByteArray() << "ファイルが見つかりません。";
    QTest::newRow("not an image") << "notes.jpg" << QByteArray("just some text\n")
                                  << "画像ファイルではないか、読み込めない形式です。";
    QTest::newRow("BMP of no known depth") << "depth.bmp" << badDepth
                                           << "画像データが壊れているため読み込めません。";
    QTest::newRow("truncated GIF") << "cut.gif" << gif.left(20)
                                   << "画像データが壊れているため読み込めません。";
    const QString notAPicture = QStringLiteral("画像ファイルではないか、読み込めない形式です。");
    QTest::newRow("MNG that decodes to nothing")
        << "a.png"
        << QByteArray::fromBase64(
               "ik1ORw0KGgoAAAANScQAAA7EAZUrDhsAAAAZSURpbWdBVBiVY2RgaBBhYMCPWAAAAABJRU5ErkJggkhEUgAA"
               "AAwAAAAJCAIAAACJ2loDAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAAGUlEaW1nQVQYlWNkYGgQYWDAj1gAAAAA"
               "SUVORK5CYIJpY25z")
        << notAPicture;
    QTest::newRow("size-less SVG")
        << "a.svg" << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << notAPicture;
    QTest::newRow("TGA") << "a.tga"
                         << QByteArray("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\xFF\0\0", 21)
                         << notAPicture;
    // Typed into the dialog or dropped: nothing ever writes to it.
    QTest::newRow("FIFO") << "x.jpg" << QByteArray("FIFO") << notAPicture;
    QTest::newRow("too large")
        << "huge.png" << huge
        << QStringLiteral("画像が大きすぎます（30000 × 30000 ピクセル、約 3434 MB）。"
                          "開ける画像は約 2048 MB までです。");
}

void TestForm3::failedOpenTellsAndKeepsImage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = f.path(name);
    if (content == "FIFO")
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (!content.isEmpty())
        QVERIFY(writeFile(file, content));
    f.paste(filled(QSize(420, 300), qRgb(77, 88, 99)));
    f.w->HS->setValue(5);

    f.open(file);
    QCOMPARE(f.messages->count(), 1);
    const desktop::Message &shown = f.messages->messages().first();
    QCOMPARE(shown.text, QStringLiteral("「%1」を開けませんでした。\n%2")
                             .arg(QDir::toNativeSeparators(file), reason));
    QCOMPARE(shown.style, desktop::kMbWarning);
    QCOMPARE(shown.title, QStringLiteral("読み込みエラー"));
    QCOMPARE(f.imageSize(), QSize(420, 300));
    QCOMPARE(f.w->PicBm->point(419, 299), core::MakeRgb(77, 88, 99));
    QCOMPARE(f.place(), QPoint(2 - 5, 2));
}

void TestForm3::largePhotoOpens()
{
    // Beyond Qt's default limit of 128 MB for a decoded image.
    const QSize size(8660, 5773); // 50 megapixels, 200 MB decoded
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(qRgb(40, 90, 160));
    photo.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 255, 255));
    const QString file = f.path(QStringLiteral("photo.jpg"));
    QVERIFY(photo.save(file, "JPEG", 90));
    photo = QImage();

    f.open(file);
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.imageSize(), size);
    QCOMPARE(f.w->HS->maximum(), size.width() - 409 + 8);
    QCOMPARE(f.w->VS->maximum(), size.height() - 293 + 4);
    const QImage decoded(file);
    QCOMPARE(f.w->PicBm->point(100, 100), controls::fromRgb(decoded.pixel(100, 100)));
}

namespace {
// Records the area of each paint event of a widget.
struct PaintSpy : QObject
{
    QList<QRect> areas;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            areas << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};
} // namespace

void TestForm3::paintsOnlyTheVisiblePart()
{
    image::Form3 &w = *f.w;
    PaintSpy spy;
    w.PicBm->installEventFilter(&spy);
    f.paste(filled(QSize(5000, 4000), qRgb(3, 4, 5)));
    w.HS->setValue(1000);
    w.VS->setValue(700);
    w.repaint();
    QVERIFY(!spy.areas.isEmpty());
    // What the viewport's interior shows, in the image box's own coordinates.
    const QRect visible(-f.place(), w.PicA->interiorSize());
    for (const QRect &area : spy.areas)
        QVERIFY2(visible.contains(area), qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                                        .arg(area.x()).arg(area.y())
                                                        .arg(area.width()).arg(area.height())));
}

void TestForm3::pasteWithoutImageTells()
{
    f.paste(filled(QSize(50, 40), qRgb(1, 200, 3)));
    QGuiApplication::clipboard()->setText(QStringLiteral("FF8000"));
    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 1);
    const desktop::Message &shown = f.messages->messages().first();
    QCOMPARE(shown.text, QStringLiteral("クリップボードには画像データはありません。"));
    QCOMPARE(shown.style, desktop::kMbWarning);
    QCOMPARE(shown.title, QStringLiteral("貼り付けエラー"));
    QCOMPARE(f.imageSize(), QSize(50, 40));
    QCOMPARE(f.w->PicBm->point(49, 39), core::MakeRgb(1, 200, 3));
}

void TestForm3::droppedFileOpens()
{
    image::Form3 &w = *f.w;
    const QImage image = filled(QSize(500, 320), qRgb(210, 0, 90));
    const QString file = f.path(QStringLiteral("dropped.bmp"));
    QVERIFY(image.save(file, "BMP"));
    const QPoint at = w.PicA->geometry().center();

    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.bmp"))});
    QDragEnterEvent refused(at, Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(at, Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(f.imageSize(), image.size());
    QCOMPARE(w.PicBm->point(0, 0), core::MakeRgb(210, 0, 90));
    QVERIFY(w.HS->isEnabled());
    QVERIFY(w.VS->isEnabled());
}


void TestForm3::pasteOfFormatsNotTaken_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    QTest::newRow("an SVG") << "image/svg+xml"
                            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")
                            << "画像ファイルではないか、読み込めない形式です。";
    QTest::newRow("a TGA") << "image/x-tga"
                           << QByteArray("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\xFF\0\0", 21)
                           << "画像ファイルではないか、読み込めない形式です。";
    // A PNG's name on bytes that are none: the same check as a file's.
    QTest::newRow("text as PNG") << "image/png" << QByteArray("no picture here")
                                 << "画像ファイルではないか、読み込めない形式です。";
}

void TestForm3::pasteOfFormatsNotTaken()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    f.paste(filled(QSize(50, 40), qRgb(1, 200, 3)));
    auto *data = new QMimeData;
    data->setData(type, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 1);
    const desktop::Message &shown = f.messages->messages().first();
    QCOMPARE(shown.text, QStringLiteral("クリップボードの画像を読み込めませんでした。\n") + told);
    QCOMPARE(shown.title, QStringLiteral("貼り付けエラー"));
    QCOMPARE(f.imageSize(), QSize(50, 40));
    QCOMPARE(f.w->PicBm->point(49, 39), core::MakeRgb(1, 200, 3));
}

void TestForm3::pastedBytesOpenAsFilesDo()
{
    const QImage image = blockImage(QSize(430, 310), {qRgb(0, 0, 0), qRgb(255, 128, 0)}, 16);
    auto *data = new QMimeData;
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    data->setData(QStringLiteral("image/png"), png.data());
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.imageSize(), image.size());
    QCOMPARE(f.w->PicBm->point(20, 3), core::MakeRgb(255, 128, 0));

    // A few bytes that would decode to a gigabyte: asked first; declined,
    // the image stays and nothing more is said.
    static const char bytes[] = "GIF89a\x80\x3E\x80\x3E\x00\x00\x00"
                                "\x2C\x00\x00\x00\x00\x80\x3E\x80\x3E\x00\x02\x02\x4C\x01\x00\x3B";
    data = new QMimeData;
    data->setData(QStringLiteral("image/gif"), QByteArray(bytes, sizeof bytes - 1));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 1);
    QCOMPARE(f.messages->messages().first().style, desktop::kMbYesNo | desktop::kMbQuestion);
    QCOMPARE(f.imageSize(), image.size());
    QCOMPARE(f.w->PicBm->point(20, 3), core::MakeRgb(255, 128, 0));
}

void TestForm3::transparentPixelsShowAndPickAsBackground_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG") << "PNG";
    QTest::newRow("GIF") << "GIF";
    QTest::newRow("pasted") << "clipboard";
}

void TestForm3::transparentPixelsShowAndPickAsBackground()
{
    QFETCH(QString, format);
    // Left half transparent, right half opaque orange; a half-transparent
    // blue pixel in the PNG.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, qRgba(255, 128, 0, 255));
    const QString file = f.path("clear." + format.toLower());
    if (format == "PNG") {
        image.setPixel(0, 29, qRgba(0, 0, 255, 128));
        QVERIFY(image.save(file, "PNG"));
        f.open(file);
    } else if (format == "GIF") {
        // The first colour of the table (the transparent pixels') made transparent.
        QByteArray gif = gifData(image);
        gif.insert(6 + 7 + 3 * 256, QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8));
        QVERIFY(writeFile(file, gif));
        f.open(file);
    } else {
        f.paste(image);
    }
    QCOMPARE(f.messages->count(), 0);
    const QColor back = *controls::toQColor(controls::kSysWindow);
    const core::ColorValue background = controls::fromQColor(back);
    QCOMPARE(f.w->PicBm->point(3, 3), background);
    QCOMPARE(f.w->PicBm->point(30, 3), core::MakeRgb(255, 128, 0));
    if (format == "PNG") {
        const core::ColorValue blend = f.w->PicBm->point(0, 29);
        QVERIFY(blend != background && blend != core::MakeRgb(0, 0, 255));
    }
    // What shows is what is picked.
    const QImage shown = f.w->PicBm->grab().toImage();
    QCOMPARE(controls::fromRgb(shown.pixel(3, 3)), background);
    QCOMPARE(controls::fromRgb(shown.pixel(0, 29)), f.w->PicBm->point(0, 29));
    f.press(QPoint(3, 3));
    f.release(QPoint(3, 3));
    QCOMPARE(f.ui->Text1->text(), core::HexCode(core::SplitRgb(background)));
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
