#!/usr/bin/env bash
# Sets up (Debian packages, build) and runs every check: the tests, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, the content checker and
# a headless run of the program.
set -euo pipefail
cd "$(dirname "$0")"
. tools/sh/deps.sh
vorn_install_deps
jobs=$(vorn_jobs)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$jobs"

echo "== tests"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_BENCH=OFF >/dev/null
ninja -C build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

if [ -x build/datacheck ]; then
  echo "== content check"
  ./build/datacheck assets
fi

echo "== headless run"
smoke=$(mktemp -d)
trap 'rm -rf "$smoke"' EXIT
./build/vornhollow --headless --frames 1200 --save-dir "$smoke/save" | tee "$smoke/run.log"
grep -q "^exit after" "$smoke/run.log"
echo "== headless demonstration"
./build/vornhollow --headless | tail -n 5
echo "== windowed run under Xvfb"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  ./build/vornhollow --frames 120 --save-dir "$smoke/window-save" --screenshot "$smoke/window.png" | tail -n 3
test -s "$smoke/window.png"
echo "all checks passed"
