#!/usr/bin/env bash
# Sets up the machine and builds the benchmarks (optimised, without sanitizers) into build-bench/bench.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
echo "Benchmarks are in $root/build-bench/bench"
