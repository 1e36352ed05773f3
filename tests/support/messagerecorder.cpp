#include "messagerecorder.h"

MessageRecorder::MessageRecorder()
    : m_responder([this](const desktop::Message &message) {
        m_messages.append(message);
        if (onShow)
            onShow(message);
        return 1;
    })
{
}

QStringList MessageRecorder::texts() const
{
    QStringList texts;
    for (const desktop::Message &m : m_messages)
        texts << m.text;
    return texts;
}
