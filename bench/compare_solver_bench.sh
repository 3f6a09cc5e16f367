#!/usr/bin/env bash
# Two solver_bench binaries side by side: runs them in turn six times and prints, per case,
# the smallest of the medians of each and the change.
#   compare_solver_bench.sh OLD/solver_bench NEW/solver_bench
set -euo pipefail
old=$1 new=$2
for _ in 1 2 3 4 5 6; do
  for which in old new; do
    bin=$old; [ "$which" = new ] && bin=$new
    "$bin" --benchmark_filter='^Calculate/' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      2>/dev/null | awk -v w="$which" '/median/ {print w, $1, $2}'
  done
done | awk '{ if ($1 == "old") { if (!($2 in o) || $3 < o[$2]) o[$2] = $3 } else { if (!($2 in n) || $3 < n[$2]) n[$2] = $3 } }
  END { for (k in o) printf "%-22s %8.2f %8.2f %+6.1f%%\n", k, o[k], n[k], (n[k] - o[k]) / o[k] * 100 }' | sort -t/ -k2 -n
