#!/bin/sh
# The CMake project version, the newest entry of CHANGELOG.md, of the
# metainfo's releases, of debian/changelog and the manual page's header name
# one version and one date; and the metainfo's releases are CHANGELOG.md's,
# version for version and date for date, in the same order.
#   check-versions.sh PROJECT_VERSION SOURCE_DIR
set -eu
version=$1
top=$2
status=0
same() { # what value expected
    if [ "$2" = "$3" ]; then echo "ok $1 $2"; else echo "$1 is '$2', expected '$3'"; status=1; fi
}

# "## 3.0.0 — 2026-12-20", one a line, newest first.
changelog=$(sed -n 's/^## \([0-9][0-9.]*\) — \([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\)$/\1 \2/p' "$top/CHANGELOG.md")
[ -n "$changelog" ] || { echo "CHANGELOG.md has no release heading"; exit 1; }
newest=${changelog%%
*}
date=${newest#* }
same "CHANGELOG.md's newest release" "${newest% *}" "$version"

releases=$(sed -n 's|.*<release version="\([^"]*\)" date="\([^"]*\)".*|\1 \2|p' \
    "$top/src/resources/linux/org.example.tintelo.metainfo.xml")
same "the metainfo's releases" "$(echo $releases)" "$(echo $changelog)"

th=$(sed -n 's/^\.TH TINTELO 1 \([^ ]*\) "Tintelo \([^"]*\)".*/\2 \1/p' "$top/src/resources/linux/tintelo.1")
same "the manual page's header" "$th" "$version $date"

# The Debian package's changelog, where the tree carries one (an export of
# the sources without debian/ skips this part and says so).
if [ -f "$top/debian/changelog" ]; then
    first=$(head -n 1 "$top/debian/changelog")
    same "debian/changelog's newest version" "$(echo "$first" | sed -n 's/^tintelo (\([^)]*\)) .*/\1/p')" "$version"
    stamp=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$top/debian/changelog" | head -n 1)
    same "debian/changelog's newest date" "$(date -u -d "$stamp" +%F 2>/dev/null || echo "$stamp")" "$date"
else
    echo "no debian/changelog"
    [ $status -eq 0 ] && exit 77
fi
exit $status
