#!/bin/sh
# The fuzzing build's tests must give the same result on the same tree: runs
# one target twice as the tests run it and compares what each run found
# (coverage, corpus, new inputs; not its speed or memory).
#   same-twice.sh FUZZER SCRATCH RUNS DIR...
set -eu
here=$(dirname "$0")
fuzzer=$1 scratch=$2 runs=$3
shift 3
found() {
    "$here/run-fixed.sh" "$fuzzer" "$scratch" "$runs" "$scratch-" "$@" 2>&1 |
        grep -E 'DONE|stat::(number_of_executed_units|new_units_added)' |
        sed -e 's/exec\/s: [0-9]*//' -e 's/rss: [0-9]*Mb//'
}
first=$(found "$@")
second=$(found "$@")
echo "$first"
[ -n "$first" ] || { echo "no result from $fuzzer"; exit 1; }
[ "$first" = "$second" ] || { echo "second run differs:"; echo "$second"; exit 1; }
