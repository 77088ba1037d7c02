#!/usr/bin/env bash
# Sets up the machine, builds everything with its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in parallel. Prints the time of each step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

step_start=$SECONDS
step() {  # step <name>: reports the time of the step that just ended
  echo "== $1: $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
total_start=$SECONDS

"$root/scripts/setup.sh"
step "setup"

# clang builds the sanitized code in about half the time g++ takes, and lld links it quicker.
"$root/scripts/build.sh" build-test -DCMAKE_BUILD_TYPE=Release -DVELMORA_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
step "build"

# Headless: no display, no sound card.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
# Twice as many test processes as cores: many tests spend their time waiting on the programs they
# start, and the waits overlap.
ctest --test-dir "$root/build-test" --output-on-failure -j "$(( 2 * $(nproc) ))"
step "tests"
echo "== total: $((SECONDS - total_start)) s"
