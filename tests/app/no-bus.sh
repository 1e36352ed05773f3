#!/bin/sh
# Started without a session bus (a bare X session, ssh -X), the program starts
# no bus daemon of its own: once it has ended through its 終了 button, no
# process it started is left. Runs under the test's own X server; dbus-launch
# must be installed, or libdbus could not autolaunch a bus and the test would
# prove nothing.
set -u
program=$1
command -v dbus-launch >/dev/null 2>&1 ||
    { echo "dbus-launch is not installed (scripts/packages/x11-tests.txt)"; exit 1; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed"; exit 1; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# Every process started on the program's behalf inherits this mark.
mark="TINTELO_NO_BUS_TEST=$$"
env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" "$mark" \
    "$program" &
pid=$!

window=
i=0
while [ -z "$window" ] && [ $i -lt 100 ]; do
    window=$(xdotool search --onlyvisible --name '^Tintelo ' 2>/dev/null | head -n 1)
    [ -n "$window" ] || { sleep 0.1; i=$((i + 1)); }
done
[ -n "$window" ] || { echo "the program showed no window"; kill $pid; exit 1; }
sleep 0.5 # its start-up, the accessibility bridge's included, is done
# 終了: 7080, 3000 twips, 1095 x 375, 15 twips to a pixel.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + (7080 + 547) / 15)) $((Y + (3000 + 187) / 15)) click 1

i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 $pid 2>/dev/null; then
    echo "終了 did not end the program"; kill $pid; exit 1
fi
wait $pid
echo "the program ended with status $?"

sleep 0.2 # what would outlive it has had its moment to go
left=
for environ in /proc/[0-9]*/environ; do
    p=${environ#/proc/}; p=${p%/environ}
    [ "$p" = $$ ] && continue
    if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "$mark"; then
        left="$left $p"
    fi
done
if [ -n "$left" ]; then
    echo "left behind by the program:"
    for p in $left; do echo "  $p: $(tr '\0' ' ' </proc/$p/cmdline 2>/dev/null)"; done
    kill $left 2>/dev/null
    exit 1
fi
echo "nothing left behind"
