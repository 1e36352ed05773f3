#!/bin/sh
# Builds the Debian package from a temporary copy of the tree (its files as
# they stand, the uncommitted ones too), lints it, and tries it without
# installing it: its dependencies must resolve on this machine (apt-get's
# simulation), and the program unpacked into a throw-away root must answer
# --version and show its first window under a private X server with a fresh
# home, keeping the palette in the per-user folder. The .deb, .changes and the
# debug-symbol package are left in build-deb/. Nothing is installed, and
# nothing outside build-deb/ and temporary folders is written.
#   scripts/package.sh [--no-setup]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
[ "${1:-}" = --no-setup ] || TINTELO_TARGETS=tintelo "$top/scripts/setup.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tintelo" "$work/root" "$work/home"
mkdir -m 700 "$work/runtime"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z -c -o --exclude-standard | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) |
        tar -x -C "$work/tintelo"
else
    (cd "$top" && tar --exclude=./build --exclude='./build-*' -cf - .) | tar -x -C "$work/tintelo"
fi
[ -d "$work/tintelo/debian" ] || { echo "package: no debian/ in the tree" >&2; exit 1; }

jobs=$(nproc 2>/dev/null || echo 2)
echo "== dpkg-buildpackage"
(cd "$work/tintelo" &&
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$jobs}" dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log"; echo "package: dpkg-buildpackage failed" >&2; exit 1; }
version=$(dpkg-parsechangelog -l "$work/tintelo/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$work/tintelo_${version}_$arch.deb
changes=$work/tintelo_${version}_$arch.changes
rm -rf "$top/build-deb"
mkdir -p "$top/build-deb"
cp "$work"/*.deb "$changes" "$work"/*.buildinfo "$top/build-deb/"
echo "ok build-deb/${deb##*/}"

status=0
echo "== lintian"
# Every tag shown, the pedantic and informational ones too; an error or a
# warning fails.
tags=$(lintian --fail-on error,warning --pedantic --info "$changes" 2>&1) && rc=0 || rc=$?
echo "$tags" | grep -v '^running with root privileges\|^$' || true
[ $rc -eq 0 ] && echo "ok lintian" || { echo "lintian: errors or warnings"; status=1; }

echo "== dependencies"
# What apt-get would do to install it: nothing but the package itself, once
# the set-up has installed what the program runs with.
plan=$(apt-get install -s "$deb" 2>&1) || { echo "$plan"; status=1; }
if echo "$plan" | grep '^Inst ' | grep -qv '^Inst tintelo '; then
    echo "installing it would also install:"; echo "$plan" | grep '^Inst ' | grep -v '^Inst tintelo '; status=1
else
    echo "ok its dependencies are installed"
fi

echo "== the unpacked program"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/tintelo
# --version needs no display, and loads nothing of the window part.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>"$work/version.err") && rc=0 || rc=$?
if [ $rc -eq 0 ] && [ "$out" = "tintelo ${version%-*}" ]; then
    echo "ok --version: $out"
else
    echo "--version gave status $rc: $out $(cat "$work/version.err")"; status=1
fi
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    "$top/tests/support/with-xvfb.sh" sh "$top/scripts/first-window.sh" "$program" "$work/root" ||
    status=1
[ $status -eq 0 ] && echo "package: all checks passed" || echo "package: some checks failed"
exit $status
