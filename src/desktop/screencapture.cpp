#include "desktop/screencapture.h"
#include "desktop/displayprofile.h"
#include "desktop/x11connection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSysInfo>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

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

// A picture's memory shared with the X server, unmapped with the last QImage
// that uses it.
struct SharedMemory
{
    void *data;
    std::size_t size;
};

void unmapShared(void *info)
{
    const auto *memory = static_cast<SharedMemory *>(info);
    munmap(memory->data, memory->size);
    delete memory;
}

// Whether the server can write a picture straight into our memory: MIT-SHM
// 1.2 (segments passed as file descriptors) over a local socket. A remote
// display, or a server without it, is read over the socket instead.
bool sharesMemory(xcb_connection_t *c)
{
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr *>(&address), &length) != 0
        || address.ss_family != AF_UNIX)
        return false;
    const x11::Reply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    return version
           && (version->major_version > 1
               || (version->major_version == 1 && version->minor_version >= 2));
}

// Whether the root's pixels are laid out as QImage::Format_RGB32 is: 24 bits
// of 8-bit red, green and blue in a 32-bit word of this machine's byte order.
bool rootIsRgb32(const xcb_setup_t *setup, const xcb_screen_t *screen)
{
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (screen->root_depth != 24
        || setup->image_byte_order != (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST
                                                    : XCB_IMAGE_ORDER_MSB_FIRST))
        return false;
    bool wordPerPixel = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            wordPerPixel = f.data->bits_per_pixel == 32;
    if (!wordPerPixel)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual)
                return v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u
                       && v.data->blue_mask == 0xFFu;
        }
    }
    return false;
}

// The root's pixels of one area, written by the server into memory of ours:
// no copy through the socket and none after it. Null when it fails.
QImage sharedGrab(xcb_connection_t *c, xcb_window_t root, QRect area)
{
    const std::size_t size = std::size_t(area.width()) * std::size_t(area.height()) * 4;
    const int fd = memfd_create("tintelo-screen", MFD_CLOEXEC);
    if (fd < 0)
        return {};
    void *data = ftruncate(fd, off_t(size)) == 0
                     ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                     : MAP_FAILED;
    if (data == MAP_FAILED) {
        close(fd);
        return {};
    }
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    // The request takes the descriptor and closes it once sent.
    const xcb_void_cookie_t attached = xcb_shm_attach_fd_checked(c, segment, fd, 0);
    const xcb_shm_get_image_cookie_t asked = xcb_shm_get_image(
        c, root, int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
        uint16_t(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0);
    // The server has written the picture by its reply: the segment can go
    // from its side at once. Any error of that is ours to drop, not Qt's.
    xcb_discard_reply(c, xcb_shm_detach_checked(c, segment).sequence);
    xcb_generic_error_t *error = nullptr;
    const x11::Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(c, asked, &error));
    std::free(error);
    const x11::Reply<xcb_generic_error_t> attachError(xcb_request_check(c, attached));
    if (!reply || attachError || reply->depth != 24 || reply->size != size) {
        munmap(data, size);
        return {};
    }
    return QImage(static_cast<uchar *>(data), area.width(), area.height(), area.width() * 4,
                  QImage::Format_RGB32, &unmapShared, new SharedMemory{data, size});
}

// Every screen through shared memory; nothing when any of them cannot be.
std::optional<QList<ScreenPicture>> sharedGrabScreens(xcb_connection_t *c)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    if (!sharesMemory(c) || !rootIsRgb32(setup, screen))
        return std::nullopt;
    // A screen's device pixels: Qt keeps its top left unscaled, and the
    // monitor there gives its size as the server counts it.
    const QList<RandrMonitor> monitors = randrMonitors();
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<ScreenPicture> pictures;
    for (QScreen *qscreen : screens) {
        const QRect geometry = qscreen->geometry();
        std::optional<QRect> area;
        for (const RandrMonitor &monitor : monitors)
            if (monitor.area.topLeft() == geometry.topLeft())
                area = monitor.area;
        if (!area && screens.size() == 1 && geometry.topLeft() == QPoint(0, 0))
            area = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        if (!area || area->isEmpty())
            return std::nullopt;
        QImage picture = sharedGrab(c, screen->root, *area);
        if (picture.isNull())
            return std::nullopt;
        picture.setDevicePixelRatio(qscreen->devicePixelRatio());
        pictures.append({geometry, std::move(picture)});
    }
    return pictures;
}

QList<ScreenPicture> grabScreens()
{
    xcb_connection_t *c = x11::connection();
    if (!c)
        return {};
    if (std::optional<QList<ScreenPicture>> shared = sharedGrabScreens(c))
        return *std::move(shared);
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
