#include "desktop/keepabove.h"
#include "desktop/x11connection.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace desktop {

namespace {

using x11::atom;
using x11::Reply;

// The 32-bit items of a property, empty when it is missing or of another type.
std::vector<uint32_t> property32(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *items = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

// A window manager is running and says it honours the "above" state: its check
// window names itself (so the announcement is not left over from one that has
// gone), and _NET_SUPPORTED lists the state.
bool managerSupportsAbove(xcb_connection_t *c, xcb_window_t root, xcb_atom_t above)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = property32(c, root, check, XCB_ATOM_WINDOW);
    if (fromRoot.empty())
        return false;
    const auto fromItself = property32(c, fromRoot.front(), check, XCB_ATOM_WINDOW);
    if (fromItself.empty() || fromItself.front() != fromRoot.front())
        return false;
    const auto supported = property32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), above) != supported.end();
}

} // namespace

bool keepAbove(QWidget *window, bool above)
{
    if (!window || !window->isWindow())
        return false;
    xcb_connection_t *c = x11::connection();
    if (!c)
        return false;

    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_setup_t *setup = xcb_get_setup(c);
    // Qt's own connection: the window's screen is the one its root belongs to.
    xcb_window_t root = XCB_WINDOW_NONE;
    {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
        root = tree ? tree->root : xcb_setup_roots_iterator(setup).data->root;
    }
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t aboveAtom = atom(c, "_NET_WM_STATE_ABOVE");
    if (state == XCB_ATOM_NONE || aboveAtom == XCB_ATOM_NONE
        || !managerSupportsAbove(c, root, aboveAtom))
        return false;

    // Mapped or not as the X server has it: a window about to be shown
    // (during its show event) is not mapped yet, and its state is its own.
    bool mapped = false;
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, id), nullptr));
        mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }
    if (mapped || (window->isVisible() && window->testAttribute(Qt::WA_Mapped))) {
        // A managed window's state belongs to the window manager: ask it. This
        // changes only the stacking layer; the window is neither unmapped nor
        // moved, as re-creating it with a stays-on-top flag would.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = above ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
        event.data.data32[1] = aboveAtom;
        event.data.data32[2] = 0;
        event.data.data32[3] = 1; // the request comes from a normal application
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        // Not mapped yet: the window manager reads the property when it is.
        auto states = property32(c, id, state, XCB_ATOM_ATOM);
        states.erase(std::remove(states.begin(), states.end(), aboveAtom), states.end());
        if (above)
            states.push_back(aboveAtom);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            uint32_t(states.size()), states.data());
    }
    xcb_flush(c);
    return true;
}

} // namespace desktop
