#!/bin/sh
# Runs one libFuzzer target the same way every time: it first replays every
# seed and kept crash input, then makes a fixed number of mutations from a
# fixed seed. New inputs go to a scratch corpus that starts empty each run, so
# an earlier run cannot change what this one tries.
#   run-fixed.sh FUZZER SCRATCH RUNS ARTIFACT_PREFIX DIR...
set -eu
fuzzer=$1 scratch=$2 runs=$3 artifacts=$4
shift 4
rm -rf "$scratch"
mkdir -p "$scratch"
# -reload=0: libFuzzer otherwise rereads its corpus on a timer. -use_cmp=0 and
# -use_memmem=0: mutations taken from compared values would bring in addresses,
# which differ from run to run. -detect_leaks=0: libFuzzer runs an input once
# more when it saw more allocations than frees, on any thread, and that run
# counts against the fixed number; Qt's worker threads starting or ending
# would decide when. LeakSanitizer still checks at the end of the run, and
# the replays in the ordinary builds check every seed and kept input.
exec "$fuzzer" -seed=1 -runs="$runs" -reload=0 -use_cmp=0 -use_memmem=0 -detect_leaks=0 -timeout=120 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$scratch" "$@"
