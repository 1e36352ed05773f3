#include "windowhints.h"
#include "x11connection.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace toolkit {

namespace {

// The Motif hints' flags and bits that matter here.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;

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

} // namespace toolkit
