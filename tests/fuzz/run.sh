#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for a while on its corpus, several at a time.
#
#   tests/fuzz/run.sh [-t SECONDS] [-j PARALLEL] [TARGET...]
#
# SECONDS per target (default 20), PARALLEL targets at once (default: all cores),
# TARGET names such as SaveStore or SaveStore_fuzz (default: every target).
# Each target reads its seeds (tests/fuzz/corpus/<Name>/ and those it writes
# itself from assets/ and tests/fixtures) and keeps what it learns in
# build-fuzz/corpus/<Name>/; an input that crashes, hangs or fails a check is
# written to build-fuzz/findings/<Name>/. Prints executions and findings per
# target and exits 1 when anything was found. Without Clang it says so and
# exits 0.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=20
parallel=$(nproc 2>/dev/null || echo 4)
while getopts "t:j:h" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (package clang); the fuzz targets are not built"
  exit 0
fi

out=build-fuzz
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# -O1 builds in half the time of -O2 and fuzzes nearly as fast. Warnings are the
# other builds' business: a warning only Clang's sanitizer flags raise must not
# stop the fuzzing.
cmake -S . -B "$out" -G Ninja -DVORN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DVORN_WERROR=OFF "${launcher[@]}" >/dev/null
ninja -C "$out" -j "$parallel" fuzz >"$out/fuzz-build.log" 2>&1 || { tail -n 40 "$out/fuzz-build.log"; exit 1; }

targets=()
if [ $# -eq 0 ]; then
  for f in "$out"/fuzz/*_fuzz; do targets+=("$(basename "$f" _fuzz)"); done
else
  for t in "$@"; do targets+=("${t%_fuzz}"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local name=$1 out=$2 seconds=$3
  local bin="$out/fuzz/${name}_fuzz" corpus="$out/corpus/$name" seeds="$out/seeds/$name" found="$out/findings/$name"
  mkdir -p "$corpus" "$found"
  rm -rf "$seeds"
  VORN_FUZZ_SEEDS="$seeds" "$bin" >/dev/null 2>&1 || true
  local dirs=("$corpus")
  [ -d "tests/fuzz/corpus/$name" ] && dirs+=("tests/fuzz/corpus/$name")
  [ -d "$seeds" ] && dirs+=("$seeds")
  local dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict") || dict=(-dict=tests/fuzz/keywords.dict)
  # -fork keeps fuzzing past a finding, so one run reports all it finds.
  "$bin" "${dirs[@]}" "${dict[@]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=262144 \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$found/" \
    -print_final_stats=1 >"$out/logs/$name.log" 2>&1 || true
}
export -f run_one

mkdir -p "$out/logs"
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$out" "$seconds"

status=0
printf '%-24s %14s %9s\n' target executions findings
for name in "${targets[@]}"; do
  log="$out/logs/$name.log"
  # Fork mode reports the executions of every child in its own lines.
  execs=$(grep -oE 'exec/s: [0-9]+|#[0-9]+' "$log" | grep -oE '^#[0-9]+' | tr -d '#' | sort -n | tail -n 1)
  found=$(find "$out/findings/$name" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  printf '%-24s %14s %9s\n' "$name" "${execs:-0}" "$found"
  if [ "$found" -gt 0 ]; then
    status=1
    find "$out/findings/$name" -type f | head -n 5 | sed 's/^/    /'
  fi
done
exit $status
