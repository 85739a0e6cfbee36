#!/usr/bin/env bash
# Installs what is missing, builds, installs Penvora into a folder of its own
# and starts it. Usage: scripts/run.sh [install-folder]   (default ~/Penvora)
# Accounts and settings already in the folder are never overwritten.
# The program is built for release in a build folder of its own
# (build-release), without debug information; the tests keep theirs.
# PENVORA_JOBS limits the build's parallel jobs (default: every processor).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${RELEASE_BUILD_DIR:-$here/build-release}"
prefix="${1:-$HOME/Penvora}"
jobs="${PENVORA_JOBS:-$(nproc)}"

"$here/scripts/setup.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENVORA_TESTS=OFF -DPENVORA_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target penvora
cmake --install "$build" --prefix "$prefix" --strip

echo "Penvora is installed in $prefix"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Penvora under xvfb-run (an invisible screen)."
  echo "It has no window you can close there: press Ctrl+C here to stop it."
  exec xvfb-run -a "$prefix/penvora"
fi
echo "Penvora runs until you close its window (or press Ctrl+C here)."
exec "$prefix/penvora"
