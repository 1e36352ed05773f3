#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <cstdint>
#include <memory>

// Looks at the X server from outside the program under test, on a connection of
// its own: window properties, stacking, the active window, where a window is,
// and the structure events (unmap, destroy, reparent) of windows it watches.
// Needs DISPLAY; every call asks the server afresh.
class X11Probe
{
public:
    using Window = std::uint32_t;

    X11Probe();
    ~X11Probe();
    X11Probe(const X11Probe &) = delete;
    X11Probe &operator=(const X11Probe &) = delete;

    bool connected() const;
    Window root() const;

    // The names of the atoms in an ATOM-typed property, such as _NET_WM_STATE.
    QList<QByteArray> atomNames(Window window, const char *property);
    // A WINDOW-typed property, such as _NET_CLIENT_LIST_STACKING (bottom first).
    QList<Window> windows(Window window, const char *property);
    Window activeWindow();
    // The 32-bit items of a property of any type, such as _MOTIF_WM_HINTS or
    // _NET_FRAME_EXTENTS.
    QList<std::uint32_t> items32(Window window, const char *property);
    // Sets a CARDINAL property of 32-bit items, as a window manager would.
    void setCardinals(Window window, const char *property, const QList<std::uint32_t> &items);
    // Whether the window is mapped and all its ancestors are (not iconified).
    bool viewable(Window window);
    // The window's place on the screen (its client area) and size, in pixels.
    QRect geometry(Window window);
    // Whether the window manager has taken the window in (it lists it).
    bool managed(Window window);

    // Asks the window manager to close the window as its close box does (the
    // request a taskbar sends).
    void requestClose(Window window);

    // From now on, records the window's unmap, destroy and reparent events.
    void watch(Window window);
    struct Event
    {
        int type; // XCB_UNMAP_NOTIFY, XCB_DESTROY_NOTIFY, XCB_REPARENT_NOTIFY
        Window window;
    };
    // The structure events received so far, and forgets them.
    QList<Event> takeEvents();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
