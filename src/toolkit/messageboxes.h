#pragma once

#include "standin.h"

#include <QString>

class QWidget;

namespace toolkit {

// Message box styles the windows use.
inline constexpr int kMbOk = 0;
inline constexpr int kMbWarning = 48; // OK with the warning icon

// The program's name, the title of a message box that has none of its own.
QString programName();

struct Message
{
    QString text;
    int style = kMbOk;
    QString title; // as shown: the program's name when none was given
};

// Shows a modal message box and returns when it is dismissed (1 = OK). Every
// message box of the program goes through here.
int msgBox(const QString &text, int style = kMbOk, const QString &title = QString());

// Replaces the modal box for as long as the guard lives: the responder sees each
// message and answers at once, without a nested event loop. Tests use it to
// record and answer messages without a person.
using MessageResponder = StandIn<int(const Message &), struct MessageBoxTag>;

} // namespace toolkit
