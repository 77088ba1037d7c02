#!/usr/bin/env bash
# Sets up the machine, builds the programs (optimised, without tests), and starts the main
# program (it needs an X11 display).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
if [ -z "${DISPLAY:-}" ]; then
  echo "Velmora needs an X11 display (DISPLAY is not set)." >&2
  exit 1
fi
exec "$root/build/bin/Velmora"
