#!/bin/sh
# Open-ended fuzzing, outside the test command: builds the fuzz targets with
# clang's libFuzzer into build-fuzz/ and runs each for SECONDS (default 300)
# from its seeds and kept crash inputs, with a new random seed each time.
# A failing input is written to build-fuzz/<target>-crash-…; keep it in
# tests/fuzz/<folder>/crashes/ together with its fix, so the suite replays it.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
[ $# -gt 0 ] && shift
"$top/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTELO_FUZZ=ON
cmake --build "$top/build-fuzz"

targets=${*:-$(cd "$top/build-fuzz/tests/fuzz" && find . -maxdepth 1 -type f -perm -u+x -name 'fuzz_*' | sed 's|^\./||' | sort)}
status=0
for target in $targets; do
    folder=$(echo "$target" | sed 's/^fuzz_//')
    corpus="$top/build-fuzz/tests/fuzz/$target-open-corpus"
    mkdir -p "$corpus"
    echo "== $target: $seconds s"
    "$top/build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 \
        -artifact_prefix="$top/build-fuzz/$target-" "$corpus" \
        "$top/tests/fuzz/$folder/seeds" "$top/tests/fuzz/$folder/crashes" || status=1
done
exit $status
