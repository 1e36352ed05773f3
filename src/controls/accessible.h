#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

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

// Tells assistive technology, if any listens, that a described control's value
// changed. Costs a test of a flag otherwise; does nothing for other controls.
void descriptionChanged(QWidget *control);

} // namespace controls
