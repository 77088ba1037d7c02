#!/usr/bin/env bash
# Time from starting Velmora to its main window being on screen, on a private X server.
# Usage: bench/velmora/time_to_screen.sh [build folder] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/bench/velmora/private_desktop.sh"
build="${1:-$root/build}"
runs="${2:-10}"
program=$(velmora_program "$build")

work="$(mktemp -d)"
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
private_desktop "$work" "$build" 1024x768

# Whether the main window (class "Velmora") is mapped and viewable.
viewable() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | awk '/\("Velmora" "Velmora"\)/ {print $1; exit}')
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable
}

# Processor time the program used so far, in ms (wall time alone suffers on a loaded machine).
cpu_ms() {
  local ticks
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  echo $(( ticks * 1000 / $(getconf CLK_TCK) ))
}

times=()
cpus=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" 2>/dev/null &
  pid=$!
  until viewable; do sleep 0.002; done
  end=$(date +%s%N)
  cpus+=($(cpu_ms "$pid"))
  times+=($(( (end - start) / 1000000 )))
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
cpu=($(printf '%s\n' "${cpus[@]}" | sort -n))
echo "main window on screen: median ${sorted[$(( runs / 2 ))]} ms, fastest ${sorted[0]} ms, slowest ${sorted[$(( runs - 1 ))]} ms ($runs runs)"
echo "processor time until then: median ${cpu[$(( runs / 2 ))]} ms"
