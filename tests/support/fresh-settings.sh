#!/bin/sh
# Runs a test with settings and state folders of its own, empty at its start,
# so that no test sees what another one running beside it (or an earlier run
# of itself) left there.
#   fresh-settings.sh FOLDER COMMAND...
set -eu
folder=$1
shift
rm -rf "$folder"
mkdir -p "$folder/config" "$folder/state"
XDG_CONFIG_HOME=$folder/config
XDG_STATE_HOME=$folder/state
export XDG_CONFIG_HOME XDG_STATE_HOME
exec "$@"
