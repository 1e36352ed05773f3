#pragma once

class QWidget;

namespace desktop {

// The mouse capture of the program: while a widget holds it, every movement,
// press and release goes to that widget, also when the pointer is over another
// control or outside the program's windows.

// The widget that holds the capture, nullptr when none does.
QWidget *mouseCapture();

// Captures the mouse to w, taking it from whoever held it.
void setMouseCapture(QWidget *w);

// Gives the capture up, whoever holds it; nothing when none does.
void releaseMouseCapture();

} // namespace desktop
