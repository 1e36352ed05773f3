#include "x11probe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
template<typename T>
struct Freed
{
    T *p;
    explicit Freed(T *reply) : p(reply) {}
    ~Freed() { std::free(p); }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
} // namespace

struct X11Probe::Private
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    QList<Event> events;

    xcb_atom_t atom(const char *name)
    {
        Freed reply(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    QList<std::uint32_t> items(xcb_window_t window, const char *property, xcb_atom_t type)
    {
        Freed reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom(property), type, 0, 4096), nullptr));
        QList<std::uint32_t> out;
        if (!reply || reply->format != 32
            || (type != XCB_GET_PROPERTY_TYPE_ANY && reply->type != type))
            return out;
        const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.p));
        const int n = xcb_get_property_value_length(reply.p) / 4;
        for (int i = 0; i < n; ++i)
            out << v[i];
        return out;
    }
    void pump()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const int type = e->response_type & 0x7f;
            if (type == XCB_UNMAP_NOTIFY)
                events << Event{type, reinterpret_cast<xcb_unmap_notify_event_t *>(e)->window};
            else if (type == XCB_DESTROY_NOTIFY)
                events << Event{type, reinterpret_cast<xcb_destroy_notify_event_t *>(e)->window};
            else if (type == XCB_REPARENT_NOTIFY)
                events << Event{type, reinterpret_cast<xcb_reparent_notify_event_t *>(e)->window};
            std::free(e);
        }
    }
};

X11Probe::X11Probe()
    : d(std::make_unique<Private>())
{
    int screen = 0;
    d->c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(d->c))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->c));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    d->root = it.data->root;
}

X11Probe::~X11Probe() { xcb_disconnect(d->c); }

bool X11Probe::connected() const { return !xcb_connection_has_error(d->c); }

X11Probe::Window X11Probe::root() const { return d->root; }

QList<QByteArray> X11Probe::atomNames(Window window, const char *property)
{
    QList<QByteArray> names;
    for (std::uint32_t a : d->items(window, property, XCB_ATOM_ATOM)) {
        Freed reply(xcb_get_atom_name_reply(d->c, xcb_get_atom_name(d->c, a), nullptr));
        if (reply)
            names << QByteArray(xcb_get_atom_name_name(reply.p),
                                xcb_get_atom_name_name_length(reply.p));
    }
    return names;
}

QList<X11Probe::Window> X11Probe::windows(Window window, const char *property)
{
    return d->items(window, property, XCB_ATOM_WINDOW);
}

X11Probe::Window X11Probe::activeWindow()
{
    const QList<Window> active = windows(d->root, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : active.first();
}

QList<std::uint32_t> X11Probe::items32(Window window, const char *property)
{
    return d->items(window, property, XCB_GET_PROPERTY_TYPE_ANY);
}

void X11Probe::setCardinals(Window window, const char *property,
                            const QList<std::uint32_t> &items)
{
    xcb_change_property(d->c, XCB_PROP_MODE_REPLACE, window, d->atom(property), XCB_ATOM_CARDINAL,
                        32, std::uint32_t(items.size()), items.constData());
    xcb_flush(d->c);
}

bool X11Probe::viewable(Window window)
{
    Freed attributes(
        xcb_get_window_attributes_reply(d->c, xcb_get_window_attributes(d->c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect X11Probe::geometry(Window window)
{
    Freed size(xcb_get_geometry_reply(d->c, xcb_get_geometry(d->c, window), nullptr));
    Freed at(xcb_translate_coordinates_reply(
        d->c, xcb_translate_coordinates(d->c, window, d->root, 0, 0), nullptr));
    if (!size || !at)
        return {};
    return QRect(at->dst_x, at->dst_y, size->width, size->height);
}

bool X11Probe::managed(Window window)
{
    return windows(d->root, "_NET_CLIENT_LIST").contains(window);
}

void X11Probe::requestClose(Window window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = d->atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // from a pager or taskbar
    xcb_send_event(d->c, 0, d->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(d->c);
}

void X11Probe::watch(Window window)
{
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(d->c, window, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that nothing that happens afterwards goes unseen.
    Freed sync(xcb_get_input_focus_reply(d->c, xcb_get_input_focus(d->c), nullptr));
}

QList<X11Probe::Event> X11Probe::takeEvents()
{
    Freed sync(xcb_get_input_focus_reply(d->c, xcb_get_input_focus(d->c), nullptr));
    d->pump();
    return std::exchange(d->events, {});
}
