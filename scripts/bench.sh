#!/usr/bin/env bash
# Sets up the machine and builds the benchmarks (optimised, without sanitizers) into build-bench/bench.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# The yardsticks of the matrix benchmarks (benchmarks only; the library never uses them): FFTW for
# the transforms in matrix_signal_bench, OpenBLAS for the products; the user's moves and another
# program's window for bench/velmora/moves_over_a_cover.sh.
yardsticks=(libfftw3-dev libopenblas-dev xdotool x11-utils)
missing=()
for p in "${yardsticks[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
"$root/scripts/build.sh" build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
echo "Benchmarks are in $root/build-bench/bench"
