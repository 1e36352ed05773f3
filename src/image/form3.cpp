// The image window: its controls, opening and pasting an image, scrolling it,
// and picking colours from it into the main window.
#include "image/form3.h"

#include "controls/colors.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "pictures/clipboardimage.h"
#include "desktop/droppedfile.h"
#include "desktop/fonts.h"
#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "controls/picturebox.h"
#include "pictures/picturefile.h"
#include "pictures/pictureloader.h"
#include "pictures/unclippedcolours.h"
#include "controls/scrollbar.h"
#include "controls/textbox.h"
#include "controls/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace image {

using namespace controls;
using namespace desktop;
using namespace pictures;

namespace {

constexpr ColorValue kGrey = 0x808080;
// Where the image sits when not scrolled: 2 px inside the viewport's interior.
constexpr int kHome = 2;
// One wheel line scrolls as far as in Qt's scroll areas.
constexpr int kWheelLinePixels = 20;

const QString kPasteTitle = QStringLiteral("貼り付けエラー");
const QString kOpenTitle = QStringLiteral("読み込みエラー");

QString megabytes(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

// What went wrong, in the user's words.
QString reason(const PictureFile &file)
{
    switch (file.error) {
    case PictureError::None: break;
    case PictureError::NotFound: return QStringLiteral("ファイルが見つかりません。");
    case PictureError::Unreadable: return QStringLiteral("ファイルを読み取れません。");
    case PictureError::NotAPicture:
        return QStringLiteral("画像ファイルではないか、読み込めない形式です。");
    case PictureError::Damaged:
        return QStringLiteral("画像データが壊れているため読み込めません。");
    case PictureError::TooLarge:
        if (!file.size.isValid())
            return QStringLiteral("画像が大きすぎます。開ける画像は約 %1 MB までです。")
                .arg(megabytes(kMaxPictureBytes));
        return QStringLiteral("画像が大きすぎます（%1 × %2 ピクセル、約 %3 MB）。"
                              "開ける画像は約 %4 MB までです。")
            .arg(file.size.width())
            .arg(file.size.height())
            .arg(megabytes(file.bytesNeeded), megabytes(kMaxPictureBytes));
    case PictureError::OutOfMemory:
        // Bytes refused before their header was read: no size in pixels yet.
        if (!file.size.isValid())
            return QStringLiteral("メモリが足りません（画像のデータに約 %1 MB 必要ですが、"
                                  "空きは約 %2 MB です）。")
                .arg(megabytes(file.bytesNeeded), megabytes(file.bytesAvailable));
        return QStringLiteral("メモリが足りません（%1 × %2 ピクセルの画像に約 %3 MB 必要ですが、"
                              "空きは約 %4 MB です）。")
            .arg(file.size.width())
            .arg(file.size.height())
            .arg(megabytes(file.bytesNeeded), megabytes(file.bytesAvailable));
    case PictureError::Cancelled: break;
    case PictureError::NoAnswer:
        return QStringLiteral("クリップボードを持っているプログラムが %1 秒待っても応答しません。")
            .arg(kImageWaitMs / 1000);
    case PictureError::NoClipboardPicture:
        return QStringLiteral("クリップボードには画像データはありません。");
    }
    return {};
}

} // namespace

Form3::Form3(QWidget *main, image::ImagePickHost &host)
    : controls::Form(main)
    , m_host(host)
{
    // Pictures from files and the clipboard alike may be larger than Qt's
    // default limit lets through.
    allowLargePictures();
    buildControls();
    Form_Load();
}

Form3::~Form3() = default;

void Form3::buildControls()
{
    setObjectName(QStringLiteral("Form3"));
    setCaption(QStringLiteral("ビットマップ画像"));
    setTitleButtons({.controlBox = false, .minimize = false, .maximize = false});
    setBackColor(kLightGrey);
    setFont(designFont(kGothic, 9));
    setFixedSize(twipsToPixels(7635), twipsToPixels(5220));
    setAcceptDrops(true);

    PicA = named(new PictureBox(this, PictureBox::Border::Fixed3D), QStringLiteral("PicA"),
                 QStringLiteral("画像の表示枠"));
    placeTwips(PicA, 0, 0, 6135, 4455);
    PicA->setScale(PictureBox::Scale::Pixels);
    PicA->setBackColor(kGrey);

    // Children of the viewport are clipped to its interior, as a scrolled
    // image must not cover the border.
    m_interior = named(new QWidget(PicA), QStringLiteral("PicAInterior"),
                       QStringLiteral("画像の表示領域"));
    m_interior->setGeometry(QRect(QPoint(PicA->borderWidth(), PicA->borderWidth()),
                                  PicA->interiorSize()));

    PicBm = named(new PictureBox(m_interior, PictureBox::Border::None), QStringLiteral("PicBm"),
                  QStringLiteral("画像"));
    PicBm->setGeometry(twipsRect(120, 120, 2535, 1935));
    PicBm->setScale(PictureBox::Scale::Pixels);
    PicBm->setBackColor(kSysWindow);
    PicBm->setForeColor(kSysWindowText);
    PicBm->setPointer(Qt::ArrowCursor);
    PicBm->setAutoSize(true);

    auto makeBar = [this](Qt::Orientation orientation, const char *name, const QString &what) {
        auto *bar = named(new ScrollBar(orientation, this), QLatin1String(name), what);
        bar->setRange(0, 50);
        bar->setPageStep(50);
        bar->setSingleStep(1);
        return bar;
    };
    VS = makeBar(Qt::Vertical, "VS", QStringLiteral("縦スクロールバー"));
    placeTwips(VS, 6120, 0, 255, 4455);
    HS = makeBar(Qt::Horizontal, "HS", QStringLiteral("横スクロールバー"));
    placeTwips(HS, 0, 4440, 6135, 255);

    auto makeButton = [this](const char *name, const QString &caption, double left) {
        auto *button = named(new Button(caption, this), QLatin1String(name), caption);
        placeTwips(button, left, 4800, 1335, 375);
        return button;
    };
    Command2 = makeButton("Command2", QStringLiteral("画像を開く"), 960);
    Command3 = makeButton("Command3", QStringLiteral("貼り付け"), 2400);
    Command1 = makeButton("Command1", QStringLiteral("閉じる"), 4080);

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    connect(HS, &ScrollBar::changed, this, &Form3::HS_Change);
    connect(HS, &ScrollBar::scrolled, this, &Form3::HS_Change);
    connect(VS, &ScrollBar::changed, this, &Form3::VS_Change);
    connect(VS, &ScrollBar::scrolled, this, &Form3::VS_Change);
    connect(PicBm, &PictureBox::resized, this, &Form3::PicBm_Resize);
    connect(PicBm, &PictureBox::mouseDown, this, &Form3::PicBm_MouseDown);
    connect(PicBm, &PictureBox::mouseMove, this, &Form3::PicBm_MouseMove);
    connect(PicBm, &PictureBox::mouseUp, this, &Form3::PicBm_MouseUp);
}

void Form3::Form_Load()
{
    setOuterSizeTwips(6550, 5700);
    placeImage(kHome, kHome);
    VS->setMinimum(0);
    HS->setMinimum(0);
    PicSize();
    ImgDD = 0;
}

QPoint Form3::imagePlace() const { return PicBm->pos(); }

void Form3::placeImage(int left, int top) { PicBm->move(left, top); }

void Form3::PicSize()
{
    placeImage(kHome, kHome);
    // The maxima take the image's whole extent: no 16-bit cut, so that a large
    // image scrolls to its far edge.
    const int height = int(PicBm->scaleHeight());
    const int interiorHeight = int(PicA->scaleHeight());
    if (height > interiorHeight) {
        VS->setEnabled(true);
        VS->setMaximum(height - interiorHeight + 4);
    } else {
        VS->setEnabled(false);
    }
    const int width = int(PicBm->scaleWidth());
    const int outerWidth = PicA->width();
    if (width > outerWidth) {
        HS->setEnabled(true);
        HS->setMaximum(width - outerWidth + 8);
    } else {
        HS->setEnabled(false);
    }
}

void Form3::HS_Change() { placeImage(kHome - HS->value(), imagePlace().y()); }

void Form3::VS_Change() { placeImage(imagePlace().x(), kHome - VS->value()); }

void Form3::PicBm_Resize() { PicSize(); }

void Form3::Command1_Click() { hide(); }

QString Form3::openFilter()
{
    // The design's entry stays first, so the dialog opens on it; then one
    // entry for each format the loader reads, and one for all of them.
    QStringList entries{QStringLiteral("画像ファイル(*.bmp，*.gif，*.jpg)"),
                        QStringLiteral("*.bmp;*.gif;*.jpg;*.BMP;*.GIF;*.JPG")};
    QStringList all;
    for (const pictures::PictureFileType &type : pictures::pictureFileTypes()) {
        QStringList patterns;
        for (const QString &extension : type.extensions)
            patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
        entries << type.description << patterns.join(QLatin1Char(';'));
        all << patterns;
    }
    entries << QStringLiteral("すべての画像") << all.join(QLatin1Char(';'));
    return entries.join(QLatin1Char('|'));
}

void Form3::Command2_Click()
{
    CD.setFileName(QString());
    CD.setDialogTitle(QStringLiteral("ビットマップを開く"));
    CD.setFilter(openFilter());
    // A cancel keeps the image: a pasted one may exist nowhere else.
    if (!CD.showOpen(this))
        return;
    openPicture(CD.fileName());
}

pictures::Colours Form3::colourChoice() const
{
    return m_convert ? Colours::ToSrgb : Colours::AsStored;
}

void Form3::setConvertColours(bool on)
{
    if (m_convert == on)
        return;
    m_convert = on;
    if (m_colours.convertible)
        reloadPicture();
}

void Form3::reloadPicture()
{
    const bool fromFile = !m_sourcePath.isEmpty();
    if (!fromFile && m_sourceBytes.isEmpty())
        return;
    PictureFile file = fromFile ? loadPicture(m_sourcePath, this, colourChoice())
                                : loadPictureBytes(m_sourceBytes, this, colourChoice());
    if (file.error == PictureError::Cancelled)
        return;
    const QString what = fromFile ? QStringLiteral("「%1」").arg(QDir::toNativeSeparators(m_sourcePath))
                                  : QStringLiteral("貼り付けた画像");
    if (file.error != PictureError::None || !showPicture(std::move(file))) {
        msgBox(QStringLiteral("%1を読み直せないため、画像は表示中のままです。\n%2").arg(what, reason(file)),
               kMbWarning);
    }
}

bool Form3::openPicture(const QString &path)
{
    PictureFile file = loadPicture(path, this, colourChoice());
    if (file.error == PictureError::Cancelled)
        return false;
    if (file.error != PictureError::None) {
        msgBox(QStringLiteral("「%1」を開けませんでした。\n%2")
                   .arg(QDir::toNativeSeparators(path), reason(file)),
               kMbWarning, kOpenTitle);
        return false;
    }
    // The box takes the decoded image itself; a new size raises its resize.
    const QString problem = file.colours.problem;
    if (!showPicture(std::move(file))) {
        msgBox(QStringLiteral("「%1」を開けませんでした。\n%2")
                   .arg(QDir::toNativeSeparators(path), reason(file)),
               kMbWarning, kOpenTitle);
        return false;
    }
    m_sourcePath = path;
    m_sourceBytes.clear();
    if (!problem.isEmpty())
        msgBox(QStringLiteral("「%1」の色の情報 (ICC プロファイル) を使えないため、"
                              "色を sRGB として表示します。\n%2")
                   .arg(QDir::toNativeSeparators(path), problem),
               kMbWarning);
    return true;
}

void Form3::Command3_Click()
{
    QByteArray bytes;
    PictureFile file = pastePicture(this, colourChoice(), &bytes);
    if (file.error == PictureError::NoClipboardPicture) {
        msgBox(QStringLiteral("クリップボードには画像データはありません。"), kMbWarning, kPasteTitle);
        return;
    }
    if (file.error == PictureError::Cancelled)
        return;
    if (file.error != PictureError::None) {
        msgBox(QStringLiteral("クリップボードの画像を読み込めませんでした。\n%1").arg(reason(file)),
               kMbWarning, kPasteTitle);
        return;
    }
    const QString problem = file.colours.problem;
    if (!showPicture(std::move(file))) {
        msgBox(QStringLiteral("クリップボードの画像を読み込めませんでした。\n%1").arg(reason(file)),
               kMbWarning, kPasteTitle);
        return;
    }
    m_sourcePath.clear();
    m_sourceBytes = bytes;
    if (!problem.isEmpty())
        msgBox(QStringLiteral("クリップボードの画像の色の情報 (ICC プロファイル) を使えないため、"
                              "色を sRGB として表示します。\n%1")
                   .arg(problem),
               kMbWarning);
}

bool Form3::showPicture(PictureFile &&file)
{
    const QSize size = file.image.size();
    const PictureColours colours = file.colours;
    if (PicBm->setPicture(std::move(file.image))) {
        m_colours = colours;
        return true;
    }
    // Decoded, but the copy it is shown from could not be had: the picture
    // shown before stays.
    file.error = PictureError::OutOfMemory;
    file.size = size;
    file.bytesNeeded = qint64(size.width()) * size.height() * 4;
    file.bytesAvailable = availableMemoryBytes();
    return false;
}

ColorValue Form3::sampledPoint(double x, double y) const
{
    const ColorValue centre = PicBm->point(x, y);
    // Off the image the plain pick's -1 stands, whatever the square.
    if (m_sampling.size <= 1 || centre == -1)
        return centre;
    // The box's own units are pixels: its neighbours are a unit apart. The
    // pixels read are as shown, transparency already over the box's white.
    const QImage &drawn = PicBm->image();
    const QRect square = core::SampleSquare(int(std::floor(x)), int(std::floor(y)), m_sampling.size,
                                            drawn.rect());
    std::vector<core::Rgb> block;
    block.reserve(std::size_t(square.width()) * std::size_t(square.height()));
    for (int py = square.top(); py <= square.bottom(); ++py) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(py));
        for (int px = square.left(); px <= square.right(); ++px)
            block.push_back({qRed(line[px]), qGreen(line[px]), qBlue(line[px])});
    }
    const core::Rgb colour = core::SampleBlock(block, m_sampling.method);
    return core::MakeRgb(colour.R, colour.G, colour.B);
}

