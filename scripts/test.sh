#!/bin/sh
# Sets up, builds and runs every test headless (tests that need an X server
# start their own Xvfb).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
