#!/usr/bin/env bash
# tests/shell/real_clipboard.sh <ov_shell_tests>: runs the suite's real-clipboard tests under the xcb
# platform on an X server of their own. Without xvfb-run or xclip it skips (exit 77), or fails
# under CI=true; scripts/setup-deps.sh installs both.
set -euo pipefail
tests=$1
missing=()
for tool in xvfb-run xclip; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "real clipboard tests not run: ${missing[*]} missing (scripts/setup-deps.sh installs them)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
export QT_QPA_PLATFORM=xcb OV_REAL_CLIPBOARD=1
# Under the sanitizers: the system's D-Bus library keeps a block that is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan_xcb.supp"
# xvfb-run -a takes the first free display, which two runs starting together can both take; a start
# drawn at random keeps parallel runs (other checkouts, other suites) on servers of their own.
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$tests" --gtest_filter='RealClipboard.*'
