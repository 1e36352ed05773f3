#!/bin/sh
# Without a reachable display the program says so in one line and exits non-zero.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
echo "$out"
[ $status -ne 0 ] || { echo "expected a non-zero exit status"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected exactly one line"; exit 1; }
printf '%s\n' "$out" | grep -q '^tintelo: cannot start' || { echo "unexpected message"; exit 1; }
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:999 "$1" 2>&1)
status=$?
echo "$out"
[ $status -ne 0 ] && printf '%s\n' "$out" | grep -q ':999 cannot be reached' || exit 1
