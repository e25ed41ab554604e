#!/usr/bin/env bash
# Runs the headless benchmarks and the headless demonstration floor, and prints
# one table of medians. Usage: bench/run.sh [BUILD_DIR] [REPEATS]
# (BUILD_DIR defaults to build/, REPEATS to 5). The windowed benchmark needs a
# display and is left to bench_windowed itself.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../build}"
repeats="${2:-5}"

if [ ! -x "$build/vornhollow" ] || [ ! -d "$build/bench" ]; then
  echo "bench/run.sh: no benchmark build in $build (configure with -DVORN_BUILD_TESTS=ON and build it)" >&2
  exit 2
fi

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-44s %14s\n' "benchmark (median of $repeats)" "time"
printf '%-44s %14s\n' "--------------------------------------------" "--------------"

for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  case "$(basename "$exe")" in bench_windowed) continue ;; esac
  # The console table, not CSV: the CSV reporter stops a program whose benchmarks report different counters.
  "$exe" --benchmark_repetitions="$repeats" --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>/dev/null |
    awk -v single="$([ "$repeats" -lt 2 ] && echo 1 || echo 0)" '(single && $1 ~ /^BM_/) || $1 ~ /_median$/ {
      name = $1; sub(/_median$/, "", name); sub(/^BM_/, "", name)
      printf "%-44s %10.3f %-3s\n", name, $2, $3
    }'
done

# The demonstration floor: game seconds (60 frames a second) over wall seconds.
runs="$(mktemp)"
trap 'rm -f "$runs"' EXIT
for _ in $(seq "$repeats"); do
  start=$(date +%s.%N)
  frames=$("$build/vornhollow" --headless | awk '/^exit after/ { print $3 }')
  end=$(date +%s.%N)
  awk -v f="$frames" -v a="$start" -v b="$end" 'BEGIN { printf "%.6f %d\n", b - a, f }'
done >"$runs"
wall=$(awk '{ print $1 }' "$runs" | median)
frames=$(awk '{ print $2 }' "$runs" | median)
printf '%-44s %10.3f s  (%d frames)\n' "HeadlessDemoFloor wall" "$wall" "$frames"
awk -v f="$frames" -v w="$wall" 'BEGIN { printf "%-44s %10.0f x  real time\n", "HeadlessDemoFloor speed", f / 60 / w }'
