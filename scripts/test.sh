#!/bin/sh
# Sets up, builds and runs every test headless (tests that need an X server
# start their own Xvfb), then runs the whole suite again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, and last
# builds, lints and tries the Debian package (installing nothing).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# Warnings fail the test command's builds.
"$top/scripts/setup.sh" -DTINTELO_WERROR=ON
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTINTELO_SANITIZE=ON -DTINTELO_BUILD_BENCHMARKS=OFF -DTINTELO_WERROR=ON
cmake --build "$top/build-asan"
ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

# The fuzz targets (clang's libFuzzer): each replays its seeds and kept crash
# inputs, then a fixed number of mutations from a fixed seed.
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTELO_FUZZ=ON -DTINTELO_WERROR=ON
cmake --build "$top/build-fuzz"
ctest --test-dir "$top/build-fuzz" --output-on-failure -j "$jobs"

# The Debian package from a copy of the tree, linted and tried unpacked.
"$top/scripts/package.sh" --no-setup
