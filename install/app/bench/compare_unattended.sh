#!/usr/bin/env bash
# The unattended run against a baseline build, side by side in one run: the quiet install's
# overhead per record (unattended_bench of each build, one run of each in turn) and /plan's time on
# each build's sample disc and on a 40-model copy of it (plan_bench, interleaved).
#   install/app/bench/compare_unattended.sh BASELINE-BUILD [ROUNDS] [PLAN-RUNS]
# BASELINE-BUILD is the build folder of another worktree (with its win32/disc). Only the ratios mean
# anything on a shared machine. Run after ./test.sh or ./run.sh has built both.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
baseline=$(realpath -m "${1:?usage: compare_unattended.sh BASELINE-BUILD [ROUNDS] [PLAN-RUNS]}")
rounds=${2:-5}
planRuns=${3:-10}

. "$root/scripts/session.sh"
session_start "$build/wineprefix-bench"

copies=$(mktemp -d)
trap 'rm -rf "$copies"; session_cleanup' EXIT
for side in this baseline; do
  folder=$([ $side = this ] && echo "$build" || echo "$baseline")
  "$root/install/app/bench/many_models_disc.sh" "$folder/win32/disc" "$copies/$side-40" 40
done

echo "overhead per record of a quiet install ($rounds rounds, one run of each build in turn):"
for ((round = 1; round <= rounds; round++)); do
  for side in this baseline; do
    folder=$([ $side = this ] && echo "$build" || echo "$baseline")
    line=$(wine "$folder/win32/install/app/bench/unattended_bench.exe" 1 </dev/null | tr -d '\r' |
           sed -n 's/^overhead per record: *median *\([0-9.-]*\) ms.*/\1/p')
    echo "$side $line"
  done
done | tee "$copies/overheads" | sed 's/^/  /'
median() { sort -n | awk '{ x[NR] = $1 } END { print NR % 2 ? x[(NR + 1) / 2] : (x[NR / 2] + x[NR / 2 + 1]) / 2 }'; }
this=$(awk '$1 == "this" { print $2 }' "$copies/overheads" | median)
base=$(awk '$1 == "baseline" { print $2 }' "$copies/overheads" | median)
awk -v t="$this" -v b="$base" 'BEGIN { printf "  median per record: this %.1f ms, baseline %.1f ms, this / baseline %.2f\n", t, b, t / b }'

echo "/plan ($planRuns runs of each, interleaved):"
wine "$build/win32/install/app/bench/plan_bench.exe" "$planRuns" \
  "baseline=$(winepath -w "$baseline/win32/disc")" "this=$(winepath -w "$build/win32/disc")" \
  "baseline-40=$(winepath -w "$copies/baseline-40")" "this-40=$(winepath -w "$copies/this-40")" \
  </dev/null | tr -d '\r'
