#!/bin/sh
# Runs a command with a settings folder of its own in which the extended view
# is on, as a user who opened it on an earlier run would start the program.
set -u
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir -p "$dir/Tintelo"
printf '[ExtendedView]\nshown=true\n' >"$dir/Tintelo/Tintelo.conf"
XDG_CONFIG_HOME=$dir
export XDG_CONFIG_HOME
"$@"
