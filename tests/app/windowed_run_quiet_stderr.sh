#!/usr/bin/env bash
# A windowed run under Xvfb with the system's own audio driver choice: with a
# sound card stderr stays empty, without one it holds the one line that says
# the game runs silent, never the audio library's own page of errors.
set -u
program=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed (package xvfb)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset SDL_AUDIODRIVER
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$program" --frames 30 --save-dir "$tmp/save" \
    > "$tmp/out" 2> "$tmp/err"; then
  echo "the windowed run failed:"; tail -n 20 "$tmp/err"; exit 1
fi
grep -q "^exit after" "$tmp/out" || { echo "the windowed run did not reach its end"; tail -n 5 "$tmp/out"; exit 1; }
lines=$(grep -c "" "$tmp/err")
if [ "$lines" -gt 1 ] || { [ "$lines" -eq 1 ] && ! grep -q "^audio: no output device" "$tmp/err"; }; then
  echo "stderr of the windowed run ($lines lines):"; head -n 20 "$tmp/err"; exit 1
fi
echo "stderr: ${lines} line(s) $(cat "$tmp/err")"
