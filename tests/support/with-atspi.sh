#!/bin/sh
# Runs a command on a private session bus with the accessibility bus up, so
# that the Qt programs it starts show their widgets over AT-SPI and can be read
# from outside. Needs an X server: run it under with-xvfb.sh.
set -u
if [ -z "${WITH_ATSPI_BUS:-}" ]; then
    for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null 2>&1 || { echo "with-atspi: $tool is not installed" >&2; exit 1; }
    done
    # Start again inside the private bus, which ends with this script.
    WITH_ATSPI_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill $launcher_pid 2>/dev/null; wait 2>/dev/null' EXIT INT TERM
# Asking the bus itself, which starts no second launcher.
i=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
    sleep 0.1; i=$((i + 1))
    [ $i -lt 100 ] || { echo "with-atspi: the accessibility bus did not start" >&2; exit 1; }
done
# Qt exposes its widgets only while assistive technology asks for them, or
# always with this.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON
"$@"
