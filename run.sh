#!/usr/bin/env bash
# Sets up (Debian packages, build) and starts the game: a window when a display
# is present, a headless auto-play demonstration otherwise. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
. tools/sh/deps.sh
vorn_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$(vorn_jobs)" vornhollow
exec ./build/vornhollow "$@"
