/*
 * Reads the clipboard through one of two Offer implementations, chosen by offer() at the moment it
 * is called. Another program's content under X11 goes through XSelection, which opens its own xcb
 * connection and runs the selection protocol by hand: it asks for a target, waits for the owner's
 * event, then reads the property the owner filled, whole or in parts. The other case wraps
 * QClipboard. An XSelection holds one deadline, started when it is built, so formats() and the
 * data() calls after it share one budget of time: of 1000 ms, a format list that took 700 leaves
 * 300 for the bytes.
 */
#include "desktop/clipboardoffer.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace desktop::clipboard {

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Takes ownership of a reply that xcb allocated with malloc, so it is released with free. A null
// reply, which xcb gives on an error or a broken connection, may be wrapped too; callers test for
// it.
template<typename T>
Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

// A connection of its own to the X server, so that waiting for the owner is
// bounded by us and not by the toolkit's clipboard, which asks again and again.
class XSelection
{
public:
    explicit XSelection(QDeadlineTimer deadline)
        : m_deadline(deadline)
    {
        // xcb_connect returns an object even when it fails, so the error has to be asked for.
        // After a failure m_ok stays false and the destructor still disconnects, as xcb requires.
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        // Parts of an incremental transfer are announced only by property changes on this window;
        // without this mask the wait for the next part would run to the deadline.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK,
                          &mask);
        m_clipboard = atom("CLIPBOARD");
        m_property = atom("TINTELO_PASTE");
        m_incr = atom("INCR");
        m_ok = m_clipboard && m_property && m_incr;
    }
    ~XSelection()
    {
        // Zero when the connection failed, as no window was made then.
        if (m_window)
            xcb_destroy_window(m_c, m_window);
        xcb_disconnect(m_c);
    }
    XSelection(const XSelection &) = delete;
    XSelection &operator=(const XSelection &) = delete;

    bool ok() const { return m_ok; }
    bool timedOut() const { return m_timedOut; }

    // With onlyIfExists the server makes no new atom and answers XCB_ATOM_NONE for a name it does
    // not know; a failed request gives the same value.
    xcb_atom_t atom(const char *name, bool onlyIfExists = false)
    {
        auto r = reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, onlyIfExists, uint16_t(strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray atomName(xcb_atom_t a)
    {
        auto r = reply(xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, a), nullptr));
        return r ? QByteArray(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get()))
                 : QByteArray();
    }

    // The clipboard's content as target, or nothing (timedOut() tells why).
    // More than limit bytes are not read: *tooLarge is set, and *offered holds
    // the size announced or reached.
    std::optional<QByteArray> fetch(xcb_atom_t target, qint64 limit, bool *tooLarge,
                                    qint64 *offered)
    {
        // The owner is to write its answer into m_property on our window and then send a
        // SelectionNotify. The flush matters: waitFor sends nothing itself, so an unsent request
        // would never be answered.
        xcb_convert_selection(m_c, m_window, m_clipboard, target, m_property,
                              XCB_CURRENT_TIME);
        xcb_flush(m_c);
        xcb_selection_notify_event_t notify{};
        if (!waitFor([&](xcb_generic_event_t *e) {
                // The top bit marks an event sent by another client, as the owner's
                // SelectionNotify is; it is masked off to leave the event's type.
                if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
                    return false;
                // Copied, because waitFor frees the event as soon as this returns.
                notify = *reinterpret_cast<xcb_selection_notify_event_t *>(e);
                return notify.requestor == m_window;
            }))
            return std::nullopt;
        if (notify.property == XCB_ATOM_NONE)
            return QByteArray(); // refused: nothing of that kind
        xcb_atom_t type = XCB_ATOM_NONE;
        qint64 length = 0;
        if (!propertySize(&type, &length))
            return QByteArray();
        // The size is checked before any byte is transferred. For an INCR property the length is
        // that of the announcement and not of the content, so it is not compared here.
        if (type != m_incr && length > limit) {
            deleteProperty();
            *offered = length;
            *tooLarge = true;
            return QByteArray();
        }
        // Reading also deletes the property, and for INCR that deletion is what tells the owner to
        // begin sending.
        QByteArray bytes = takeProperty(&type);
        if (type != m_incr)
            return bytes;
        // The transfer's first value announces a lower bound of its size.
        if (bytes.size() >= 4) {
            quint32 announced = 0;
            std::memcpy(&announced, bytes.constData(), sizeof announced);
            if (qint64(announced) > limit) {
                *offered = announced;
                *tooLarge = true;
                return QByteArray();
            }
        }
        // Sent in parts: each new value of the property is the next part,
        // an empty one the end.
        QByteArray whole;
        for (;;) {
            if (!waitFor([&](xcb_generic_event_t *e) {
                    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                        return false;
                    // Our own deletions raise PropertyNotify as well, with the state Deleted; only
                    // a new value means that a part is ready.
                    auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
                    return p->window == m_window && p->atom == m_property
                           && p->state == XCB_PROPERTY_NEW_VALUE;
                }))
                return std::nullopt;
            const QByteArray part = takeProperty(&type);
            if (part.isEmpty())
                return whole;
            // Checked before the part is added, so whole never grows past limit. With a limit of
            // 1000, 900 bytes held and a part of 200, offered becomes 1100 and the content is
            // dropped.
            if (whole.size() + part.size() > limit) {
                *offered = whole.size() + part.size();
                *tooLarge = true;
                return QByteArray();
            }
            whole += part;
        }
    }

