#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

namespace controls {

// Gives a control the object name by which the program and the tests find it,
// and the accessible name a screen reader says.
template<typename T>
T *named(T *control, const QString &objectName, const QString &accessibleName)
{
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
    return control;
}

// The object name of one member of a control array: "ColPlt(3)".
inline QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A read-out for assistive technology: the control is named, and its
// description is made by `describe` only when assistive technology asks for
// it, so a value that changes on every step of a drag costs nothing while no
// screen reader listens. Call before the control's interface is first asked
// for (where the control is built).
void setDescribed(QWidget *control, const QString &name, QAccessible::Role role,
                  std::function<QString()> describe);

// Makes the program's controls answer assistive technology as the functions
// below set up. Every form calls it when it is made, before Qt first asks.
void installAccessibility();

// Keeps a control out of the accessibility tree: its parent (a form or a
// frame) no longer lists it. For a control the user never sees, or one drawn
// as part of another (a slot's selection frame).
void setAccessibleHidden(QWidget *control);

// Gives a control the selectable state, and the selected state whenever
// `selected` says so (asked only when assistive technology asks). The control
// must be a described one (setDescribed).
void setSelectable(QWidget *control, std::function<bool()> selected);
// Tells assistive technology, if any listens, that a selectable control's
// selected state may have changed.
void selectionChanged(QWidget *control);

// Names a combo box's popup list and the window that holds it, which a screen
// reader meets as controls of their own when the list opens.
// The two names differ, so that a search by name finds one.
void nameComboPopup(QComboBox *combo, const QString &listName, const QString &windowName);

// Shows a control to assistive technology as a link: the link role, and the
// press action, which does what a click on it does (open calls it). The
// control's keyboard behaviour stays its own. Call where the control is built.
void setAccessibleLink(QWidget *control, std::function<void()> open);

// Makes a drop-down list answer by its accessible name, with its current item
// as its value and its items as its list. On Linux Qt names a combo box by
// its current item, so a screen reader would not say what the list is for.
void setNamedChoice(QWidget *comboBox);

// Tells assistive technology, if any listens, that a described control's value
// changed. Costs a test of a flag otherwise; does nothing for other controls.
void descriptionChanged(QWidget *control);

} // namespace controls
