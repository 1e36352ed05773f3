#!/bin/sh
# Installs the build into scratch prefixes and checks that every file of the
# desktop integration lands in its standard place, that the installed tree
# validates without a single remark, that the program is installed without a
# RUNPATH, and that it is stripped with --strip and only then (a packager's
# tools strip it themselves and keep the debug symbols). The program links
# QtCore alone; its window part is a private module in <libdir>/tintelo/,
# which the installed program finds from its own place.
set -eu
build=$1
prefix=$(mktemp -d)
plain=$(mktemp -d)
trap 'rm -rf "$prefix" "$plain"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
cmake --install "$build" --prefix "$plain" >/dev/null
status=0
id=org.example.tintelo
module=$(cd "$prefix" && find . -path '*/tintelo/tintelo-window.so' | sed 's|^\./||')
case $module in
    lib*/tintelo/tintelo-window.so) echo "ok $module" ;;
    *) echo "the window part is not in <libdir>/tintelo/: '$module'"; status=1 ;;
esac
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
for f in bin/tintelo "$module"; do
    if readelf -d "$prefix/$f" | grep -q -E 'RUNPATH|RPATH'; then echo "$f has a RUNPATH"; status=1; else echo "ok $f has no RUNPATH"; fi
    readelf -S -W "$prefix/$f" | grep -q -E '\.symtab|\.debug_' && { echo "$f is not stripped by --strip"; status=1; }
done
# The program needs no library of Qt's but QtCore.
gui=$(readelf -d "$prefix/bin/tintelo" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p' | grep -E 'Qt6|xcb|fontconfig|lcms|X11|GL' | grep -v '^libQt6Core\.so') || true
[ -z "$gui" ] && echo "ok bin/tintelo links QtCore alone" || { echo "bin/tintelo links $gui"; status=1; }
# Moved elsewhere with its tree, the installed program still finds its window
# part: without a display it reaches the part's own message.
mv "$prefix" "$prefix.moved"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix.moved/bin/tintelo" 2>&1) && rc=0 || rc=$?
mv "$prefix.moved" "$prefix"
case $rc:$said in
    1:*DISPLAY*) echo "ok the installed program loads its window part" ;;
    *) echo "the installed program did not reach its window part (status $rc): $said"; status=1 ;;
esac
exit $status
