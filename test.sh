#!/usr/bin/env bash
# Installs what is needed, builds in a fresh build folder and runs every test through CTest.
# With CI=true warnings are errors.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-deps.sh
dir=build-test
rm -rf "$dir"
opts=(-DCMAKE_BUILD_TYPE=Debug)
[ "${CI:-}" = "true" ] && opts+=(-DORVANELLE_WERROR=ON)
bash scripts/build.sh "$dir" "${opts[@]}"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
