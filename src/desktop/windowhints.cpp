#include "desktop/windowhints.h"
#include "desktop/x11connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

// The Motif hints' flags and bits that matter here.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;

// The frame reports of the watched windows, from Qt's own event stream: the
// windows are Qt's, so Qt has asked for their property changes already.
class FrameReports : public QAbstractNativeEventFilter
{
public:
    static FrameReports &instance()
    {
        static FrameReports *reports = [] {
            auto *r = new FrameReports; // lives as long as the application
            QCoreApplication::instance()->installNativeEventFilter(r);
            return r;
        }();
        return *reports;
    }

    void watch(QWidget *window, xcb_atom_t extents, std::function<void()> changed)
    {
        m_extents = extents;
        m_watched.insert(xcb_window_t(window->winId()), {QPointer<QWidget>(window), std::move(changed)});
    }
    void unwatch(QWidget *window) { m_watched.remove(xcb_window_t(window->winId())); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || m_watched.isEmpty())
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        const auto watched = m_watched.find(notify->window);
        if (notify->atom != m_extents || watched == m_watched.end())
            return false;
        if (!watched->window) { // a window that ended without unwatching
            m_watched.erase(watched);
            return false;
        }
        // After Qt has seen the event too, and never from inside its handling.
        QPointer<QWidget> window = watched->window;
        QMetaObject::invokeMethod(
            window.data(),
            [this, window, id = notify->window] {
                const auto still = m_watched.constFind(id);
                if (window && still != m_watched.cend() && still->window == window)
                    still->changed();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    struct Watched
    {
        QPointer<QWidget> window;
        std::function<void()> changed;
    };
    QHash<xcb_window_t, Watched> m_watched;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
};

} // namespace

void setTitleOnlyHints(QWidget *window)
{
    xcb_connection_t *c = x11::connection();
    if (!c || !window->isWindow())
        return;
    const xcb_atom_t hints = x11::atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status
    const uint32_t value[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                               kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hints, hints, 32,
                        5, value);
    xcb_flush(c);
}

void setTransientFor(QWidget *window, const QWidget *owner)
{
    xcb_connection_t *c = x11::connection();
    if (!c || !window->isWindow())
        return;
    // Qt marks only dialogs and tool windows so; a manager follows the
    // property as it changes.
    const auto id = xcb_window_t(window->winId());
    if (owner) {
        const auto ownerId = xcb_window_t(owner->window()->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &ownerId);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

void restoreWindow(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (xcb_connection_t *c = x11::connection()) {
        // An iconified window is unmapped, and Qt need not know it when the
        // window was iconified by other means than its own (or when no manager
        // runs). Mapping it asks a manager to restore it; mapping a mapped
        // window does nothing.
        xcb_map_window(c, xcb_window_t(window->winId()));
        xcb_flush(c);
    }
    window->raise();
    window->activateWindow();
}

std::optional<QMargins> reportedFrame(const QWidget *window)
{
    xcb_connection_t *c = x11::connection();
    if (!c || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const xcb_atom_t extents = x11::atom(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    const x11::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

bool watchReportedFrame(QWidget *window, std::function<void()> changed)
{
    xcb_connection_t *c = x11::connection();
    if (!c || !window->isWindow())
        return false;
    const xcb_atom_t extents = x11::atom(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return false;
    FrameReports::instance().watch(window, extents, std::move(changed));
    return true;
}

void unwatchReportedFrame(QWidget *window)
{
    if (x11::connection() && window->testAttribute(Qt::WA_WState_Created))
        FrameReports::instance().unwatch(window);
}

} // namespace desktop
