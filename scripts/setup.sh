#!/usr/bin/env bash
# Brings a Debian 12 machine to a state that builds and tests everything. Idempotent: quiet and
# quick when nothing is missing.
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  # the sanitized test build: compiler, its sanitizer runtimes, linker
  clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libsdl2-dev libasound2-dev libsqlite3-dev libx11-dev libxi-dev
  # headless X for the window tests, bare and under window managers (fvwm is fvwm 2.7, started as
  # fvwm2), and the test's own pointer (the X test extension)
  xvfb openbox metacity icewm fluxbox fvwm fvwm3 pekwm ctwm sawfish wmaker libxtst-dev
  # windowed programs: window shapes, fonts and their cache, the display font's maker, the browser
  libxext-dev libfontconfig-dev fontconfig python3-fonttools xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
