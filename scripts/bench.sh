#!/usr/bin/env bash
# Sets up the machine and builds the benchmarks (optimised, without sanitizers) into build-bench/bench.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# FFTW, the transforms' yardstick in matrix_signal_bench; benchmarks only, the library never uses it.
if ! dpkg-query -W -f='${Status}' libfftw3-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq libfftw3-dev >/dev/null
fi
"$root/scripts/build.sh" build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
echo "Benchmarks are in $root/build-bench/bench"
