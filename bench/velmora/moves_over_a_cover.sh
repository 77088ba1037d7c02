#!/usr/bin/env bash
# Velmora's share of one core while the user moves the mouse in another program's window that
# covers a part of its main window, under fvwm 2.7 (which keeps no layer a program asks for, so that
# Velmora keeps its window above by raising it): over the part where the two overlap, where the
# raise waits for the pointer to leave, and over the other window alone. Device moves (the test
# extension's, as a mouse makes them, not warps), about 500 a second. The aim: moving the mouse
# over the overlap costs Velmora at most 1.5 points of a core more than elsewhere.
# Usage: bench/velmora/moves_over_a_cover.sh [build folder] [seconds per figure]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/bench/velmora/private_desktop.sh"
build="${1:-$root/build}"
seconds="${2:-10}"
program=$(velmora_program "$build")
for tool in xdotool xmessage fvwm2; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/bench.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'kill "${velmora:-0}" "${cover:-0}" "${manager:-0}" "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
private_desktop "$work" "$build" 1280x1024
fvwm2 >/dev/null 2>&1 &
manager=$!
sleep 2
"$program" 2>/dev/null &
velmora=$!
main=$(shown_window --class '^Velmora$')
sleep 2  # its panels placed, its start done
eval "$(xdotool getwindowgeometry --shell "$main")"
mainX=$X mainY=$Y mainW=$WIDTH

# Another program's window over the main window's lower right part, activated with the pointer
# resting where the two overlap: the user works in it there.
xmessage -title Stranger -geometry "400x300+$((mainX + 150))+$((mainY + 100))" "another program" &
cover=$!
stranger=$(shown_window --name '^Stranger$')
overlapX=$((mainX + 200)) overlapY=$((mainY + 150))
aloneX=$((mainX + mainW + 100)) aloneY=$((mainY + 200))
xdotool mousemove "$overlapX" "$overlapY"
sleep 0.5
xdotool windowactivate "$stranger"
sleep 2

# Processor time the program used so far, in ticks.
ticks() { awk '{print $14 + $15}' "/proc/$velmora/stat"; }

# Moves the pointer around a 20-pixel square from (x, y) for the given seconds, as a mouse does
# (relative moves go through the test extension: xdotool warps the pointer to a place), one xdotool
# process for all of them; prints Velmora's share of a core meanwhile and the moves made a second.
moves() {
  local steps=$((seconds * 500)) args=() i
  local -a step=("1 0" "0 1" "-1 0" "0 -1")
  xdotool mousemove "$1" "$2"
  for ((i = 0; i < steps; i++)); do
    read -r dx dy <<<"${step[$(((i / 20) % 4))]}"
    args+=(mousemove_relative -- "$dx" "$dy" sleep 0.002)
  done
  local before start end after
  before=$(ticks)
  start=$(date +%s%N)
  xdotool "${args[@]}"
  end=$(date +%s%N)
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v ns=$((end - start)) -v n="$steps" \
    'BEGIN { printf "%.1f %% of a core, %d moves a second", 100 * t / hz / (ns / 1e9), n / (ns / 1e9) }'
}

echo "over the overlap (the raise waits): $(moves "$overlapX" "$overlapY")"
echo "over the other window alone:        $(moves "$aloneX" "$aloneY")"
