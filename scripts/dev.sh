#!/usr/bin/env bash
# Set-up, build, and either start the program or run the tests.
#   scripts/dev.sh run    build the program alone and start it
#   scripts/dev.sh test   build everything and run every test
# Installs missing Debian packages first; safe to run again.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"
mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

# poppler-utils: pdftotext reads back what the printing tests print into PDF.
packages=(build-essential cmake ninja-build pkg-config locales-all qt6-base-dev qt6-translations-l10n
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk xvfb xauth x11-utils openbox libgl-dev
  poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
# CI sets MERIVANT_WERROR=ON: a warning then fails the build.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMERIVANT_WERROR="${MERIVANT_WERROR:-OFF}" >/dev/null
# The program alone for a start (with what it needs beside it: help file and
# empty database); tests and benchmarks only when they are to run.
if [ "$mode" = test ]; then
  cmake --build "$build" -j "$jobs"
else
  cmake --build "$build" -j "$jobs" --target merivant
fi

if [ "$mode" = test ]; then
  cd "$build"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600
else
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$build/src/gui/merivant"
  fi
  exec "$build/src/gui/merivant"
fi
