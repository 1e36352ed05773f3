#include "xwatch.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace startup {

XWatch::XWatch(const std::string &display)
    : m_connection(xcb_connect(display.c_str(), nullptr))
{
    if (!ok())
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

XWatch::~XWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XWatch::ok() const { return m_connection && !xcb_connection_has_error(m_connection); }

xcb_window_t XWatch::waitForMap(Clock::time_point deadline, const std::function<bool()> &stillRunning,
                                bool overrideRedirect)
{
    pollfd server{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (ok() && Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            xcb_window_t mapped = 0;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if ((overrideRedirect || !map->override_redirect) && map->event == m_root)
                    mapped = map->window;
            }
            free(event);
            if (mapped)
                return mapped;
        }
        if (!stillRunning())
            return 0;
        poll(&server, 1, 2);
    }
    return 0;
}

bool XWatch::grab(xcb_window_t window, std::vector<uint8_t> *pixels)
{
    pixels->clear();
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!viewable)
        return false;
    xcb_get_geometry_reply_t *geometry
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!geometry)
        return false;
    // Without a window manager the window is a child of the root, so its place
    // is on the screen; the root's pixels are what is shown there.
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, geometry->x, geometry->y,
                      geometry->width, geometry->height, ~0u),
        nullptr);
    free(geometry);
    if (!image)
        return false;
    const uint8_t *data = xcb_get_image_data(image);
    pixels->assign(data, data + xcb_get_image_data_length(image));
    free(image);
    return true;
}

xcb_atom_t XWatch::atom(const std::string &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    xcb_atom_t a = XCB_ATOM_NONE;
    if (reply)
        a = reply->atom;
    free(reply);
    return a;
}

void XWatch::askToClose(xcb_window_t window)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
}

std::string XWatch::rootProperty(const std::string &name)
{
    const xcb_atom_t a = atom(name);
    if (a == XCB_ATOM_NONE)
        return {};
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    std::string value;
    if (reply && reply->format == 8)
        value.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
    free(reply);
    return value;
}

} // namespace startup
