#include "window/sessionbus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace {

// libdbus's own fallback before it autolaunches: the user's bus socket under
// XDG_RUNTIME_DIR, which a systemd or similar session provides.
bool userBusSocketExists()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat info;
    return stat((runtime + "/bus").constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

namespace window {

void refuseAutolaunchedSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || userBusSocketExists())
        return;
    // An address of a kind no D-Bus library serves: a connection fails at once,
    // with no launch.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace window
