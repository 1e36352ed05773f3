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
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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

// A picture's memory shared with the X server, which keeps it as a segment
// while the picture lives, so that it can show the picture itself.
struct SharedMemory
{
    void *data;
    std::size_t size;
    xcb_connection_t *connection;
    xcb_shm_seg_t segment;
    bool sharedPixmaps; // the server makes pixmaps of segments
};

// The pictures in shared memory, by their memory; touched from the GUI thread
// and from wherever a picture's last copy goes.
std::mutex sharedLock;
std::vector<SharedMemory *> sharedPictures;

// Unmaps a picture's memory when its last QImage goes, and lets the server
// drop its segment (a window showing it keeps what it needs).
void unmapShared(void *info)
{
    auto *memory = static_cast<SharedMemory *>(info);
    {
        const std::lock_guard<std::mutex> lock(sharedLock);
        std::erase(sharedPictures, memory);
    }
    // After the application, the connection has gone and the server has let go.
    if (qGuiApp && x11::connection() == memory->connection) {
        xcb_discard_reply(memory->connection,
                          xcb_shm_detach_checked(memory->connection, memory->segment).sequence);
        xcb_flush(memory->connection);
    }
    munmap(memory->data, memory->size);
    delete memory;
}

const SharedMemory *sharedMemoryOf(const QImage &picture)
{
    const std::lock_guard<std::mutex> lock(sharedLock);
    for (const SharedMemory *memory : sharedPictures)
        if (memory->data == picture.constBits() && memory->size == std::size_t(picture.sizeInBytes()))
            return memory;
    return nullptr;
}

// Whether the server can write a picture straight into our memory: MIT-SHM
// 1.2 (segments passed as file descriptors) over a local socket. A remote
// display, or a server without it, is read over the socket instead.
// Whether the server can show such memory as a pixmap too comes with it.
std::optional<bool> sharesMemory(xcb_connection_t *c)
{
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return std::nullopt;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr *>(&address), &length) != 0
        || address.ss_family != AF_UNIX)
        return std::nullopt;
    const x11::Reply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    if (!version
        || (version->major_version == 1 && version->minor_version < 2)
        || version->major_version < 1)
        return std::nullopt;
    return version->shared_pixmaps != 0 && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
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
QImage sharedGrab(xcb_connection_t *c, xcb_window_t root, QRect area, bool sharedPixmaps)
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
    xcb_generic_error_t *error = nullptr;
    const x11::Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(c, asked, &error));
    std::free(error);
    const x11::Reply<xcb_generic_error_t> attachError(xcb_request_check(c, attached));
    if (!reply || attachError || reply->depth != 24 || reply->size != size) {
        if (!attachError)
            xcb_discard_reply(c, xcb_shm_detach_checked(c, segment).sequence);
        munmap(data, size);
        return {};
    }
    auto *memory = new SharedMemory{data, size, c, segment, sharedPixmaps};
    {
        const std::lock_guard<std::mutex> lock(sharedLock);
        sharedPictures.push_back(memory);
    }
    return QImage(static_cast<uchar *>(data), area.width(), area.height(), area.width() * 4,
                  QImage::Format_RGB32, &unmapShared, memory);
}

// Every screen through shared memory; nothing when any of them cannot be.
std::optional<QList<ScreenPicture>> sharedGrabScreens(xcb_connection_t *c)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    const std::optional<bool> shares = sharesMemory(c);
    if (!shares || !rootIsRgb32(setup, screen))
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
        QImage picture = sharedGrab(c, screen->root, *area, *shares);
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

bool showAsWindowBackground(WId window, const QImage &picture)
{
    xcb_connection_t *c = x11::connection();
    const SharedMemory *memory = c ? sharedMemoryOf(picture) : nullptr;
    if (!memory || memory->connection != c || !memory->sharedPixmaps)
        return false;
    const auto id = xcb_window_t(window);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    const xcb_void_cookie_t made = xcb_shm_create_pixmap_checked(
        c, pixmap, id, uint16_t(picture.width()), uint16_t(picture.height()), 24,
        memory->segment, 0);
    const uint32_t background = pixmap;
    const xcb_void_cookie_t set =
        xcb_change_window_attributes_checked(c, id, XCB_CW_BACK_PIXMAP, &background);
    // The window keeps the pixmap, and the pixmap the segment, while it needs them.
    xcb_discard_reply(c, xcb_free_pixmap_checked(c, pixmap).sequence);
    const x11::Reply<xcb_generic_error_t> setError(xcb_request_check(c, set));
    const x11::Reply<xcb_generic_error_t> madeError(xcb_request_check(c, made));
    return !setError && !madeError;
}

void drawOnWindow(WId window, QPoint at, const QImage &image)
{
    xcb_connection_t *c = x11::connection();
    if (!c || image.isNull())
        return;
    const QImage pixels = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    const auto id = xcb_window_t(window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, id, 0, nullptr);
    // In bands of rows that each fit in one request.
    const std::size_t limit = std::size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    const std::size_t line = std::size_t(pixels.width()) * 4;
    const int rows = int(std::max<std::size_t>(1, limit / line));
    for (int y = 0; y < pixels.height(); y += rows) {
        const int band = std::min(rows, pixels.height() - y);
        if (pixels.bytesPerLine() == qsizetype(line)) {
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc, uint16_t(pixels.width()),
                          uint16_t(band), int16_t(at.x()), int16_t(at.y() + y), 0, 24,
                          uint32_t(line * std::size_t(band)), pixels.constScanLine(y));
        } else {
            const QImage packed = pixels.copy(0, y, pixels.width(), band);
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc, uint16_t(packed.width()),
                          uint16_t(band), int16_t(at.x()), int16_t(at.y() + y), 0, 24,
                          uint32_t(packed.sizeInBytes()), packed.constBits());
        }
    }
    xcb_free_gc(c, gc);
    xcb_flush(c);
}

void restoreWindowBackground(WId window, const QRegion &area)
{
    xcb_connection_t *c = x11::connection();
    if (!c)
        return;
    for (const QRect &r : area)
        xcb_clear_area(c, 0, xcb_window_t(window), int16_t(r.x()), int16_t(r.y()),
                       uint16_t(r.width()), uint16_t(r.height()));
    xcb_flush(c);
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
