#include "messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace toolkit {

QString programName() { return QStringLiteral("Tintelo"); }

int msgBox(const QString &text, int style, const QString &title)
{
    const Message message{text, style, title.isEmpty() ? programName() : title};
    if (const auto &responder = MessageResponder::current())
        return responder(message);
    QMessageBox box(style == kMbWarning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    message.title, message.text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    return 1;
}

} // namespace toolkit
