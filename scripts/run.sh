#!/usr/bin/env bash
# Installs what is missing, builds, installs Penvora into a folder of its own
# and starts it. Usage: scripts/run.sh [install-folder]   (default ~/Penvora)
# Accounts and settings already in the folder are never overwritten.
# The program is built for release in a build folder of its own
# (build-release), without debug information; the tests keep theirs.
# scripts/test.sh builds and tests this configuration (Release) first, with
# warnings as errors: keep the two alike.
# PENVORA_JOBS limits the build's parallel jobs (default: every processor).
set -euo pipefail
# Started with Ctrl+C ignored (a background job of another script), it heeds
# Ctrl+C all the same, as the X server of the invisible screen always did.
if [ -n "$(trap -p INT)" ]; then
  exec env --default-signal=INT "$BASH" "${BASH_SOURCE[0]}" "$@"
fi
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${RELEASE_BUILD_DIR:-$here/build-release}"
prefix="${1:-$HOME/Penvora}"
jobs="${PENVORA_JOBS:-$(nproc)}"

"$here/scripts/setup.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENVORA_TESTS=OFF -DPENVORA_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target penvora
cmake --install "$build" --prefix "$prefix" --strip

echo "Penvora is installed in $prefix"
launcher=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Penvora under xvfb-run (an invisible screen)."
  echo "It has no window you can close there: press Ctrl+C here to stop it."
  # Its usual screen, kept as it is when Penvora leaves (-noreset): a server
  # that resets signals xvfb-run, whose shell then stops waiting for its own
  # clean-up, says "problem while cleaning up temporary directory" and leaves
  # the X server running.
  launcher=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
else
  echo "Penvora runs until you close its window (or press Ctrl+C here)."
fi

# Penvora (and the invisible screen) run in a session of their own, so that
# Ctrl+C reaches only this script, which then ends Penvora alone. Ctrl+C
# reaching the screen's X server ended the screen under a running Penvora,
# which then said "The X11 connection broke" and failed.
pid_file="$(mktemp)"
trap 'rm -f "$pid_file"' EXIT
stop_asked=0
trap 'stop_asked=1' INT TERM HUP
# Penvora runs as a job of a small shell that notes its process id and, unlike
# xvfb-run's shell, says nothing when a signal ends it. As a job it would
# ignore Ctrl+C; it heeds it again.
setsid -w "${launcher[@]}" bash -c 'env --default-signal=INT "$2" & echo "$!" >"$1"; wait "$!"' \
  penvora "$pid_file" "$prefix/penvora" &
runner=$!
# Running, not ended and waiting to be reaped.
running() { grep -qE '^State:[[:space:]]+[^Z]' "/proc/$1/status" 2>/dev/null; }
while [ ! -s "$pid_file" ] && running "$runner"; do sleep 0.1; done
pid="$(cat "$pid_file")"
[ -z "$pid" ] || echo "Penvora runs as process $pid; to stop it: kill $pid"

# A signal to this script ends the wait; the runner ending ends it too.
while [ "$stop_asked" = 0 ]; do
  status=0
  wait "$runner" || status=$?
  if ! running "$runner"; then
    # Ended by "kill" as told above: a stop, not a failure.
    [ "$status" -ne 143 ] || status=0
    exit "$status"
  fi
done
# Ctrl+C ends Penvora as it would have in the foreground, without a word.
[ -z "$pid" ] || kill -INT "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
exit 0
