#include "messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace toolkit {

namespace {
MessageResponder::Handler &responder()
{
    static MessageResponder::Handler handler;
    return handler;
}
} // namespace

QString programName() { return QStringLiteral("Tintelo"); }

int msgBox(const QString &text, int style, const QString &title)
{
    const Message message{text, style, title.isEmpty() ? programName() : title};
    if (responder())
        return responder()(message);
    QMessageBox box(style == kMbWarning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    message.title, message.text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    return 1;
}

MessageResponder::MessageResponder(Handler handler)
    : m_previous(std::move(responder()))
{
    responder() = std::move(handler);
}

MessageResponder::~MessageResponder() { responder() = std::move(m_previous); }

} // namespace toolkit
