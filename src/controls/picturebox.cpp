#include "controls/picturebox.h"

#include "controls/accessible.h"
#include "desktop/freememory.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// A picture from which on its memory is handed back when it goes: the size at
// which the C library may keep the freed pages for itself.
constexpr qsizetype kLargeBytes = qsizetype(1) << 20;

} // namespace

PictureBox::PictureBox(QWidget *parent, Border border)
    : QWidget(parent)
    , m_border(border)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_backRgb = toQColor(m_backColor)->rgb();
    m_foreRgb = toQColor(m_foreColor)->rgb();
}

double PictureBox::scaleWidth() const { return interiorSize().width() * unitsPerPixel(); }
double PictureBox::scaleHeight() const { return interiorSize().height() * unitsPerPixel(); }

QSize PictureBox::interiorSize() const
{
    syncImageSize();
    return m_image.size();
}

const QImage &PictureBox::image() const
{
    syncImageSize();
    return m_image;
}

bool PictureBox::setBackColor(ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    m_backColor = value;
    m_backRgb = c->rgb();
    cls();
    descriptionChanged(this);
    return true;
}

bool PictureBox::setForeColor(ColorValue value)
{
    if (value >= 0 && value <= core::kWhite) { // the usual case, without a QColor
        m_foreColor = value;
        m_foreRgb = qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
        return true;
    }
    const auto c = toQColor(value);
    if (!c)
        return false;
    m_foreColor = value;
    m_foreRgb = c->rgb();
    return true;
}

bool PictureBox::setFillColor(ColorValue value)
{
    if (!(value >= 0 && value <= core::kWhite) && !toQColor(value))
        return false;
    m_fillColor = value;
    return true;
}

void PictureBox::cls()
{
    syncImageSize();
    if (!m_picture.isNull() && m_picture.size() == m_image.size()) {
        m_image = m_picture; // shared with the picture until drawn on
    } else if (m_picture.isNull() && m_image.isDetached()) {
        m_image.fill(m_backRgb);
    } else {
        QImage next(m_image.size(), QImage::Format_RGB32);
        next.fill(m_backRgb);
        if (!m_picture.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, m_picture);
        }
        m_image = std::move(next);
    }
    m_currentX = m_currentY = 0;
    update();
}

void PictureBox::fillBox(double x1, double y1, double x2, double y2)
{
    BoxBatch(*this).fillBox(x1, y1, x2, y2);
}

PictureBox::BoxBatch::BoxBatch(PictureBox &box)
    : m_box(box)
{
    box.syncImageSize();
    QImage &image = box.m_image;
    m_width = image.width();
    m_height = image.height();
    if (m_width > 0 && m_height > 0) {
        m_bits = reinterpret_cast<QRgb *>(image.bits()); // detaches once
        m_stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    }
    m_unit = box.unitsPerPixel();
    m_perUnit = 1.0 / m_unit;
    m_left = m_width;
    m_top = m_height;
}

PictureBox::BoxBatch::~BoxBatch()
{
    if (m_left < m_right && m_top < m_bottom)
        m_box.updateInterior(QRect(m_left, m_top, m_right - m_left, m_bottom - m_top));
}

void PictureBox::print(const QString &text)
{
    syncImageSize();
    const double u = unitsPerPixel();
    const QFontMetricsF metrics(font());
    const QPointF at(m_currentX / u, m_currentY / u);
    {
        QPainter p(&m_image);
        p.setFont(font());
        p.setPen(QColor::fromRgb(m_foreRgb));
        p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    }
    updateInterior(QRectF(at, QSizeF(metrics.horizontalAdvance(text), metrics.height()))
                       .toAlignedRect()
                       .adjusted(-1, -1, 1, 1));
    m_currentX = 0;
    m_currentY += metrics.height() * u;
}

ColorValue PictureBox::point(double x, double y) const
{
    syncImageSize();
    const double u = unitsPerPixel();
    const double px = std::floor(x / u);
    const double py = std::floor(y / u);
    if (!(px >= 0 && py >= 0 && px < m_image.width() && py < m_image.height()))
        return -1;
    return fromRgb(m_image.pixel(int(px), int(py)));
}

