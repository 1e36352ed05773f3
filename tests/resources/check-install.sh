#!/bin/sh
# Installs the build into a scratch prefix and checks that every file of the
# desktop integration lands in its standard place.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for f in bin/tintelo \
         share/applications/org.example.Tintelo.desktop \
         share/metainfo/org.example.Tintelo.metainfo.xml \
         $(cat "$build/installed-icons.txt" 2>/dev/null); do
    if [ -e "$prefix/$f" ]; then echo "ok $f"; else echo "missing $f"; status=1; fi
done
# The installed entry starts the installed program.
grep -qx 'Exec=tintelo' "$prefix/share/applications/org.example.Tintelo.desktop" || status=1
exit $status
