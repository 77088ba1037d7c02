# What the benchmarks that run Velmora on a private X server share; sourced, not run.

# velmora_program BUILD: the path of Velmora in the build folder; ends the script where it is not
# built.
velmora_program() {
  local program="$1/bin/Velmora"
  [ -x "$program" ] || { echo "build Velmora first: $program is missing" >&2; exit 1; }
  echo "$program"
}

# private_desktop WORK BUILD WIDTHxHEIGHT: starts an X server of its own (its process in `xvfb`)
# and makes a user of its own in the folder WORK: the display font of the build installed, a fresh
# store, no sound card.
private_desktop() {
  local work=$1 build=$2 size=$3
  Xvfb -displayfd 4 -nolisten tcp -screen 0 "${size}x24" 4>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -c 10 "$work/display" | tr -dc 0-9)"
  export HOME="$work" XDG_DATA_HOME="$work/data" VELMORA_STORE="$work/settings.db" VELMORA_WORKDIR="$work"
  export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
  mkdir -p "$XDG_DATA_HOME/fonts"
  cp "$build/bin/Digit.ttf" "$XDG_DATA_HOME/fonts/"
}

# shown_window XDOTOOL-SEARCH-ARGS...: the id of the first shown window that `xdotool search` finds
# so, once there is one (at most 10 s); ends the script where none comes.
shown_window() {
  local id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.05
  done
  echo "no shown window: xdotool search $*" >&2
  exit 1
}
