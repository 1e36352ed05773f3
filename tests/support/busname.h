#pragma once

// A process killed on the test's private bus still owns its names until the
// bus daemon has seen its socket close. A call sent in that window goes to
// the dead owner and comes back as "no reply", not as "no such service", so
// the next test would meet a portal that is neither there nor gone.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>
#include <QTest>

// Waits until nobody owns the name; true once it is free.
inline bool waitUntilNameIsFree(const QString &name, int timeoutMs = 10000)
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return true;
    return QTest::qWaitFor([&] { return !bus->isServiceRegistered(name).value(); }, timeoutMs);
}
