#include "desktop/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace desktop {

QString programName() { return QStringLiteral("Tintelo"); }

int msgBox(const QString &text, int style, const QString &title)
{
    const Message message{text, style, title.isEmpty() ? programName() : title};
    if (const auto &responder = MessageResponder::current())
        return responder(message);
    const int icon = style & 0x70;
    const bool yesNo = (style & 0x0F) == kMbYesNo;
    QMessageBox box(icon == kMbWarning    ? QMessageBox::Warning
                    : icon == kMbQuestion ? QMessageBox::Question
                                          : QMessageBox::NoIcon,
                    message.title, message.text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeWindow());
    if (yesNo) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? kIdYes : kIdNo;
    }
    box.exec();
    return kIdOk;
}

} // namespace desktop
