#!/bin/sh
# Installs the build into a scratch prefix and checks that every file of the
# desktop integration lands in its standard place, that the installed tree
# validates without a single remark, and that the program is installed
# stripped and without a RUNPATH.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
id=org.example.tintelo
for f in bin/tintelo \
         share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml \
         share/tintelo/colplt.qcp \
         $(cat "$build/installed-icons.txt" 2>/dev/null); do
    if [ -e "$prefix/$f" ]; then echo "ok $f"; else echo "missing $f"; status=1; fi
done
# The installed entry starts the installed program.
grep -qx 'Exec=tintelo' "$prefix/share/applications/$id.desktop" || { echo "Exec is not tintelo"; status=1; }
# Zero remarks, pedantic ones included: the only line is the success line.
remarks=$(appstreamcli validate-tree --no-net --pedantic "$prefix" 2>&1) || true
# The mark before it depends on the locale ("?" where it is not UTF-8).
case $remarks in
    *"
"*) echo "validate-tree remarks:"; echo "$remarks"; status=1 ;;
    ?" Validation was successful."|"✔ Validation was successful.") echo "ok validate-tree" ;;
    *) echo "validate-tree remarks:"; echo "$remarks"; status=1 ;;
esac
# Stripped: no symbol table and no debug sections; no RUNPATH or RPATH.
sections=$(readelf -S -W "$prefix/bin/tintelo")
if echo "$sections" | grep -q -E '\.symtab|\.debug_'; then echo "bin/tintelo is not stripped"; status=1; else echo "ok stripped"; fi
if readelf -d "$prefix/bin/tintelo" | grep -q -E 'RUNPATH|RPATH'; then echo "bin/tintelo has a RUNPATH"; status=1; else echo "ok no RUNPATH"; fi
exit $status
