#pragma once

#include <QByteArray>

#include <memory>

// A small clipboard manager for tests, as desktops run one: it owns the
// CLIPBOARD_MANAGER selection, and when a program that owns the clipboard asks
// it to SAVE_TARGETS (as a program does on exit), it fetches the clipboard's
// text, answers the program, and from then on serves that text as the
// clipboard's owner itself. It runs on a thread and an X connection of its own.
class ClipboardManager
{
public:
    ClipboardManager();
    ~ClipboardManager();
    ClipboardManager(const ClipboardManager &) = delete;
    ClipboardManager &operator=(const ClipboardManager &) = delete;

    // Whether it took the CLIPBOARD_MANAGER selection.
    bool running() const;
    // How many handovers it has answered, and the text of the last one.
    int handovers() const;
    QByteArray saved() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
