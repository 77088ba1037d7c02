#!/usr/bin/env bash
# Sets up the machine, builds the programs (optimised, without tests), and starts the main program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
program="$root/build/bin/Velmora"
if [ ! -x "$program" ]; then
  echo "The main program Velmora is not built yet: nothing to start." >&2
  exit 1
fi
exec "$program"
