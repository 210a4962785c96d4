#!/usr/bin/env bash
# Installs what is needed, builds, and starts the editor on the bundled company chart. Without a
# display it draws the chart with ovchart instead and says where the pictures are.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANELLE_TESTS=OFF -DORVANELLE_BENCH=OFF
sample=examples/company.ovc
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/orvanelle/orvanelle "$sample"
fi
out=build/pictures
mkdir -p "$out"
./build/app/ovchart/ovchart convert "$sample" "$out/company.png"
./build/app/ovchart/ovchart convert "$sample" "$out/company.pdf"
echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): the chart $sample is drawn in"
echo "  $PWD/$out/company.png"
echo "  $PWD/$out/company.pdf"
