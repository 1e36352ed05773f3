#include "desktop/screencapture.h"
#include "desktop/x11connection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace desktop {

namespace {

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool allBlack(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qRed(line[x]) | qGreen(line[x]) | qBlue(line[x]))
                return false;
        }
    }
    return true;
}

QList<ScreenPicture> grabScreens()
{
    if (!x11::connection())
        return {};
    QList<ScreenPicture> pictures;
    for (QScreen *screen : QGuiApplication::screens()) {
        // The root window's pixels under the screen, in device pixels.
        const QPixmap grab = screen->grabWindow(0);
        if (grab.isNull())
            return {};
        QImage picture = grab.toImage().convertToFormat(QImage::Format_RGB32);
        if (picture.isNull())
            return {};
        picture.setDevicePixelRatio(screen->devicePixelRatio());
        pictures.append({screen->geometry(), std::move(picture)});
    }
    return pictures;
}

} // namespace

bool holdsNothing(const QList<ScreenPicture> &pictures)
{
    if (pictures.isEmpty())
        return true;
    for (const ScreenPicture &screen : pictures) {
        if (screen.picture.format() != QImage::Format_RGB32
            && screen.picture.format() != QImage::Format_ARGB32)
            return false; // not ours to judge: only what captureScreens() gives
        if (!allBlack(screen.picture))
            return false;
    }
    return true;
}

QList<ScreenPicture> captureScreens()
{
    QList<ScreenPicture> pictures;
    if (const auto &capturer = ScreenCapturer::current())
        pictures = capturer();
    else
        pictures = grabScreens();
    // XWayland's root shows only the X11 windows, and under some compositors
    // nothing at all: a frozen screen of black would hide the desktop behind a
    // picture that holds nothing of it.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && holdsNothing(pictures))
        return {};
    return pictures;
}

QPoint devicePointerPosition()
{
    xcb_connection_t *c = x11::connection();
    if (!c)
        return QCursor::pos();
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr), &std::free);
    return reply ? QPoint(reply->root_x, reply->root_y) : QCursor::pos();
}

void moveDevicePointer(QPoint at)
{
    xcb_connection_t *c = x11::connection();
    if (!c) {
        QCursor::setPos(at);
        return;
    }
    xcb_warp_pointer(c, XCB_WINDOW_NONE, rootWindow(c), 0, 0, 0, 0, int16_t(at.x()),
                     int16_t(at.y()));
    xcb_flush(c);
}

} // namespace desktop