std::optional<core::WideColor> Form3::sampledOriginal(double x, double y, ColorValue code) const
{
    const pictures::UnclippedColours *unclipped = m_colours.unclipped.get();
    if (!unclipped || code < 0)
        return std::nullopt;
    const int px = int(std::floor(x));
    const int py = int(std::floor(y));
    const QRect square = core::SampleSquare(px, py, std::max(1, m_sampling.size), PicBm->image().rect());
    std::vector<core::Vec3> block;
    block.reserve(std::size_t(square.width()) * std::size_t(square.height()));
    for (int sy = square.top(); sy <= square.bottom(); ++sy) {
        for (int sx = square.left(); sx <= square.right(); ++sx) {
            const std::optional<core::Vec3> colour = unclipped->pixel(sx, sy);
            if (!colour)
                return std::nullopt;
            block.push_back(*colour);
        }
    }
    if (block.empty())
        return std::nullopt;
    return core::KeptOriginal(core::SampleLinearBlock(block, m_sampling.method), core::SplitRgb(code));
}

void Form3::pick(double x, double y, bool moving)
{
    // A press holds the image's own flag, a movement the main window's.
    if (!moving)
        ImgDD = 1;
    const ColorValue colour = sampledPoint(x, y);
    m_host.pickColor(colour, moving, sampledOriginal(x, y, colour));
    if (!moving)
        Q_EMIT picked();
}

