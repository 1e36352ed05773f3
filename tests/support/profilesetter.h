#pragma once

// What the tests under a real X server use to give a screen a display
// profile.

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <utility>

#include <xcb/randr.h>
#include <xcb/xcb.h>

// Sets (or, with no bytes, deletes) a display profile as a colour manager
// does: on the root window, or as an XRandR property of the first output,
// over a connection of its own.
class ProfileSetter
{
public:
    ProfileSetter()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~ProfileSetter()
    {
        for (const QByteArray &name : std::as_const(m_rootNames))
            setOnRoot(name, {});
        if (m_output)
            setOnOutput({});
        xcb_disconnect(m_c);
    }

    void setOnRoot(const QByteArray &name, const QByteArray &icc)
    {
        const xcb_atom_t property = atom(name);
        if (icc.isEmpty())
            xcb_delete_property(m_c, m_root, property);
        else
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, property, XCB_ATOM_CARDINAL, 8,
                                uint32_t(icc.size()), icc.constData());
        if (!m_rootNames.contains(name))
            m_rootNames.append(name);
        xcb_aux_sync();
    }

    // A property that is there with no bytes, or with 32-bit items.
    void setUnreadableOnRoot(const QByteArray &name, bool wordsNotBytes)
    {
        const quint32 word = 0x61637370;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom(name), XCB_ATOM_CARDINAL,
                            wordsNotBytes ? 32 : 8, wordsNotBytes ? 1 : 0, &word);
        if (!m_rootNames.contains(name))
            m_rootNames.append(name);
        xcb_aux_sync();
    }

    // False when the server has no output to set it on.
    bool setOnOutput(const QByteArray &icc)
    {
        if (!m_output) {
            xcb_randr_get_screen_resources_current_reply_t *resources =
                xcb_randr_get_screen_resources_current_reply(
                    m_c, xcb_randr_get_screen_resources_current(m_c, m_root), nullptr);
            if (!resources)
                return false;
            if (xcb_randr_get_screen_resources_current_outputs_length(resources) > 0)
                m_output = xcb_randr_get_screen_resources_current_outputs(resources)[0];
            std::free(resources);
            if (!m_output)
                return false;
        }
        const xcb_atom_t property = atom("_ICC_PROFILE");
        if (icc.isEmpty())
            xcb_randr_delete_output_property(m_c, m_output, property);
        else
            xcb_randr_change_output_property(m_c, m_output, property, XCB_ATOM_CARDINAL, 8,
                                             XCB_PROP_MODE_REPLACE, uint32_t(icc.size()),
                                             icc.constData());
        xcb_aux_sync();
        return true;
    }

private:
    xcb_atom_t atom(const QByteArray &name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }
    // Every request answered: the property is there for the next reader.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
    xcb_randr_output_t m_output = 0;
    QList<QByteArray> m_rootNames;
};
