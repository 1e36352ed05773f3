#!/bin/sh
# Run by package.sh under its X server (no window manager), with a fresh
# HOME: starts the program unpacked from the package, presses the background
# colour's "追加" and checks that the palette is then written in the per-user
# folder (the starting palette with the white background in one slot), while
# the starting palette stays as shipped and nothing is written beside the
# program or in its share folder; then ends the program with "終了".
#   first-window.sh PROGRAM ROOT
set -u
program=$1
root=$2
palette=$HOME/.local/share/Tintelo/Tintelo/colplt.qcp
starting=$root/usr/share/tintelo/colplt.qcp
[ -f "$starting" ] || { echo "no starting palette at usr/share/tintelo/colplt.qcp"; exit 1; }
shipped=$(md5sum <"$starting")
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
sleep 1 # files written from here on are newer than the stamp

"$program" &
pid=$!
window=
i=0
while [ -z "$window" ] && [ $i -lt 150 ]; do
    window=$(xdotool search --onlyvisible --name '^Tintelo ' 2>/dev/null | head -n 1)
    [ -n "$window" ] || { sleep 0.1; i=$((i + 1)); }
done
[ -n "$window" ] || { echo "the program showed no window"; kill $pid; exit 1; }
echo "ok the first window"
status=0
[ -e "$palette" ] && { echo "a per-user palette exists before any add"; status=1; }

# The background colour's 追加: 7440, 2040 twips, 735 x 255; 15 twips a pixel.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + (7440 + 367) / 15)) $((Y + (2040 + 127) / 15)) click 1
i=0
while [ ! -s "$palette" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ -s "$palette" ]; then
    # One slot changed, to white (16777215); the other 39 as shipped.
    changed=$(diff "$starting" "$palette" | grep -c '^>') || true
    if [ "$changed" = 1 ] && diff "$starting" "$palette" | grep -qx "> 16777215$(printf '\r')"; then
        echo "ok the palette is in the per-user folder, with the add"
    else
        echo "the per-user palette is not the starting one with white added:"; diff "$starting" "$palette"; status=1
    fi
else
    echo "no palette was written in the per-user folder"; status=1
fi
[ "$(md5sum <"$starting")" = "$shipped" ] || { echo "the starting palette was changed"; status=1; }
written=$(find "$root/usr/bin" "$root/usr/share/tintelo" -newer "$stamp" ! -type d)
[ -z "$written" ] || { echo "written beside the program:"; echo "$written"; status=1; }

# 終了: 7080, 3000 twips, 1095 x 375.
xdotool mousemove $((X + (7080 + 547) / 15)) $((Y + (3000 + 187) / 15)) click 1
i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 $pid 2>/dev/null; then
    echo "終了 did not end the program"; kill $pid; status=1
elif wait $pid; then
    echo "ok ended by 終了"
else
    echo "the program ended with a failure status"; status=1
fi
exit $status
