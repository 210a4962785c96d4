#!/usr/bin/env bash
# scripts/make-icons.sh: draws the PNG sizes of the hicolor icons from their SVG sources
# (share/icons/hicolor/scalable/*/), with rsvg-convert (package librsvg2-bin). The PNGs are kept in
# the repository, so building needs no SVG renderer; run this after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")/../share/icons/hicolor"
for svg in scalable/*/*.svg; do
  context=$(basename "$(dirname "$svg")")
  name=$(basename "$svg" .svg)
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}/$context"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/$context/$name.png"
  done
done
