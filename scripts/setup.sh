#!/bin/sh
# Installs what is missing (Debian packages listed under scripts/packages/),
# then configures and builds into build/: everything, or only the targets
# TINTELO_TARGETS names (and what they need).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

missing=
for package in $(grep -hv '^#' "$top"/scripts/packages/*.txt); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
if [ -n "${TINTELO_TARGETS:-}" ]; then
    cmake --build "$top/build" --target $TINTELO_TARGETS
else
    cmake --build "$top/build"
fi
