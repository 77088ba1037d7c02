#!/usr/bin/env bash
# The CPU and the wake-ups of the chain's programs (chain_bench's quiet run at 44.1 kHz) for several
# builds at the same time, each pinned to a core of its own, the cores rotated from run to run, so
# that the machine's load weighs on every build alike. Prints each run, the medians of each build,
# and each build's CPU as a share of the last build named, run by run and its median.
#
# Usage: bench/chain/compare_builds.sh [-n runs] [-c cores] [-s seconds] build...
#   build    a commit, built in a temporary worktree (its programs only, optimised), or "." for
#            the programs of this tree's build-bench (built by scripts/bench.sh)
#   runs     6 by default; cores: as many as builds, comma-separated, the last ones by default;
#   seconds  of each measured run, 20 by default
# Example: bench/chain/compare_builds.sh . main ff498c5
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs=6 cores="" seconds=20
while getopts "n:c:s:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    c) cores="$OPTARG" ;;
    s) seconds="$OPTARG" ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
builds=("$@")
[ ${#builds[@]} -gt 0 ] || { sed -n '2,12p' "$0" >&2; exit 2; }
if [ -z "$cores" ]; then
  cores="$(seq -s, $(( $(nproc) - ${#builds[@]} )) $(( $(nproc) - 1 )))"
fi
IFS=, read -r -a core_list <<< "$cores"
[ ${#core_list[@]} -ge ${#builds[@]} ] || { echo "need a core for each build: $cores" >&2; exit 2; }

bench="$root/build-bench/bench/chain_bench"
[ -f "$root/build-bench/CMakeCache.txt" ] || { echo "run scripts/bench.sh first" >&2; exit 1; }
cmake --build "$root/build-bench" --target chain_bench >/dev/null

work="$(mktemp -d)"
worktrees=()
cleanup() {
  for wt in "${worktrees[@]}"; do git -C "$root" worktree remove --force "$wt" >/dev/null 2>&1 || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Each build's program folder.
folders=()
for i in "${!builds[@]}"; do
  build="${builds[$i]}"
  if [ "$build" = "." ]; then
    folders+=("$root/build-bench/bin")
    continue
  fi
  wt="$work/build$i"
  git -C "$root" worktree add --detach "$wt" "$build" >/dev/null 2>&1
  worktrees+=("$wt")
  echo "building $build ($(git -C "$wt" log -1 --format=%h))" >&2
  cmake -S "$wt" -B "$wt/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
  cmake --build "$wt/build" -j "$(nproc)" --target Durvik Sonbra Plotra Recorder >/dev/null
  folders+=("$wt/build/bin")
done

# One CSV line per build and run: run, build, core, then chain_bench's counters by name.
results="$work/results.csv"
for run in $(seq "$runs"); do
  pids=()
  for i in "${!builds[@]}"; do
    core="${core_list[$(( (i + run) % ${#builds[@]} ))]}"
    CHAIN_BENCH_PROGRAMS="${folders[$i]}" CHAIN_BENCH_SECONDS="$seconds" taskset -c "$core" \
      "$bench" --benchmark_filter=BM_RunAt44k --benchmark_format=csv >"$work/run$run-$i.csv" 2>/dev/null &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  for i in "${!builds[@]}"; do
    core="${core_list[$(( (i + run) % ${#builds[@]} ))]}"
    awk -F, -v run="$run" -v build="$i" -v core="$core" '
      NR == 1 { for (c = 1; c <= NF; c++) { gsub(/"/, "", $c); col[$c] = c }; next }
      /BM_RunAt44k/ {
        printf "%s,%s,%s", run, build, core
        n = split("all_programs_core_percent Durvik_core_percent Plotra_core_percent Sonbra_core_percent all_programs_wakeups_per_s", names, " ")
        for (k = 1; k <= n; k++) printf ",%s", (names[k] in col) ? $col[names[k]] : "nan"
        printf "\n"
      }' "$work/run$run-$i.csv" >>"$results"
  done
  echo "run $run of $runs done, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
done

# The median of the numbers on stdin.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

reference=$(( ${#builds[@]} - 1 ))
echo
echo "run build core | all programs % of a core (Durvik Plotra Sonbra) | wake-ups a second | share of ${builds[$reference]}"
sort -t, -k1,1n -k2,2n "$results" | while IFS=, read -r run i core all durvik plotra sonbra wakeups; do
  ref=$(awk -F, -v run="$run" -v b="$reference" '$1 == run && $2 == b { print $4 }' "$results")
  printf "%3s %-12s %4s | %6.2f (%5.2f %5.2f %5.2f) | %6.0f | %5.2f\n" "$run" "${builds[$i]}" "$core" \
    "$all" "$durvik" "$plotra" "$sonbra" "$wakeups" "$(awk -v a="$all" -v r="$ref" 'BEGIN { print a / r }')"
done
echo
echo "medians of $runs runs:"
# The median of field $2 of build $1.
build_median() { awk -F, -v b="$1" -v c="$2" '$2 == b { print $c }' "$results" | median; }
for i in "${!builds[@]}"; do
  shares=$(awk -F, -v b="$i" -v r="$reference" '$2 == r { ref[$1] = $4 } $2 == b { all[$1] = $4 }
    END { for (run in all) print all[run] / ref[run] }' "$results")
  printf "%-12s %6.2f %% of a core (Durvik %.2f, Plotra %.2f, Sonbra %.2f), %4.0f wake-ups a second; %.2f of %s (%.2f to %.2f)\n" \
    "${builds[$i]}" "$(build_median "$i" 4)" "$(build_median "$i" 5)" "$(build_median "$i" 6)" \
    "$(build_median "$i" 7)" "$(build_median "$i" 8)" \
    "$(median <<< "$shares")" "${builds[$reference]}" \
    "$(sort -g <<< "$shares" | head -1)" "$(sort -g <<< "$shares" | tail -1)"
done
