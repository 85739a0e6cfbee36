#!/usr/bin/env bash
# scripts/setup.sh run by a user who is not root, on a machine without sudo,
# with a package missing: it must install nothing, exit non-zero and name
# the one command a root user runs first. A second case: with nothing
# missing it needs no rights and says nothing.
set -euo pipefail
# Acting as another user needs root; elsewhere the case cannot be set up.
if [ "$(id -u)" -ne 0 ]; then echo "skipped: needs root to act as another user"; exit 77; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy the other user can read, wherever this checkout lies.
mkdir "$work/scripts"
cp "$(dirname "$0")/../../scripts/setup.sh" "$work/scripts/setup.sh"
setup="$work/scripts/setup.sh"
chmod 755 "$work/scripts" "$setup"

# Stand-ins on PATH: every package missing or every one present, and an
# apt-get that only records that it was called. No sudo anywhere on PATH.
mkdir -p "$work/missing" "$work/present"
printf '#!/bin/sh\nexit 1\n' > "$work/missing/dpkg-query"
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/present/dpkg-query"
for d in missing present; do
  printf '#!/bin/sh\ntouch %s/apt-get-called\n' "$work" > "$work/$d/apt-get"
  chmod 755 "$work/$d/dpkg-query" "$work/$d/apt-get"
  for tool in bash sh id grep cat dirname env; do ln -s "$(command -v $tool)" "$work/$d/$tool"; done
done
chmod 777 "$work"

as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH="$1" bash "$setup"; }

status=0
out="$(as_user "$work/missing" 2>&1)" || status=$?
fail=0
[ "$status" -ne 0 ] || { echo "FAIL: exit status 0 with packages missing and no root"; fail=1; }
[ ! -e "$work/apt-get-called" ] || { echo "FAIL: apt-get was called without root"; fail=1; }
grep -q "needs root" <<<"$out" || { echo "FAIL: no word that installing needs root"; fail=1; }
grep -qF "su -c '$setup'" <<<"$out" || { echo "FAIL: the command for root is not named"; fail=1; }

out="$(as_user "$work/present" 2>&1)" || { echo "FAIL: nothing missing, yet it failed: $out"; fail=1; }
[ -z "$out" ] || { echo "FAIL: nothing missing, yet it said: $out"; fail=1; }
[ ! -e "$work/apt-get-called" ] || { echo "FAIL: apt-get was called with nothing missing"; fail=1; }

[ "$fail" -eq 0 ] && echo "setup without root: ok"
exit "$fail"
