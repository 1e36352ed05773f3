#!/bin/sh
# Sets up, builds and starts the program.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
exec "$top/build/tintelo" "$@"
