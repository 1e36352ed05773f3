#include "desktop/displayprofile.h"

#include "desktop/x11connection.h"

#include <xcb/randr.h>

namespace desktop {

namespace {

// In the protocol's units of four bytes.
constexpr uint32_t kMaxProfileWords = (16u << 20) / 4;

xcb_atom_t existingAtom(xcb_connection_t *c, const QByteArray &name)
{
    const x11::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct PropertyProfile
{
    QByteArray icc;
    QString unreadable;
};

// Bytes of 8-bit format only: a profile is a string of bytes. A property
// that is there but holds none is a profile that cannot be read, not none.
PropertyProfile bytesOf(xcb_atom_t type, uint8_t format, uint32_t bytesAfter, const void *data,
                        int length)
{
    if (type == XCB_ATOM_NONE)
        return {};
    if (bytesAfter != 0)
        return {{}, QStringLiteral("ICC プロファイルが大きすぎます (16 MB まで)。")};
    if (format != 8)
        return {{}, QStringLiteral("ICC プロファイルがバイトの列ではありません。")};
    if (length <= 0)
        return {{}, QStringLiteral("ICC プロファイルが空です。")};
    return {QByteArray(static_cast<const char *>(data), length), {}};
}

PropertyProfile rootProfile(xcb_connection_t *c, xcb_window_t root, int screen)
{
    const QByteArray name = screen == 0 ? QByteArray("_ICC_PROFILE")
                                        : "_ICC_PROFILE_" + QByteArray::number(screen);
    const xcb_atom_t atom = existingAtom(c, name);
    if (atom == XCB_ATOM_NONE)
        return {};
    const x11::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxProfileWords),
        nullptr));
    if (!reply)
        return {};
    return bytesOf(reply->type, reply->format, reply->bytes_after,
                   xcb_get_property_value(reply.get()), xcb_get_property_value_length(reply.get()));
}

PropertyProfile outputProfile(xcb_connection_t *c, xcb_randr_output_t output, xcb_atom_t atom)
{
    const x11::Reply<xcb_randr_get_output_property_reply_t> reply(
        xcb_randr_get_output_property_reply(
            c,
            xcb_randr_get_output_property(c, output, atom, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                          kMaxProfileWords, 0, 0),
            nullptr));
    if (!reply)
        return {};
    return bytesOf(reply->type, reply->format, reply->bytes_after,
                   xcb_randr_get_output_property_data(reply.get()),
                   xcb_randr_get_output_property_data_length(reply.get()));
}

// The monitors as the server lists them; none without RandR 1.5.
QList<RandrMonitor> monitors(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present)
        return {};
    const x11::Reply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
        c, xcb_randr_query_version(c, 1, 5), nullptr));
    if (!version || version->major_version < 1
        || (version->major_version == 1 && version->minor_version < 5))
        return {};
    const x11::Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr));
    if (!reply)
        return {};
    QList<RandrMonitor> list;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t *info = it.data;
        RandrMonitor monitor;
        monitor.area = QRect(info->x, info->y, info->width, info->height);
        const xcb_randr_output_t *outputs = xcb_randr_monitor_info_outputs(info);
        for (int i = 0; i < xcb_randr_monitor_info_outputs_length(info); ++i)
            monitor.outputs.append(outputs[i]);
        monitor.primary = info->primary != 0;
        list.append(monitor);
    }
    return list;
}

} // namespace

QList<RandrMonitor> randrMonitors()
{
    xcb_connection_t *c = x11::connection();
    if (!c)
        return {};
    return monitors(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root);
}

QList<RandrMonitor> xineramaOrder(const QList<RandrMonitor> &listed)
{
    QList<RandrMonitor> ordered;
    for (const RandrMonitor &monitor : listed) {
        if (monitor.primary)
            ordered.prepend(monitor);
        else
            ordered.append(monitor);
    }
    return ordered;
}

QList<DisplayProfile> displayProfiles()
{
    if (const DisplayProfileReader::Handler &standIn = DisplayProfileReader::current())
        return standIn();
    xcb_connection_t *c = x11::connection();
    if (!c)
        return {};
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    QList<DisplayProfile> profiles;
    const QList<RandrMonitor> found = xineramaOrder(monitors(c, root));
    if (found.isEmpty()) {
        const PropertyProfile root0 = rootProfile(c, root, 0);
        profiles.append({QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels),
                         root0.icc, root0.unreadable});
        return profiles;
    }
    const xcb_atom_t outputAtom = existingAtom(c, "_ICC_PROFILE");
    for (qsizetype n = 0; n < found.size(); ++n) {
        PropertyProfile set;
        for (const xcb_randr_output_t output : found[n].outputs) {
            if (outputAtom != XCB_ATOM_NONE)
                set = outputProfile(c, output, outputAtom);
            if (!set.icc.isEmpty() || !set.unreadable.isEmpty())
                break;
        }
        if (set.icc.isEmpty() && set.unreadable.isEmpty())
            set = rootProfile(c, root, int(n));
        profiles.append({found[n].area, set.icc, set.unreadable});
    }
    return profiles;
}

const DisplayProfile *displayProfileEntryAt(const QList<DisplayProfile> &profiles, QPoint device)
{
    for (const DisplayProfile &profile : profiles) {
        if (profile.area.contains(device))
            return &profile;
    }
    return nullptr;
}

QByteArray displayProfileAt(const QList<DisplayProfile> &profiles, QPoint device)
{
    const DisplayProfile *profile = displayProfileEntryAt(profiles, device);
    return profile ? profile->icc : QByteArray();
}

} // namespace desktop
