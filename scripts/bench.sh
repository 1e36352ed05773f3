#!/bin/sh
# Builds and runs every benchmark under bench/ and prints one table: each
# figure, its goal, and whether it is met. Start-up is measured under a
# private X server without a window manager, against a bare Qt window.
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
        bench_startup|bench_barewindow) continue ;;
    esac
    echo "running $name" >&2
    "$bench" $opts >"$out/$name.json"
done
echo "running bench_startup" >&2
QT_QPA_PLATFORM=xcb "$top/tests/support/with-xvfb.sh" "$top/build/bench/bench_startup" \
    "$top/build/tintelo" "$top/build/bench/bench_barewindow" \
    --benchmark_format=json >"$out/bench_startup.json"
python3 "$top/scripts/bench_report.py" "$out"/*.json