void Form3::PicBm_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    pick(x, y, false);
}

void Form3::PicBm_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y)
{
    PicBm->setPointer(Qt::UpArrowCursor);
    if (ImgDD != 1)
        return;
    pick(x, y, true);
}

void Form3::PicBm_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    ImgDD = 0;
    m_host.endPick();
}

void Form3::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager: only hidden, as "閉じる" does, so the
    // image and its place are kept.
    event->accept();
    Command1_Click();
}

void Form3::wheelEvent(QWheelEvent *event)
{
    if (!PicA->geometry().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    QPoint delta = event->pixelDelta();
    if (delta.isNull()) {
        const int line = QApplication::wheelScrollLines() * kWheelLinePixels;
        delta = event->angleDelta() * line / QWheelEvent::DefaultDeltasPerStep;
    }
    // Shift turns the vertical wheel into a horizontal one.
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    if (delta.x() != 0 && HS->isEnabled())
        HS->setValue(HS->value() - delta.x());
    if (delta.y() != 0 && VS->isEnabled())
        VS->setValue(VS->value() - delta.y());
    event->accept();
}

void Form3::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form3::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form3::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: a message must not hold up the drag's
    // source while it waits for the drop to finish.
    QMetaObject::invokeMethod(this, [this, path] { openPicture(path); }, Qt::QueuedConnection);
}

} // namespace image
