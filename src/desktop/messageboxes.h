#pragma once

#include "desktop/standin.h"

#include <QString>

class QWidget;

namespace desktop {

// Message box styles the windows use.
inline constexpr int kMbOk = 0;
inline constexpr int kMbWarning = 48; // OK with the warning icon
inline constexpr int kMbYesNo = 4;     // "はい" and "いいえ" in place of OK
inline constexpr int kMbQuestion = 32; // the question icon
// What msgBox returns for the button pressed.
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The program's name, the title of a message box that has none of its own.
QString programName();

struct Message
{
    QString text;
    int style = kMbOk;
    QString title; // as shown: the program's name when none was given
};

// Shows a modal message box and returns the button that dismissed it (kIdOk,
// or kIdYes / kIdNo for kMbYesNo, where closing it answers no). Every
// message box of the program goes through here.
int msgBox(const QString &text, int style = kMbOk, const QString &title = QString());

// Replaces the modal box for as long as the guard lives: the responder sees each
// message and answers at once, without a nested event loop. Tests use it to
// record and answer messages without a person.
using MessageResponder = StandIn<int(const Message &), struct MessageBoxTag>;

} // namespace desktop
