#!/usr/bin/env bash
# install_test.sh BUILD-DIR: installs the build into a temporary prefix and checks what arrived.
# desktop-file-validate (package desktop-file-utils) may be missing on a developer machine; under
# CI=true that fails the test.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }
datadir=$prefix/share
for file in bin/orvanelle bin/ovchart; do
  [ -x "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/lib*/libkstable.so* > /dev/null 2>&1 || fail "libkstable.so is not installed"
[ -f "$datadir/mime/packages/orvanelle.xml" ] || fail "the MIME types are not installed"

# The icon the desktop entry names, and the one both MIME types name, in every size.
entry=$datadir/applications/orvanelle.desktop
[ -f "$entry" ] || fail "the desktop entry is not installed"
app_icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$app_icon" = orvanelle ] || fail "the desktop entry names icon '$app_icon'"
doc_icons=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$datadir/mime/packages/orvanelle.xml" | sort -u)
[ "$doc_icons" = application-x-orvanelle-document ] || fail "the MIME types name icons '$doc_icons'"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for pair in "apps/$app_icon" "mimetypes/application-x-orvanelle-document"; do
  [ -f "$datadir/icons/hicolor/scalable/$pair.svg" ] || fail "scalable/$pair.svg is not installed"
  for size in 16 24 32 48 64 128 256; do
    png=$datadir/icons/hicolor/${size}x${size}/$pair.png
    if [ ! -f "$png" ]; then
      fail "${size}x${size}/$pair.png is not installed"
    elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
      fail "${size}x${size}/$pair.png is $(png_size "$png")"
    fi
  done
done

if command -v desktop-file-validate > /dev/null; then
  report=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$report" ] || fail "desktop-file-validate: $report"
elif [ "${CI:-}" = true ]; then
  fail "desktop-file-validate is not installed (package desktop-file-utils)"
else
  echo "desktop-file-validate is not installed (package desktop-file-utils); the entry was not checked"
fi
exit $failed
