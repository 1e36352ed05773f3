#!/bin/sh
# Installs the build into scratch prefixes and checks that every file of the
# desktop integration lands in its standard place, that the installed tree
# validates without a single remark, that the program is installed without a
# RUNPATH, and that it is stripped with --strip and only then (a packager's
# tools strip it themselves and keep the debug symbols).
set -eu
build=$1
prefix=$(mktemp -d)
plain=$(mktemp -d)
trap 'rm -rf "$prefix" "$plain"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
cmake --install "$build" --prefix "$plain" >/dev/null
status=0
id=org.example.tintelo
for f in bin/tintelo \
         share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml \
         share/tintelo/colplt.qcp \
         share/man/man1/tintelo.1 \
         share/doc/tintelo/LICENSE \
         $(cat "$build/installed-icons.txt" 2>/dev/null); do
    if [ -e "$prefix/$f" ]; then echo "ok $f"; else echo "missing $f"; status=1; fi
done
# The installed entry starts the installed program, and so does its action.
grep -qx 'Exec=tintelo' "$prefix/share/applications/$id.desktop" || { echo "Exec is not tintelo"; status=1; }
grep -qx 'Exec=tintelo --pick --copy' "$prefix/share/applications/$id.desktop" ||
    { echo "no action runs tintelo --pick --copy"; status=1; }
# Zero remarks, pedantic ones included: the only line is the success line.
remarks=$(appstreamcli validate-tree --no-net --pedantic "$prefix" 2>&1) || true
# The mark before it depends on the locale ("?" where it is not UTF-8).
case $remarks in
    *"
"*) echo "validate-tree remarks:"; echo "$remarks"; status=1 ;;
    ?" Validation was successful."|"✔ Validation was successful.") echo "ok validate-tree" ;;
    *) echo "validate-tree remarks:"; echo "$remarks"; status=1 ;;
esac
# With --strip: no symbol table and no debug sections. Without: the symbol
# table is there, whatever the build type.
if readelf -S -W "$prefix/bin/tintelo" | grep -q -E '\.symtab|\.debug_'; then
    echo "bin/tintelo is not stripped by --strip"; status=1
else
    echo "ok stripped with --strip"
fi
if readelf -S -W "$plain/bin/tintelo" | grep -q '\.symtab'; then
    echo "ok not stripped without --strip"
else
    echo "bin/tintelo is stripped without --strip"; status=1
fi
if readelf -d "$prefix/bin/tintelo" | grep -q -E 'RUNPATH|RPATH'; then echo "bin/tintelo has a RUNPATH"; status=1; else echo "ok no RUNPATH"; fi
exit $status
