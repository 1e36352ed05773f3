#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace startup {

// One connection to an X server without a window manager, watching what is
// mapped on its root and what the screen shows there: what a user would see,
// read from outside the program.
class XWatch
{
public:
    using Clock = std::chrono::steady_clock;

    explicit XWatch(const std::string &display);
    ~XWatch();
    XWatch(const XWatch &) = delete;
    XWatch &operator=(const XWatch &) = delete;

    bool ok() const;

    // Waits until a top-level window (not override-redirect, unless
    // overrideRedirect: a screen pick's cover is one) is mapped, until the
    // deadline or while stillRunning() holds; 0 when none was.
    xcb_window_t waitForMap(Clock::time_point deadline, const std::function<bool()> &stillRunning,
                            bool overrideRedirect = false);

    // The pixels of the screen where the window lies; false (and none) when it
    // is gone or unmapped.
    bool grab(xcb_window_t window, std::vector<uint8_t> *pixels);

    // Asks the window to close, as a window manager's close button does.
    void askToClose(xcb_window_t window);

    // A text property of the root window (the accessibility bus's address, say).
    std::string rootProperty(const std::string &name);

private:
    xcb_atom_t atom(const std::string &name);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

} // namespace startup
