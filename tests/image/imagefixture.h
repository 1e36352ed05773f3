#pragma once

#include "main/form1fixture.h"

#include "image/form3.h"
#include "desktop/filedialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include <optional>

// A GIF file of an image with at most 256 colours, written by hand: Qt reads
// GIF but cannot write it. The LZW stream sends every pixel as its own code
// and a clear code before the table would grow, so the code width stays 9.
inline QByteArray gifData(const QImage &image)
{
    QList<QRgb> palette;
    QByteArray indexes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y) | 0xFF000000u;
            qsizetype i = palette.indexOf(rgb);
            if (i < 0) {
                Q_ASSERT(palette.size() < 256);
                i = palette.size();
                palette.append(rgb);
            }
            indexes.append(char(i));
        }
    }
    QByteArray out("GIF89a");
    auto word = [&out](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    word(image.width());
    word(image.height());
    out.append(char(0xF7)); // global table of 256 entries
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb rgb = palette.value(i, 0);
        out.append(char(qRed(rgb)));
        out.append(char(qGreen(rgb)));
        out.append(char(qBlue(rgb)));
    }
    out.append(char(0x2C));
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    out.append(char(0));
    out.append(char(8)); // minimum code size

    constexpr int kClear = 256, kEnd = 257, kWidth = 9, kRun = 250;
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += kWidth;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (i % kRun == 0)
            code(kClear);
        code(quint8(indexes[i]));
    }
    code(kEnd);
    if (count > 0)
        packed.append(char(bits & 0xFF));
    for (qsizetype i = 0; i < packed.size(); i += 255) {
        const QByteArray block = packed.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An image of flat colour blocks, so that even a JPEG keeps each block's
// middle close to its colour.
inline QImage blockImage(QSize size, const QList<QRgb> &colours, int block)
{
    QImage image(size, QImage::Format_RGB32);
    const int across = (size.width() + block - 1) / block;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colours[((y / block) * across + x / block) % colours.size()]);
    return image;
}

inline QImage filled(QSize size, QRgb rgb)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

// The main window with its image window shown, a recorder for messages and
// an answerer for the file dialog.
struct ImageWindowFixture : Form1Fixture
{
    image::Form3 *w = nullptr;
    QTemporaryDir dir;
    // The next answer of the file dialog: a path, or nothing for a cancel.
    std::optional<QString> dialogAnswer;
    QList<desktop::FileDialogRequest> dialogRequests;
    std::unique_ptr<desktop::FileDialogResponder> dialog;

    void startWindow()
    {
        start();
        dialog = std::make_unique<desktop::FileDialogResponder>(
            [this](const desktop::FileDialogRequest &request) {
                dialogRequests.append(request);
                return dialogAnswer;
            });
        QTest::mouseClick(ui->Command3, Qt::LeftButton);
        w = form->imageWindow();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void stopWindow()
    {
        dialog.reset();
        stop();
        w = nullptr;
        dialogRequests.clear();
        dialogAnswer.reset();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // "画像を開く" with the dialog answered by path.
    void open(const QString &file)
    {
        dialogAnswer = file;
        QTest::mouseClick(w->Command2, Qt::LeftButton);
    }
    // "貼り付け" of an image put on the clipboard.
    void paste(const QImage &image)
    {
        QGuiApplication::clipboard()->setImage(image);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
    }

    QSize imageSize() const { return w->PicBm->size(); }
    QPoint place() const { return w->imagePlace(); }

    // Mouse events straight to the image box at a point of its own.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent event(type, at, w->PicBm->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w->PicBm, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
};

// A part of a scroll bar (arrow, track, thumb) as the style places it.
inline QRect barPart(const QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}
