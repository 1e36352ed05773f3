#!/bin/sh
# Sets up, builds the program alone (the tests and benchmarks are the test
# command's) and starts it.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
TINTELO_TARGETS=tintelo "$top/scripts/setup.sh"
exec "$top/build/tintelo" "$@"
