#!/bin/sh
# Every screenshot the metainfo declares is a PNG in docs/ (the address's last
# part) whose width and height, read from its IHDR chunk, are the declared ones.
set -eu
metainfo=$1
docs=$2
status=0
count=0
# One <image> a line: width, height, then the address.
images=$(sed -n 's|.*<image[^>]* width="\([0-9]*\)" height="\([0-9]*\)"[^>]*>\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
all=$(grep -c '<image' "$metainfo") || true
while read -r width height address; do
    [ -n "$address" ] || continue
    count=$((count + 1))
    file=$docs/${address##*/}
    if [ ! -f "$file" ]; then echo "missing ${address##*/} for $address"; status=1; continue; fi
    # The signature (8 bytes), the chunk's length and type (8), then width and
    # height as big-endian 32-bit numbers.
    set -- $(od -An -tu1 -j12 -N12 "$file")
    if [ $# -ne 12 ] || [ "$1 $2 $3 $4" != "73 72 68 82" ]; then
        echo "${file##*/} is not a PNG"; status=1; continue
    fi
    w=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
    h=$(( ($9 << 24) | (${10} << 16) | (${11} << 8) | ${12} ))
    if [ "$w" -eq "$width" ] && [ "$h" -eq "$height" ]; then
        echo "ok ${file##*/} ${w}x${h}"
    else
        echo "${file##*/}: declared ${width}x${height}, the file is ${w}x${h}"; status=1
    fi
done <<END
$images
END
# An image whose sizes the pattern above did not read would go unchecked.
if [ "$count" -ne "$all" ] || [ "$count" -eq 0 ]; then
    echo "read the sizes of $count of the $all images declared"; status=1
fi
exit $status
