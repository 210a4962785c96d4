#!/usr/bin/env bash
# Installs what is needed, builds, and shows the built-in new chart with ovchart.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANELLE_TESTS=OFF -DORVANELLE_BENCH=OFF
./build/app/ovchart/ovchart defaults
