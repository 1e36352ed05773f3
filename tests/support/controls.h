#pragma once

#include <QObject>
#include <QString>

// A window's control by its object name (an array's member as "Scr(0)"). The
// windows' controls are their own; tests find them as a user would, by what
// they are called. A name no control of that type carries stops the test
// program, naming it: the test itself is then wrong.
template<typename T>
T *control(const QObject &window, const QString &name)
{
    // The window's own controls before those of the windows it owns.
    T *found = window.findChild<T *>(name, Qt::FindDirectChildrenOnly);
    if (!found)
        found = window.findChild<T *>(name);
    if (!found)
        qFatal("%s has no control named %s of the type asked for",
               qPrintable(window.objectName()), qPrintable(name));
    return found;
}

// The member index of a control array.
template<typename T>
T *control(const QObject &window, const char *name, int index)
{
    return control<T>(window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
}
