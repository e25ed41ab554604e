#!/usr/bin/env bash
# The headless demonstration plays a new game in a temporary save folder and
# removes it when it exits: the temp folder it was given stays empty.
set -u
program=$1
tmp=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$tmp" "$log"' EXIT
if ! TMPDIR="$tmp" "$program" --headless > "$log" 2>&1; then
  echo "the demonstration failed:"; tail -n 20 "$log"; exit 1
fi
grep -q "^exit after" "$log" || { echo "the demonstration did not run to its end"; exit 1; }
left=$(ls -A "$tmp")
if [ -n "$left" ]; then echo "left behind in the temp folder: $left"; exit 1; fi
echo "the demonstration left nothing behind"
