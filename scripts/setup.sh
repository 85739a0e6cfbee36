#!/usr/bin/env bash
# Installs what building, testing and running Penvora needs on Debian 12,
# skipping what is already there. Safe to run again.
#
# Installing Debian packages is the one step that needs root. Run as root,
# it calls apt-get itself; run as another user, it calls apt-get through
# sudo; without sudo it stops and names the command a root user runs first.
# When nothing is missing it needs no rights at all.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev
  libsqlite3-dev sqlite3 libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  xvfb xauth poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    here="$(cd "$(dirname "$0")" && pwd)"
    echo "setup: installing Debian packages needs root, and sudo is not installed." >&2
    echo "setup: ask a root user to run this once, then run your command again:" >&2
    echo "    su -c '$here/setup.sh'" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
