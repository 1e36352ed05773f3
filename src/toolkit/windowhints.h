#pragma once

class QWidget;

namespace toolkit {

// The title bar of a window that has a title and no buttons, for the window
// managers that draw from the Motif hints: a border and the title, and moving
// as the only function. Qt gives such a window function hints alone, which
// those managers answer with every button of their own.
void setTitleOnlyHints(QWidget *window);

// Brings a window back in front of the user, iconified or not, with a window
// manager or without one: out of the iconic state, mapped, raised and
// activated.
void restoreWindow(QWidget *window);

} // namespace toolkit
