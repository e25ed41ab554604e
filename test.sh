#!/usr/bin/env bash
# Sets up (Debian packages, builds) and runs every check CI runs: the tests, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the tests
# built by Clang at -O3, a GCC Release build of the game alone, the content
# checker, a short run of every fuzz target, and headless and windowed runs of
# the program. Warnings are errors in every build here but the fuzz build.
# VORN_JOBS=N limits the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")"
. tools/sh/deps.sh
vorn_install_deps test
jobs=$(vorn_jobs)

common=(-G Ninja -DVORN_WERROR=ON)
if command -v ccache >/dev/null 2>&1; then common+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

echo "== build"
cmake -S . -B build "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BUILD_TESTS=ON >/dev/null
ninja -C build -j "$jobs"

echo "== tests"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan "${common[@]}" -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_TESTS=ON \
  -DVORN_BUILD_BENCH=OFF >/dev/null
ninja -C build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

echo "== Clang Release build (-O3) and its tests"
cmake -S . -B build-clang "${common[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DVORN_BUILD_TESTS=ON >/dev/null
ninja -C build-clang -j "$jobs"
ctest --test-dir build-clang -j "$jobs" --output-on-failure --timeout 600 -LE windowed

echo "== GCC Release build of the game alone"
cmake -S . -B build-release "${common[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DVORN_BUILD_TESTS=OFF >/dev/null
ninja -C build-release -j "$jobs"

echo "== fuzz targets, 12 s each, side by side"
tests/fuzz/run.sh -t 12 -j "$jobs"

echo "== content check"
./build/datacheck assets

echo "== headless run"
smoke=$(mktemp -d)
trap 'rm -rf "$smoke"' EXIT
./build/vornhollow --headless --frames 1200 --save-dir "$smoke/save" | tee "$smoke/run.log"
grep -q "^exit after" "$smoke/run.log"
echo "== headless demonstration (Release build)"
./build-release/vornhollow --headless | tail -n 5
echo "== windowed run under Xvfb"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  ./build/vornhollow --frames 120 --save-dir "$smoke/window-save" --screenshot "$smoke/window.png" | tail -n 3
test -s "$smoke/window.png"
echo "all checks passed"
