#!/usr/bin/env bash
# scripts/manual-shots.sh [build-dir]: refreshes the manual's screenshots in docs/manual/images from
# the real editor (offscreen), so that the pages read on the repository show the program as it is.
# The build makes the same pictures for the help it installs; run this and commit after a change
# to what the pictures show.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-test}
cmake --build "$dir" --target ov_manual_shots
mkdir -p docs/manual/images
QT_QPA_PLATFORM=offscreen "$dir/docs/ov_manual_shots" examples/company.ovc docs/manual/images
