#!/usr/bin/env bash
# Installs what is missing, builds, installs Penvora into a folder of its own
# and starts it. Usage: scripts/run.sh [install-folder]   (default ~/Penvora)
# Accounts and settings already in the folder are never overwritten.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
prefix="${1:-$HOME/Penvora}"

"$here/scripts/setup.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target penvora
cmake --install "$build" --prefix "$prefix"

echo "Penvora is installed in $prefix"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Penvora under xvfb-run (an invisible screen)."
  exec xvfb-run -a "$prefix/penvora"
fi
exec "$prefix/penvora"
