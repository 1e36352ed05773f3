#!/bin/sh
# Runs a command under a private Xvfb server (and openbox with --wm), then
# stops them. Each run picks its own display, so tests can run side by side.
# With --two-screens the server's one screen is twice as wide and split into
# two monitors of 1280 x 1024 side by side (RandR monitors, which Qt and the
# Xinerama extension report as two screens). --size=WxH gives the one screen
# another size (a laptop's 1366x768, say). --no-shm leaves out the MIT-SHM
# extension, as a remote display lacks it.
set -u
wm=0
screens=1
size=1280x1024
extensions=
while :; do
    case "${1:-}" in
        --wm) wm=1; shift ;;
        --two-screens) screens=2; shift ;;
        --size=*) size=${1#--size=}; shift ;;
        --no-shm) extensions="-extension MIT-SHM"; shift ;;
        *) break ;;
    esac
done
for tool in Xvfb; do
    command -v "$tool" >/dev/null 2>&1 || { echo "with-xvfb: $tool is not installed" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'kill $wm_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT INT TERM
wm_pid=
# -noreset: a server that resets when its last client leaves refuses
# connections for that moment, and the polls below come and go.
[ $screens -eq 2 ] && size=2560x1024
Xvfb -displayfd 3 -screen 0 ${size}x24 -nolisten tcp -noreset $extensions 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$tmp/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$tmp/display" ] || { echo "with-xvfb: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
if [ $screens -eq 2 ]; then
    command -v xrandr >/dev/null 2>&1 || { echo "with-xvfb: xrandr is not installed" >&2; exit 1; }
    xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null &&
        xrandr --setmonitor right 1280/338x1024/270+1280+0 none >/dev/null ||
        { echo "with-xvfb: the two monitors could not be set" >&2; exit 1; }
fi
if [ $wm -eq 1 ]; then
    command -v openbox >/dev/null 2>&1 || { echo "with-xvfb: openbox is not installed" >&2; exit 1; }
    openbox --sm-disable >"$tmp/wm.log" 2>&1 &
    wm_pid=$!
    # Wait until the window manager has claimed the screen.
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        sleep 0.1; i=$((i + 1))
        [ $i -lt 100 ] || { echo "with-xvfb: openbox did not start" >&2; cat "$tmp/wm.log" >&2; exit 1; }
    done
    # It announces itself before it handles map requests, and a window mapped
    # in between is never shown: wait until it has taken in a window of ours,
    # mapping a new one while it has not.
    shown=0
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        xev -name with-xvfb-probe -event structure >/dev/null 2>&1 &
        probe_pid=$!
        i=0
        while [ $i -lt 20 ]; do
            if xprop -name with-xvfb-probe WM_STATE 2>/dev/null | grep -q Normal; then shown=1; break; fi
            sleep 0.05; i=$((i + 1))
        done
        kill $probe_pid
        wait $probe_pid 2>/dev/null
        [ $shown -eq 1 ] && break
    done
    [ $shown -eq 1 ] || { echo "with-xvfb: openbox shows no window" >&2; cat "$tmp/wm.log" >&2; exit 1; }
fi
"$@"
