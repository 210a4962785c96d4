#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Orvanelle need.
# Non-interactive and idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libx11-dev
  qt6-tools-dev qt6-documentation-tools
  fonts-liberation2 fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xclip
  dbus-daemon at-spi2-core python3-pyatspi xdotool
  clang libclang-rt-14-dev
  libwmf-bin gsfonts qpdf poppler-utils
  desktop-file-utils libpng-dev librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists at all; refresh them once before installing.
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
