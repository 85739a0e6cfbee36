#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first in the
# Release configuration that scripts/run.sh installs (in build, with the
# benchmarks), then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan; no benchmarks), so a memory or
# undefined-behaviour fault fails the run. Both passes treat warnings as
# errors: a warning that only the Release optimiser meets fails the run too.
# PENVORA_SKIP_SANITIZE=1 skips the second pass for a quick local run;
# PENVORA_JOBS limits the parallel build and test jobs (default: every
# processor).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
asan="${ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${PENVORA_JOBS:-$(nproc)}"

"$here/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENVORA_WERROR=ON
cmake --build "$build" --parallel "$jobs"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

if [ "${PENVORA_SKIP_SANITIZE:-0}" = 1 ]; then
  exit 0
fi

cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENVORA_WERROR=ON \
  -DPENVORA_SANITIZE=ON -DPENVORA_BENCH=OFF
cmake --build "$asan" --parallel "$jobs"
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd "$asan" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
