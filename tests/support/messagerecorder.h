#pragma once

#include "toolkit/messageboxes.h"

#include <QList>

// Answers every message box at once with OK and keeps what it was asked to show.
class MessageRecorder
{
public:
    MessageRecorder();

    const QList<toolkit::Message> &messages() const { return m_messages; }
    qsizetype count() const { return m_messages.size(); }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

    // Runs while a message is "open", before it is answered.
    std::function<void(const toolkit::Message &)> onShow;

private:
    QList<toolkit::Message> m_messages;
    toolkit::MessageResponder m_responder;
};
