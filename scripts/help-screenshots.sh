#!/usr/bin/env bash
# Takes the pictures of the generator's user guide from the real windows under
# a virtual display (Xvfb), so they stay true to the program: the main window
# on examples/stock.scr and the dialogs it opens, written to
# generator/ui/help/images/. Look at them before committing.
#   bash scripts/help-screenshots.sh            (BUILD_DIR=build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out="$PWD/generator/ui/help/images"

command -v Xvfb >/dev/null || { echo "help-screenshots: Xvfb is needed (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$BUILD_DIR" --target guide_screenshots -j2

# A free display number: the first without a lock file.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  sleep 0.1
done

# The example is copied: the program works on it but never saves it.
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
cp examples/stock.scr "$work/stock.scr"
mkdir -p "$out"
# Settings of a user's desktop would change the look; the shots use Qt's own.
env -u WAYLAND_DISPLAY DISPLAY=":$n" QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion \
  XDG_CONFIG_HOME="$work/config" \
  "$BUILD_DIR/bin/guide_screenshots" "$work/stock.scr" "$out"
echo "help-screenshots: pictures in $out"