bool PictureBox::setPicture(QImage picture)
{
    if (!picture.isNull() && picture.hasAlphaChannel()) {
        // Drawn once over the back colour, so that what shows and what the
        // pixel read gives agree; an opaque picture needs no such copy.
        QImage flat(picture.size(), QImage::Format_RGB32);
        if (flat.isNull())
            return false;
        flat.fill(m_backRgb);
        QPainter(&flat).drawImage(0, 0, picture);
        picture = std::move(flat);
    } else if (!picture.isNull() && picture.format() != QImage::Format_RGB32) {
        QImage converted = picture.convertToFormat(QImage::Format_RGB32);
        if (converted.isNull())
            return false;
        picture = std::move(converted);
    }
    // What a large picture took goes back to the system once it is replaced.
    const bool largeBefore = m_picture.sizeInBytes() + m_image.sizeInBytes() >= kLargeBytes;
    m_picture = std::move(picture);
    if (m_autoSize && !m_picture.isNull() && m_picture.size() != m_image.size()) {
        // The drawing takes the picture at once, so that resizing makes no
        // blank drawing of the new size beside it.
        m_image = m_picture;
        setInteriorSize(m_picture.size()); // raises resized()
    }
    cls();
    if (largeBefore)
        desktop::returnFreedMemory();
    return true;
}

void PictureBox::setPointer(Qt::CursorShape shape)
{
    if (cursor().shape() != shape)
        setCursor(shape);
}

void PictureBox::setInteriorSize(QSize size)
{
    const int b = 2 * borderWidth();
    resize(size.width() + b, size.height() + b);
    reportResize();
}

void PictureBox::reportResize()
{
    // A hidden widget gets its resize event only when shown; the box reports
    // a new size at once so that its owner can fit itself to it.
    if (size() == m_reportedSize)
        return;
    m_reportedSize = size();
    syncImageSize();
    Q_EMIT resized();
}

void PictureBox::syncImageSize() const
{
    const int b = 2 * borderWidth();
    const QSize interior(std::max(0, width() - b), std::max(0, height() - b));
    if (interior != m_image.size() || m_image.isNull())
        const_cast<PictureBox *>(this)->resetImage(interior);
}

void PictureBox::resetImage(QSize size)
{
    if (size == m_image.size() && !m_image.isNull())
        return;
    // The drawing keeps what still fits; the rest shows the back colour.
    QImage next(size, QImage::Format_RGB32);
    next.fill(m_backRgb);
    if (!m_image.isNull() && !size.isEmpty()) {
        QPainter p(&next);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(next);
}

QPointF PictureBox::toScale(QPointF widgetPos) const
{
    const double b = borderWidth();
    return (widgetPos - QPointF(b, b)) * unitsPerPixel();
}

void PictureBox::updateInterior(const QRect &imageRect)
{
    const int b = borderWidth();
    update(imageRect.translated(b, b));
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    syncImageSize();
    QPainter p(this);
    const int b = borderWidth();
    const QRect exposed = event->rect().intersected(QRect(QPoint(b, b), m_image.size()));
    if (!exposed.isEmpty())
        p.drawImage(exposed.topLeft(), m_image, exposed.translated(-b, -b));
    if (b > 0) {
        // The 3D border: dark outside, black inside, as a sunken well.
        const QRect r = rect();
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const QRect in = r.adjusted(1, 1, -1, -1);
        p.setPen(palette().color(QPalette::Shadow));
        p.drawLine(in.topLeft(), in.topRight());
        p.drawLine(in.topLeft(), in.bottomLeft());
        p.setPen(palette().color(QPalette::Midlight));
        p.drawLine(in.bottomLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomRight());
    }
    if (hasFocus()) {
        // Only while it has the focus, so the unfocused box stays as drawn:
        // a dotted frame inside the border, black dashes on white ones, which
        // shows on any colour. The kept image and its pixel reads are untouched.
        const QRect frame = rect().adjusted(b, b, -b - 1, -b - 1);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(frame);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(frame);
    }
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    Q_EMIT keyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reportResize();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Qt's implicit grab sends the moves and the release to this box until the
    // release, also outside it, as the windows expect.
    m_pressed = true;
    const QPointF at = toScale(event->position());
    Q_EMIT mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toScale(event->position());
    Q_EMIT mouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = toScale(event->position());
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    if (!event->buttons())
        m_pressed = false;
    Q_EMIT mouseUp(event->button(), event->modifiers(), at.x(), at.y());
    if (click)
        Q_EMIT clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is still a press, but its release is
    // no second click: a double-click gives one Click, then its DblClick.
    mousePressEvent(event);
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

} // namespace controls
