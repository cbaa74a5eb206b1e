#!/usr/bin/env bash
# Installs what is missing, builds, and starts the generator on the example
# application examples/hello.scr in a window. Without a display it runs the
# tool chain headless instead: the generator loads and saves the example, the
# compiler turns it into an image, and the transfer utility downloads the
# image into the virtual terminal (port "virtual", which starts tarvoterm
# itself).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
bin="$PWD/$BUILD_DIR/bin"
work="$PWD/$BUILD_DIR/example-run"
mkdir -p "$work"
cp examples/hello.scr "$work/hello.scr"
cd "$work"

# tarvo answers 3 when no display can be reached; anything else is the
# window's own ending.
no_display=3
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== tarvo: the generator on $work/hello.scr (close its window to end)"
  rc=0
  "$bin/tarvo" "$work/hello.scr" || rc=$?
  if [ "$rc" -ne "$no_display" ]; then exit "$rc"; fi
fi

echo "== no display can be reached: running the tool chain headless instead"
echo "== tarvo: load and save examples/hello.scr"
"$bin/tarvo" --resave hello.scr
echo "== tarvocomp: compile hello.scr"
"$bin/tarvocomp" --batch hello.scr
echo "== tarvoxfer: download hello.hex into the virtual terminal (slot 1)"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/tarvoxfer" hello.hex -Pvirtual -A1 -C
echo "== done: image and script in $work"
