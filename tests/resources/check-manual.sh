#!/bin/sh
# The manual page formats without a single warning, all of groff's enabled,
# and as lintian reads it (man --warnings, UTF-8, at its width and a
# terminal's), and it names every option the desktop entry's actions pass.
set -eu
page=$1
entry=$2
status=0
out=$(groff -man -ww -z -K utf8 -Tutf8 "$page" 2>&1) || status=1
[ -z "$out" ] || { echo "groff:"; echo "$out"; status=1; }
for width in 80 120; do
    out=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=$width \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || status=1
    [ -z "$out" ] || { echo "man at width $width:"; echo "$out"; status=1; }
done
for option in $(sed -n 's/^Exec=tintelo //p' "$entry" | tr ' ' '\n' | grep '^--' | sort -u); do
    # Options are written with escaped hyphens, as man pages write them.
    escaped=$(echo "$option" | sed 's/-/\\\\-/g')
    if grep -q "^\.B.* $escaped\b\|^\.B $escaped\$" "$page"; then echo "ok $option"; else echo "the page does not name $option"; status=1; fi
done
[ $status -eq 0 ] && echo "ok no warnings"
exit $status
