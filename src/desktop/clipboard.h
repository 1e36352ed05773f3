#pragma once

#include "desktop/standin.h"

#include <QImage>
#include <QString>

#include <functional>

class QObject;

namespace desktop::clipboard {

// The system clipboard, as the windows use it.
// Replaces everything the clipboard holds by this text alone, as plain text,
// in one step (so that no moment passes with the clipboard empty, which some
// clipboard managers answer by putting back their last entry). Returns whether
// the clipboard now holds the text; false when the platform refused it.
bool setText(const QString &text);
QString text();
bool hasImage();
// Calls done once, when another program takes the clipboard from us (at
// once if we hold it no more); context ends the wait.
void whenTaken(QObject *context, std::function<void()> done);
QImage image();

// While one lives it answers setText in place of the platform: tests use it to
// reach what the windows do when the platform refuses the text.
using SetTextResponder = StandIn<bool(const QString &text), struct ClipboardSetTextTag>;

} // namespace desktop::clipboard
