#include "pictures/pictureloader.h"

#include "pictures/clipboardimage.h"
#include "desktop/freememory.h"
#include "desktop/messageboxes.h"
#include "desktop/timer.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include <atomic>

namespace pictures {

namespace {

QString megabytes(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

PictureFile failure(PictureError error)
{
    PictureFile file;
    file.error = error;
    return file;
}

// Reads through to the device it wraps, counting how far the decoder got, and
// fails every read once the thread reading it is asked to stop: the decoders
// then give up at their next read.
class ProgressDevice : public QIODevice
{
public:
    explicit ProgressDevice(std::unique_ptr<QIODevice> inner)
        : m_inner(std::move(inner))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_inner->isSequential(); }
    qint64 size() const override { return m_inner->size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_inner->seek(pos); }
    // How far into the data the decoder has read, from 0 to 1.
    double done() const
    {
        const qint64 total = size();
        return total > 0 ? std::min(1.0, double(m_furthest.load()) / double(total)) : 0.0;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (QThread::currentThread()->isInterruptionRequested())
            return -1;
        const qint64 n = m_inner->read(data, maxSize);
        if (n > 0) {
            const qint64 reached = m_inner->pos();
            if (reached > m_furthest.load())
                m_furthest.store(reached);
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> m_inner;
    std::atomic<qint64> m_furthest{0};
};

// While it lives, input to every window but the progress bar waits: a second
// open, a paste or a pick during a load would run nested in it.
class InputHold : public QObject
{
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> allowed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false; // windows get their events again as widgets
        if (allowed && (widget == allowed || allowed->isAncestorOf(widget)))
            return false;
        event->ignore();
        return true;
    }
};

bool loading = false;

} // namespace

PictureFile checkedPicture(QImage image)
{
    if (image.isNull())
        return failure(PictureError::Damaged);
    PictureFile file;
    file.size = image.size();
    file.bytesNeeded = qint64(image.width()) * image.height() * 4;
    if (file.bytesNeeded > kMaxPictureBytes || image.width() > QWIDGETSIZE_MAX
        || image.height() > QWIDGETSIZE_MAX) {
        file.error = PictureError::TooLarge;
        return file;
    }
    file.image = std::move(image);
    return file;
}

PictureFile loadPictureFrom(std::unique_ptr<QIODevice> inner, QWidget *window, Colours colours)
{
    if (loading)
        return failure(PictureError::Cancelled);
    loading = true;
    struct Done
    {
        ~Done() { loading = false; }
    } done;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor
    {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;

    auto device = std::make_unique<ProgressDevice>(std::move(inner));
    const PictureHeader header = readPictureHeader(device.get(), colours);
    if (header.error != PictureError::None)
        return decodePicture(device.get(), header); // the header's failure, nothing decoded
    if (header.bytesNeeded > kAskAboveBytes) {
        QGuiApplication::restoreOverrideCursor();
        const int answer = desktop::msgBox(
            QStringLiteral("この画像は %1 × %2 ピクセルで、表示するには約 %3 MB のメモリを使います。\n"
                           "開きますか？")
                .arg(header.size.width())
                .arg(header.size.height())
                .arg(megabytes(header.bytesNeeded)),
            desktop::kMbYesNo | desktop::kMbQuestion);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (answer != desktop::kIdYes)
            return failure(PictureError::Cancelled);
    }

    PictureFile result;
    InputHold hold;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { result = decodePicture(device.get(), header, colours); }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    bool cancelled = false;
    std::unique_ptr<QProgressDialog> progress;
    // The progress shows after kProgressAfterMs, then follows the decoding
    // every 50 ms.
    desktop::Timer tick;
    auto showProgress = [&] {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(window);
            progress->setObjectName(QStringLiteral("loadProgress"));
            progress->setAccessibleName(QStringLiteral("画像の読み込み"));
            progress->setWindowTitle(desktop::programName());
            progress->setLabelText(QStringLiteral("画像を読み込んでいます…"));
            auto *cancel = new QPushButton(QStringLiteral("キャンセル"));
            cancel->setObjectName(QStringLiteral("loadCancel"));
            cancel->setAccessibleName(QStringLiteral("キャンセル"));
            progress->setCancelButton(cancel);
            auto *bar = new QProgressBar;
            bar->setObjectName(QStringLiteral("loadBar"));
            bar->setAccessibleName(QStringLiteral("読み込みの進み具合"));
            progress->setBar(bar);
            progress->setRange(0, 1000);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            progress->setWindowModality(Qt::WindowModal);
            QObject::connect(progress.get(), &QProgressDialog::canceled, &loop, [&] {
                cancelled = true;
                worker->requestInterruption();
                progress->setLabelText(QStringLiteral("読み込みを止めています…"));
            });
            hold.allowed = progress.get();
            progress->show();
            // The progress bar can be used: the busy pointer, not the wait one.
            QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
        }
        progress->setValue(int(device->done() * 1000));
    };
    QObject::connect(&tick, &desktop::Timer::tick, &loop, [&] {
        tick.setInterval(50);
        showProgress();
    });
    tick.setInterval(kProgressAfterMs);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    // The event loop also ends when the program ends.
    if (!worker->isFinished()) {
        cancelled = true;
        worker->requestInterruption();
    }
    worker->wait();
    tick.setInterval(0);
    progress.reset();
    if (cancelled)
        result = failure(PictureError::Cancelled);
    // What the decoder had taken for a picture that is not shown goes back to
    // the system.
    if (result.error != PictureError::None)
        desktop::returnFreedMemory();
    return result;
}

PictureFile loadPicture(const QString &path, QWidget *window, Colours colours)
{
    auto file = std::make_unique<QFile>();
    if (const PictureError error = openRegularFile(path, file.get()); error != PictureError::None)
        return failure(error);
    return loadPictureFrom(std::move(file), window, colours);
}

PictureFile loadPictureBytes(QByteArray bytes, QWidget *window, Colours colours)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return loadPictureFrom(std::move(buffer), window, colours);
}

PictureFile pastePicture(QWidget *window, Colours colours, QByteArray *bytes)
{
    ImageOffer offer;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        offer = imageOffer();
        QGuiApplication::restoreOverrideCursor();
    }
    using Status = ImageOffer::Status;
    switch (offer.status) {
    case Status::Bytes:
        if (bytes)
            *bytes = offer.bytes; // shared, not copied
        return loadPictureBytes(std::move(offer.bytes), window, colours);
    case Status::Image: return checkedPicture(std::move(offer.image));
    case Status::NoImage: return failure(PictureError::NoClipboardPicture);
    case Status::NotAllowed: return failure(PictureError::NotAPicture);
    case Status::NoAnswer: return failure(PictureError::NoAnswer);
    case Status::TooLarge: return failure(PictureError::TooLarge);
    case Status::OutOfMemory: {
        PictureFile file = failure(PictureError::OutOfMemory);
        file.bytesNeeded = offer.offered;
        file.bytesAvailable = offer.available;
        return file;
    }
    }
    return failure(PictureError::NoClipboardPicture);
}

} // namespace pictures
