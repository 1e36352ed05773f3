#!/bin/sh
# Starts the program under a private X server, opens each of its four windows
# by pressing its buttons, and saves a PNG of each into docs/. Run it after a
# change to check the look.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
mkdir -p "$top/docs"
QT_QPA_PLATFORM=xcb exec "$top/tests/support/with-xvfb.sh" sh "$top/scripts/take-screenshots.sh" "$top"
