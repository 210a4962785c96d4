#!/usr/bin/env bash
# tests/shell/atspi_chart.sh <orvanelle> <source dir>: the chart view over AT-SPI (atspi_chart.py)
# on an X server and a session bus of its own, with the accessibility bus started in it. Without
# xvfb-run, dbus-run-session, the accessibility bus, pyatspi or xdotool it skips (exit 77), or
# fails under CI=true; scripts/setup-deps.sh installs them all.
set -euo pipefail
program=$1
source=$2
missing=()
# Debian's own interpreter, where python3-pyatspi goes (not one a version manager put first).
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || echo python3)
for tool in xvfb-run dbus-run-session xdotool "$python"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || missing+=("at-spi-bus-launcher")
"$python" -c "import pyatspi" 2>/dev/null || missing+=("pyatspi")
if [ ${#missing[@]} -gt 0 ]; then
  echo "AT-SPI test not run: ${missing[*]} missing (scripts/setup-deps.sh installs them)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/examples/company.ovc" "$work/company.ovc"
mkdir -m 0700 "$work/runtime"
export ORVANELLE_INI="$work/ORVANELL.INI" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# The session bus first, then the X server inside it, then the accessibility bus on both; the
# accessibility bus goes when the test ends, however it ends.
dbus-run-session -- xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" \
  bash -c '"$1" --launch-immediately & bus=$!; trap "kill $bus 2>/dev/null" EXIT; sleep 1
           "$2" "$3" "$4" "$5"' _ \
  "$launcher" "$python" "$source/tests/shell/atspi_chart.py" "$program" "$work/company.ovc"
