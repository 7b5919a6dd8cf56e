#!/usr/bin/env bash
# Times two disc-check programs on the same disc folder, runs interleaved, and prints each one's
# median with its range: compare.sh RUNS DISC PROGRAM-A PROGRAM-B (a program may be "wine X.exe").
set -euo pipefail
runs=$1 disc=$2 a=$3 b=$4
out=$(mktemp)
trap 'rm -f "$out"' EXIT
summary() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "median %.3f s (%.3f-%.3f, %d runs)", v[int((NR+1)/2)], v[1], v[NR], NR}'; }
ta=() tb=()
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -o "$out" -f %e $a "$disc" >/dev/null 2>&1 || true
  ta+=("$(tail -1 "$out")")
  /usr/bin/time -o "$out" -f %e $b "$disc" >/dev/null 2>&1 || true
  tb+=("$(tail -1 "$out")")
done
echo "A $a: $(summary "${ta[@]}")"
echo "B $b: $(summary "${tb[@]}")"
