#pragma once

#include "desktop/messageboxes.h"

#include <QList>

// Answers every message box at once with OK and keeps what it was asked to show.
class MessageRecorder
{
public:
    MessageRecorder();

    const QList<desktop::Message> &messages() const { return m_messages; }
    qsizetype count() const { return m_messages.size(); }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

    // Runs while a message is "open", before it is answered.
    std::function<void(const desktop::Message &)> onShow;

private:
    QList<desktop::Message> m_messages;
    desktop::MessageResponder m_responder;
};
