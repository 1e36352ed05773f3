#!/bin/sh
# Runs a command with an empty settings folder of its own, so that what the
# program stores (the extended view ticked, say) reaches no other test.
set -u
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
XDG_CONFIG_HOME=$dir
export XDG_CONFIG_HOME
"$@"
