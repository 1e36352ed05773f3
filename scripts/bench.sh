#!/bin/sh
# Builds and runs every benchmark under bench/ and prints one table: each
# figure, its goal, and whether it is met. Start-up is measured under private
# X servers without a window manager, against a bare Qt window with one label;
# the screen pick under one of 3840 x 2160, against its full-screen frame.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Repetitions of the benchmarks in one program alternate, so that figures set
# side by side meet the same state of the machine.
opts="--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_format=json"
for bench in "$top"/build/bench/bench_*; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    name=$(basename "$bench")
    case $name in
        bench_startup|bench_barewindow|bench_barecore|bench_screenpick_x11) continue ;;
    esac
    echo "running $name" >&2
    "$bench" $opts >"$out/$name.json"
done
# It makes its own X servers and session buses, one for each kind of session.
echo "running bench_startup" >&2
"$top/build/bench/bench_startup" "$top/build/tintelo" "$top/build/bench/bench_barewindow" "$top/build/bench/bench_barecore" \
    $opts >"$out/bench_startup.json"
# The screen pick on an X server of its own, of one 3840 x 2160 screen.
echo "running bench_screenpick_x11" >&2
QT_QPA_PLATFORM=xcb "$top/tests/support/with-xvfb.sh" --size=3840x2160 \
    "$top/build/bench/bench_screenpick_x11" $opts >"$out/bench_screenpick_x11.json"
python3 "$top/scripts/bench_report.py" "$out"/*.json
