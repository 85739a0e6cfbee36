#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs the three of them side by side, each for the given seconds
# (default 600), seeded from the test fixtures. Not part of test.sh.
#   Needs: apt-get install clang libclang-rt-14-dev   (Debian 12)
#   Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-600}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPENVORA_FUZZ=ON -DPENVORA_TESTS=OFF -DPENVORA_BENCH=OFF >/dev/null
cmake --build "$build" --parallel 3 --target csv_split_fuzz import_rules_fuzz amount_entry_fuzz

# Seeds: every CSV fixture under each delimiter choice; the rule and amount
# texts the tests use, one file each.
corpus="$build/corpus"
mkdir -p "$corpus/csv_split_fuzz" "$corpus/import_rules_fuzz" "$corpus/amount_entry_fuzz"
for f in "$here"/tests/fixtures/*.csv; do
  for d in 0 1 2; do
    { printf "\\$(printf '%03o' "$d")"; cat "$f"; } > "$corpus/csv_split_fuzz/seed-$d-$(basename "$f")"
  done
done
n=0
while IFS= read -r line; do
  n=$((n + 1)); printf '%s' "$line" > "$corpus/import_rules_fuzz/seed-$n"
done < "$here/fuzz/seeds/rules.txt"
while IFS= read -r line; do
  n=$((n + 1))
  # start text, then "1", ".", "5", Backspace keys at the end of it
  { printf "\\$(printf '%03o' "${#line}")%s" "$line"; printf '\001\030\002\004\030\002\002\030\002\005\030\002'; } \
    > "$corpus/amount_entry_fuzz/seed-$n"
done < "$here/fuzz/seeds/amounts.txt"

# Inputs that once found a fault stay in the corpus.
for t in csv_split_fuzz import_rules_fuzz amount_entry_fuzz; do
  if [ -d "$here/fuzz/regressions/$t" ]; then cp "$here/fuzz/regressions/$t"/* "$corpus/$t/"; fi
done

export QT_QPA_PLATFORM=offscreen
pids=()
for t in csv_split_fuzz import_rules_fuzz amount_entry_fuzz; do
  mkdir -p "$build/findings/$t"
  "$build/fuzz/$t" "$corpus/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" > "$build/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for t in csv_split_fuzz import_rules_fuzz amount_entry_fuzz; do
  echo "== $t"; grep -E 'stat::number_of_executed_units|Done [0-9]+ runs|ERROR|SUMMARY' "$build/$t.log" || true
done
exit $status
