#!/usr/bin/env bash
# scripts/run.sh on a machine without a display, stopped as a user would:
# Ctrl+C in its terminal, the same where it was started with Ctrl+C ignored
# (a background job of another script), or "kill" with the process id it
# names. Each ends Penvora, its invisible screen and the script, with status
# 0 and without a word.
# Usage: run_stops_quietly.sh <the penvora program built for the tests>
set -euo pipefail
program="$1"
for tool in xvfb-run Xvfb xauth setsid; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
started=()
finish() {
  # Whatever is left runs no longer; an X server ended by TERM first removes
  # its lock file.
  local alive=()
  for group in "${started[@]}"; do
    [ -n "$group" ] && kill -TERM -- "-$group" 2>/dev/null && alive+=("$group")
  done
  if [ "${#alive[@]}" -gt 0 ]; then
    sleep 1
    for group in "${alive[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
  fi
  /bin/rm -rf "$work"
}
trap finish EXIT

# Stand-ins: every package present, and a cmake that builds nothing and
# installs the program the tests built, with the files that go beside it.
# An rm that lingers a second after removing xvfb-run's folder: a signal the
# X server sends xvfb-run as it resets once Penvora has left would arrive
# then, as it can on a busy machine, and cut xvfb-run's clean-up short.
mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
cat >"$work/bin/rm" <<'EOF'
#!/bin/sh
status=0
/bin/rm "$@" || status=$?
case "$*" in "-r "*/xvfb-run.*) sleep 1 ;; esac
exit "$status"
EOF
cat >"$work/bin/cmake" <<EOF
#!/bin/sh
[ "\$1" = --install ] || exit 0
while [ "\$1" != --prefix ]; do shift; done
mkdir -p "\$2"
cp "$program" "\$2/penvora"
cp "$here/resources/settings.xml" "$here/resources/dog.gif" "$here/resources/signature.gif" "\$2/"
EOF
chmod 755 "$work/bin/dpkg-query" "$work/bin/cmake" "$work/bin/rm"

# Starts run.sh in a session of its own (its process group stands for the
# terminal's foreground group), its process id in $run. The process groups
# started are killed at the end, whatever happened.
start_run() {
  local name="$1" ctrl_c="$2"
  local launch=(env --default-signal=INT)
  [ "$ctrl_c" = ignored ] && launch=(env --ignore-signal=INT)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" RELEASE_BUILD_DIR="$work/build" \
    setsid "${launch[@]}" bash "$here/scripts/run.sh" "$work/$name" >"$work/$name.out" 2>&1 &
  run=$!
  started+=("$run")
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds="$1"; shift
  for ((i = 0; i < seconds * 10; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}

account_made_or_ended() { [ -e "$1/Default.db" ] || ended "$2"; }
parent_of() { [ -z "$1" ] || ps -o ppid= -p "$1" | tr -d ' '; }

# A process that has ended (or waits only to be reaped).
ended() { ! grep -qE '^State:[[:space:]]+[^Z]' "/proc/$1/status" 2>/dev/null; }

fail=0
for case in ctrl-c ctrl-c-while-ignored kill; do
  failed_before=$fail
  ctrl_c=heeded
  [ "$case" = ctrl-c-while-ignored ] && ctrl_c=ignored
  start_run "$case" "$ctrl_c"
  out="$work/$case.out"
  pid_line='^Penvora runs as process [0-9]+; to stop it: kill [0-9]+$'
  if ! wait_for 30 grep -Eq "$pid_line" "$out"; then
    echo "FAIL $case: no line naming the process:"; cat "$out"; fail=1; continue
  fi
  pid=$(grep -E "$pid_line" "$out" | grep -Eo '[0-9]+$')
  started+=("$(ps -o pgid= -p "$pid" | tr -d ' ' || true)")
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = penvora ] || { echo "FAIL $case: process $pid is no penvora"; fail=1; }
  # Penvora up on its screen: its account made, a moment to show its window.
  wait_for 60 account_made_or_ended "$work/$case" "$pid"
  [ -e "$work/$case/Default.db" ] || { echo "FAIL $case: Penvora made no account"; fail=1; }
  sleep 1
  # Penvora's parent is run.sh's small shell, whose parent is xvfb-run.
  launcher=$(parent_of "$(parent_of "$pid")")
  screen=$([ -z "$launcher" ] || pgrep -x Xvfb -P "$launcher" || true)
  [ -n "$screen" ] || { echo "FAIL $case: no Xvfb under xvfb-run"; fail=1; }
  screen_files=$(tr '\0' '\n' <"/proc/$screen/cmdline" 2>/dev/null | grep -A1 -x -- -auth | tail -n 1 | xargs -r dirname || true)
  said_before=$(wc -c <"$out")

  case "$case" in
    kill) kill "$pid" || true ;;
    *) kill -INT -- "-$run" || true ;;   # what Ctrl+C in a terminal does
  esac
  if ! wait_for 60 ended "$run"; then
    echo "FAIL $case: run.sh still ran a minute later:"; cat "$out"; fail=1; continue
  fi
  status=0
  wait "$run" || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL $case: exit status $status"; fail=1; }
  said=$(tail -c +$((said_before + 1)) "$out")
  [ -z "$said" ] || { echo "FAIL $case: stopping, it said: $said"; fail=1; }
  wait_for 10 ended "$pid" || { echo "FAIL $case: Penvora still runs"; fail=1; }
  [ -z "$screen" ] || wait_for 10 ended "$screen" \
    || { echo "FAIL $case: the invisible screen still runs"; fail=1; }
  [ -z "$screen_files" ] || [ ! -e "$screen_files" ] || { echo "FAIL $case: $screen_files is left"; fail=1; }
  [ "$fail" = "$failed_before" ] || { echo "--- what run.sh said:"; cat "$out"; }
done

[ "$fail" -eq 0 ] && echo "run.sh stops quietly: ok"
exit "$fail"
