#!/bin/sh
# Stands in for the user's browser (as $BROWSER): writes each address it is
# asked to open as a line of $TINTELO_OPENED_ADDRESSES, and opens nothing.
for address in "$@"; do
    printf '%s\n' "$address" >> "$TINTELO_OPENED_ADDRESSES"
done
