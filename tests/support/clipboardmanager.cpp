#include "clipboardmanager.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

struct ClipboardManager::Private
{
    xcb_connection_t *c = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_atom_t manager = 0, clipboard = 0, saveTargets = 0, targets = 0, utf8 = 0, property = 0;
    bool owning = false;

    std::thread thread;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    int handovers = 0;
    QByteArray saved;
    bool haveText = false;
    // The program's SAVE_TARGETS request while its text is being fetched.
    std::optional<xcb_selection_request_event_t> pending;

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    void notify(const xcb_selection_request_event_t &req, xcb_atom_t answer)
    {
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = req.time;
        n.requestor = req.requestor;
        n.selection = req.selection;
        n.target = req.target;
        n.property = answer;
        xcb_send_event(c, 0, req.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&n));
        xcb_flush(c);
    }

    void onRequest(const xcb_selection_request_event_t &req)
    {
        const xcb_atom_t into = req.property != XCB_ATOM_NONE ? req.property : req.target;
        if (req.selection == manager && req.target == saveTargets && !pending) {
            pending = req;
            xcb_delete_property(c, window, property);
            xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
            xcb_flush(c);
            return;
        }
        if (req.selection == clipboard && haveText) {
            if (req.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, req.requestor, into, XCB_ATOM_ATOM,
                                    32, 3, offered);
                notify(req, into);
                return;
            }
            if (req.target == utf8 || req.target == XCB_ATOM_STRING) {
                std::lock_guard lock(mutex);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, req.requestor, into, req.target, 8,
                                    uint32_t(saved.size()), saved.constData());
                notify(req, into);
                return;
            }
        }
        notify(req, XCB_ATOM_NONE);
    }

    void onNotify(const xcb_selection_notify_event_t &n)
    {
        if (!pending || n.requestor != window)
            return;
        bool ok = false;
        if (n.property != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *r = xcb_get_property_reply(
                c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 65536),
                nullptr);
            if (r && r->format == 8) {
                std::lock_guard lock(mutex);
                saved = QByteArray(static_cast<const char *>(xcb_get_property_value(r)),
                                   xcb_get_property_value_length(r));
                ++handovers;
                ok = true;
            }
            std::free(r);
        }
        notify(*pending, ok ? pending->property : xcb_atom_t(XCB_ATOM_NONE));
        pending.reset();
        if (ok) {
            haveText = true;
            xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
            xcb_flush(c);
        }
    }

    void run()
    {
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        while (!stop.load()) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
                switch (e->response_type & 0x7f) {
                case XCB_SELECTION_REQUEST:
                    onRequest(*reinterpret_cast<xcb_selection_request_event_t *>(e));
                    break;
                case XCB_SELECTION_NOTIFY:
                    onNotify(*reinterpret_cast<xcb_selection_notify_event_t *>(e));
                    break;
                default:
                    break;
                }
                std::free(e);
            }
            if (xcb_connection_has_error(c))
                return;
            poll(&fd, 1, 50);
        }
    }
};

ClipboardManager::ClipboardManager()
    : d(std::make_unique<Private>())
{
    int screenNumber = 0;
    d->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d->c))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    d->window = xcb_generate_id(d->c);
    xcb_create_window(d->c, XCB_COPY_FROM_PARENT, d->window, it.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    d->manager = d->atom("CLIPBOARD_MANAGER");
    d->clipboard = d->atom("CLIPBOARD");
    d->saveTargets = d->atom("SAVE_TARGETS");
    d->targets = d->atom("TARGETS");
    d->utf8 = d->atom("UTF8_STRING");
    d->property = d->atom("_TEST_CLIPBOARD_MANAGER");
    xcb_set_selection_owner(d->c, d->window, d->manager, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        d->c, xcb_get_selection_owner(d->c, d->manager), nullptr);
    d->owning = owner && owner->owner == d->window;
    std::free(owner);
    d->thread = std::thread([this] { d->run(); });
}

ClipboardManager::~ClipboardManager()
{
    d->stop = true;
    if (d->thread.joinable())
        d->thread.join();
    xcb_disconnect(d->c);
}

bool ClipboardManager::running() const { return d->owning; }

int ClipboardManager::handovers() const
{
    std::lock_guard lock(d->mutex);
    return d->handovers;
}

QByteArray ClipboardManager::saved() const
{
    std::lock_guard lock(d->mutex);
    return d->saved;
}
