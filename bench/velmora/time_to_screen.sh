#!/usr/bin/env bash
# Time from starting Velmora to its main window being on screen, on a private X server.
# Usage: bench/velmora/time_to_screen.sh [build folder] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-10}"
program="$build/bin/Velmora"
[ -x "$program" ] || { echo "build Velmora first: $program is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 4 -nolisten tcp -screen 0 1024x768x24 4>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -c 10 "$work/display" | tr -dc 0-9)"
# A user of its own: the font installed, a fresh store.
export HOME="$work" XDG_DATA_HOME="$work/data" VELMORA_STORE="$work/settings.db" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_DATA_HOME/fonts"
cp "$build/bin/Digit.ttf" "$XDG_DATA_HOME/fonts/"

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
