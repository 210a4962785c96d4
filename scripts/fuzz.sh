#!/usr/bin/env bash
# scripts/fuzz.sh [seconds]: builds every libFuzzer target with clang in build-fuzz and runs each on
# a copy of its seed corpus, for its own run time (or for `seconds` each when given). Fails, naming
# the fuzzer and the saved input, when any fuzzer finds a crash, a leak or a timeout.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

override=${1:-}
if [ -n "$override" ] && ! [[ "$override" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi

bash scripts/setup-deps.sh

dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DORVANELLE_FUZZ=ON -DORVANELLE_TESTS=OFF -DORVANELLE_BENCH=OFF
cmake --build "$dir" --target ov_fuzzers --parallel "$(nproc)"

manifest="$dir/fuzz/fuzzers.txt"
artifacts="$dir/fuzz/artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
while IFS=$'\t' read -r name seconds max_len corpus; do
  [ -n "$name" ] || continue
  [ -n "$override" ] && seconds=$override
  copy="$work/$name"
  mkdir -p "$copy"
  if [ -n "$corpus" ]; then
    cp -R "$corpus/." "$copy/"
  fi
  echo "== $name: ${seconds}s, inputs up to $max_len bytes"
  log="$work/$name.log"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz/bin/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$copy" </dev/null >"$log" 2>&1; then
    tail -n 12 "$log"
  else
    tail -n 60 "$log"
    found=$(grep -o "Test unit written to .*" "$log" | sed 's/^Test unit written to //' | tail -n 1 || true)
    failed+=("$name: ${found:-no input saved, see the log above}")
  fi
done <"$manifest"

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found problems:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "All fuzzers ran clean."