private:
    // The property's type and length in bytes, without its value.
    bool propertySize(xcb_atom_t *type, qint64 *length)
    {
        // Asking for zero length returns no value, so bytes_after is the full size in bytes.
        auto r = reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr));
        if (!r)
            return false;
        *type = r->type;
        *length = qint64(r->bytes_after);
        return true;
    }

    void deleteProperty()
    {
        xcb_delete_property(m_c, m_window, m_property);
        xcb_flush(m_c);
    }

    // Reads and deletes the property the owner wrote.
    QByteArray takeProperty(xcb_atom_t *type)
    {
        // The length is in units of four bytes: 0x1FFFFFFF of them is 2147483644 bytes, just
        // within an int. The server deletes the property only when the read reached its end.
        auto r = reply(xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             0x1FFFFFFF),
            nullptr));
        xcb_flush(m_c);
        if (!r)
            return {};
        *type = r->type;
        const int length = xcb_get_property_value_length(r.get());
        return QByteArray(static_cast<const char *>(xcb_get_property_value(r.get())), length);
    }

    // Hands each event to match until one is accepted, and drops the others. False means that the
    // deadline passed, with m_timedOut set, or that the connection broke, with it unset; formats()
    // and data() tell the two apart by timedOut().
    template<typename Match>
    bool waitFor(Match match)
    {
        for (;;) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
                const bool found = match(e);
                std::free(e);
                if (found)
                    return true;
            }
            if (xcb_connection_has_error(m_c))
                return false;
            const qint64 left = m_deadline.remainingTime();
            if (left == 0) {
                m_timedOut = true;
                return false;
            }
            // Sleeps until the server sends something or the time is up. The result of poll is not
            // needed, since the loop looks at events, connection and deadline again either way. A
            // deadline without end has -1 left, which poll also takes as no limit.
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, int(left));
        }
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    QDeadlineTimer m_deadline;
    bool m_ok = false;
    bool m_timedOut = false;
};

// Another program's clipboard under X11.
class OtherProgramOffer final : public Offer
{
public:
    explicit OtherProgramOffer(int waitMs) : m_x(QDeadlineTimer(waitMs)) {}

    std::optional<QStringList> formats() override
    {
        if (!m_x.ok())
            return QStringList();
        bool tooLarge = false;
        qint64 offered = 0;
        // The list may take up to 1 MiB, room for 262144 atoms of four bytes. A longer one comes
        // back empty, and so counts as no formats.
        const std::optional<QByteArray> list = m_x.fetch(m_x.atom("TARGETS"), 1 << 20, &tooLarge, &offered);
        if (!list)
            return m_x.timedOut() ? std::nullopt : std::optional<QStringList>(QStringList());
        // No owner, or one that has gone, answers with no targets at all.
        const qsizetype count = list->size() / qsizetype(sizeof(xcb_atom_t));
        // Whole atoms only: a list of 10 bytes counts as 2, and the last 2 bytes are left out.
        if (count == 0)
            return QStringList();
        QList<xcb_atom_t> targets(count);
        std::memcpy(targets.data(), list->constData(), size_t(count) * sizeof(xcb_atom_t));
        QStringList names;
        for (xcb_atom_t a : targets) {
            const QByteArray name = m_x.atomName(a);
            if (!name.isEmpty())
                names << QString::fromLatin1(name);
        }
        return names;
    }

    Data data(const QString &format, qint64 limit) override
    {
        Data d;
        // The atom is only looked up: a format name the server has never seen cannot be among the
        // owner's targets, so Nothing is returned without asking the owner.
        const xcb_atom_t a = m_x.atom(format.toLatin1().constData(), true);
        if (a == XCB_ATOM_NONE)
            return d;
        bool tooLarge = false;
        const std::optional<QByteArray> bytes = m_x.fetch(a, limit, &tooLarge, &d.offered);
        if (!bytes)
            d.status = m_x.timedOut() ? Data::Status::NoAnswer : Data::Status::Nothing;
        else if (tooLarge)
            d.status = Data::Status::TooLarge;
        else if (!bytes->isEmpty())
            d = {Data::Status::Read, *bytes, 0};
        // Bytes that came back empty without being too large leave the status at Nothing, so a
        // refusal and an empty value look the same to the caller.
        return d;
    }

    QImage ownImage() override { return {}; }

private:
    XSelection m_x;
};

// The toolkit's clipboard: this program's own content, or any under a
// platform other than X11.
class ToolkitOffer final : public Offer
{
public:
    std::optional<QStringList> formats() override
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->formats() : QStringList();
    }

    // The limit is not applied here, so a caller that needs one must check the size of bytes
    // itself.
    Data data(const QString &format, qint64) override
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat(format))
            return {};
        return {Data::Status::Read, data->data(format), 0};
    }

    QImage ownImage() override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QMimeData *data = clipboard->mimeData();
        // Under Wayland this class also serves other programs' content, so ownership is checked
        // before the toolkit is let decode a picture.
        const bool foreign = QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
                             && !clipboard->ownsClipboard();
        if (foreign || !data || !data->hasImage())
            return {};
        return qvariant_cast<QImage>(data->imageData());
    }
};

} // namespace

std::unique_ptr<Offer> offer(int waitMs)
{
    if (const auto &standIn = OfferResponder::current())
        return standIn(waitMs);
    // Our own content must not take the xcb path: the answer would have to come from this
    // program's event loop, which is blocked while waitFor waits.
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && !QGuiApplication::clipboard()->ownsClipboard())
        return std::make_unique<OtherProgramOffer>(waitMs);
    return std::make_unique<ToolkitOffer>();
}

} // namespace desktop::clipboard
