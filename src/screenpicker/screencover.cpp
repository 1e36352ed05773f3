#include "screenpicker/screencover.h"

#include "screenpicker/loupe.h"

#include "controls/accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace screenpicker {

ScreenCover::ScreenCover(desktop::ScreenPicture screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
    , m_screen(std::move(screen))
{
    // The loupe's caption is the read-out: the code and place under the pointer.
    controls::setDescribed(this, QStringLiteral("画面から取得"), QAccessible::Window, [this] {
        return m_hasPointer ? loupeCaption(m_screen.picture, m_device,
                                           m_screen.deviceGeometry().topLeft() + m_device,
                                           &m_conversion, m_look.sampling)
                                  .replace(QLatin1Char('\n'), QLatin1Char(' '))
                            : QString();
    });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setGeometry(m_screen.geometry);
    create();
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
    // Drawn by the server from the capture's own memory, the first frame costs
    // no full paint and no screen's worth of pixels sent to the server.
    if (desktop::showAsWindowBackground(winId(), m_screen.picture)) {
        m_drawnByServer = true;
        setAttribute(Qt::WA_PaintOnScreen);
    }
}

QPaintEngine *ScreenCover::paintEngine() const
{
    return m_drawnByServer ? nullptr : QWidget::paintEngine();
}

void ScreenCover::leave(QRect loupe)
{
    if (m_drawnByServer)
        m_left += loupe;
}

bool ScreenCover::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_exposed && event->type() == QEvent::Expose && watched == windowHandle()
        && windowHandle()->isExposed()) {
        m_exposed = true;
        Q_EMIT exposed();
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenCover::setDisplayProfiles(QList<desktop::DisplayProfile> profiles)
{
    m_profiles = std::move(profiles);
    if (m_hasPointer) {
        useProfileAt(m_device);
        setPointer(m_device);
        update(m_loupe);
    }
}

void ScreenCover::useProfileAt(QPoint device)
{
    const desktop::DisplayProfile *profile = desktop::displayProfileEntryAt(
        m_profiles, m_screen.deviceGeometry().topLeft() + device);
    if (profile)
        m_conversion.setProfile(profile->icc, profile->unreadable);
    else
        m_conversion.setProfile(QByteArray());
}

core::ColorValue ScreenCover::colourAt(QPoint device)
{
    useProfileAt(device);
    return sampledColour(m_screen.picture, device, m_look.sampling, &m_conversion);
}

std::optional<core::WideColor> ScreenCover::originalAt(QPoint device, core::ColorValue code)
{
    useProfileAt(device);
    return sampledOriginal(m_screen.picture, device, m_look.sampling, &m_conversion, code);
}

core::ColorValue ScreenCover::screenColourAt(QPoint device) const
{
    return pixelColour(m_screen.picture, device);
}

void ScreenCover::releasePicture() { m_screen.picture = QImage(); }

void ScreenCover::setLook(const LoupeLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    if (!m_hasPointer)
        return;
    // Placed and painted anew in one repaint: the old loupe's place shows the
    // frozen picture in the same frame as the new loupe.
    m_hasPointer = false;
    const QRect was = m_loupe;
    leave(was);
    setPointer(m_device);
    update(was);
}

void ScreenCover::setPointer(QPoint device)
{
    useProfileAt(device);
    const QRect area = rect();
    const QRect loupe =
        placeLoupe(QPointF(device) / m_screen.ratio(), area, m_conversion.converts(), m_look);
    if (m_hasPointer && device == m_device && loupe == m_loupe)
        return;
    // Only the loupe changes on the frozen picture: repaint where it was and is.
    QRegion dirty(loupe);
    if (m_hasPointer) {
        dirty += m_loupe;
        leave(m_loupe);
    }
    m_device = device;
    m_loupe = loupe;
    m_hasPointer = true;
    update(dirty);
    controls::descriptionChanged(this);
}

void ScreenCover::clearPointer()
{
    if (!m_hasPointer)
        return;
    m_hasPointer = false;
    leave(m_loupe);
    update(m_loupe);
}

QPoint ScreenCover::toDevice(QPointF logical) const
{
    const qreal ratio = m_screen.ratio();
    const QSize size = m_screen.picture.size();
    int x = int(std::lround(logical.x() * ratio));
    int y = int(std::lround(logical.y() * ratio));
    if (ratio != 1.0) {
        // Qt rounds a scaled screen's positions to logical pixels, which would
        // skip every other device pixel: ask where the pointer really is.
        const QPoint device = desktop::devicePointerPosition() - m_screen.deviceGeometry().topLeft();
        if (std::abs(device.x() - x) <= ratio && std::abs(device.y() - y) <= ratio) {
            x = device.x();
            y = device.y();
        }
    }
    return QPoint(std::clamp(x, 0, std::max(0, size.width() - 1)),
                  std::clamp(y, 0, std::max(0, size.height() - 1)));
}

void ScreenCover::paintOverServer(const QRegion &region)
{
    const qreal ratio = m_screen.ratio();
    auto device = [ratio](QRect r) {
        return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
    };
    // The server draws the frozen picture wherever the window is exposed;
    // where the loupe was, it is asked to.
    QRegion uncovered;
    for (const QRect &r : m_left - (m_hasPointer ? QRegion(m_loupe) : QRegion()))
        uncovered += device(r);
    m_left = QRegion();
    if (!uncovered.isEmpty())
        desktop::restoreWindowBackground(winId(), uncovered);
    if (!m_hasPointer || !region.intersects(m_loupe) || m_screen.picture.isNull())
        return;
    QPoint at;
    const QImage loupe = renderLoupe(&at);
    desktop::drawOnWindow(winId(), at, loupe);
}

QImage ScreenCover::renderLoupe(QPoint *at)
{
    const qreal ratio = m_screen.ratio();
    const QRect place(QPoint(int(std::lround(m_loupe.x() * ratio)), int(std::lround(m_loupe.y() * ratio))),
                      QSize(int(std::lround(m_loupe.width() * ratio)),
                            int(std::lround(m_loupe.height() * ratio))));
    QImage loupe(place.size(), QImage::Format_RGB32);
    loupe.setDevicePixelRatio(ratio);
    {
        QPainter painter(&loupe);
        paintLoupe(painter, QRect(QPoint(0, 0), m_loupe.size()), m_screen.picture, m_device,
                   m_screen.deviceGeometry().topLeft() + m_device, &m_conversion, m_look);
    }
    *at = place.topLeft();
    return loupe;
}

void ScreenCover::present()
{
    QPoint at;
    QImage loupe;
    if (m_drawnByServer && m_hasPointer && !m_screen.picture.isNull())
        loupe = renderLoupe(&at);
    show();
    raise();
    // Behind the map request in the server's order: without a window manager
    // the window is viewable by then; otherwise the expose's paint draws it.
    if (!loupe.isNull())
        desktop::drawOnWindow(winId(), at, loupe);
}

void ScreenCover::paintEvent(QPaintEvent *event)
{
    if (m_drawnByServer) {
        paintOverServer(event->region());
        return;
    }
    QPainter painter(this);
    const qreal ratio = m_screen.ratio();
    if (m_screen.picture.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // One device pixel of the picture to one of the screen, only where exposed.
    // Each piece is a view into the picture's own memory: handing the painter
    // the whole picture with a source rectangle costs a copy of all of it.
    const QImage &picture = m_screen.picture;
    const QRect whole = picture.rect();
    for (const QRect &r : event->region()) {
        const QRect source = QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio)
                                 .toAlignedRect()
                                 .intersected(whole);
        if (source.isEmpty())
            continue;
        QImage piece(picture.constScanLine(source.y()) + source.x() * 4, source.width(),
                     source.height(), picture.bytesPerLine(), picture.format());
        piece.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(source.topLeft()) / ratio, piece);
    }
    if (m_hasPointer && event->region().intersects(m_loupe))
        paintLoupe(painter, m_loupe, m_screen.picture, m_device,
                   m_screen.deviceGeometry().topLeft() + m_device, &m_conversion, m_look);
}

void ScreenCover::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT pointerMoved(toDevice(event->position()));
}

void ScreenCover::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pointerMoved(toDevice(event->position()));
    event->accept();
}

void ScreenCover::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT pointerMoved(toDevice(event->position()));
    Q_EMIT buttonReleased(event->button());
}

void ScreenCover::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyPressed(event->key(), event->modifiers());
}

void ScreenCover::wheelEvent(QWheelEvent *event)
{
    // Some systems turn Shift with the wheel into a sideways turn.
    const QPoint delta = event->angleDelta();
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    // A fine wheel or a touchpad sends parts of a notch: they add up.
    const int total = m_wheelRest + turn;
    const int notches = total / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest = total - notches * QWheelEvent::DefaultDeltasPerStep;
    event->accept();
    if (notches != 0)
        Q_EMIT wheelTurned(notches, event->modifiers());
}

} // namespace screenpicker
