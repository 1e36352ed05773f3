#!/bin/sh
# with-named-palette.sh PROGRAM COMMAND [ARGS...]
# Runs COMMAND with a copy of PROGRAM in a folder of its own, whose palette
# names slot 1 (the program keeps its palette beside itself); an argument
# "@PROGRAM@" stands for the copy. The folder goes afterwards.
set -u
program=$1
shift
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
cp "$program" "$dir/tintelo" || exit 1
# The window part goes with it, as it lies beside the program in the build tree.
cp "$(dirname "$program")/tintelo-window.so" "$dir/" || exit 1
# Slot 1 holds 3366CC, the others E0E0E0.
{
    printf '13395507\r\n'
    i=1
    while [ "$i" -lt 40 ]; do printf '14737632\r\n'; i=$((i + 1)); done
} >"$dir/colplt.qcp"
printf '{"format": "tintelo-slot-names", "version": 1, "slots": [{"slot": 1, "name": "brand-500"}]}\n' >"$dir/colplt.names"
n=$#
while [ "$n" -gt 0 ]; do
    arg=$1
    shift
    [ "$arg" = "@PROGRAM@" ] && arg=$dir/tintelo
    set -- "$@" "$arg"
    n=$((n - 1))
done
"$@"
