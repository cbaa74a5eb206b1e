#!/usr/bin/env bash
# Makes the Debian package tarvo_VERSION_ARCH.deb in the repository's folder
# from a clean Release build (./build-package, removed first), then checks it
# with scripts/package-check.sh. Install it with: apt install ./tarvo_*.deb
#   --reuse DIR  package the Release build in DIR (as scripts/release-check.sh
#                leaves it) instead of building afresh; CI does that
#   --no-check   leave the check out
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-package
fresh=1
check=1
while [ $# -gt 0 ]; do
  case $1 in
    --reuse) dir=${2:?--reuse needs a folder}; fresh=0; shift 2 ;;
    --no-check) check=0; shift ;;
    *) echo "usage: scripts/package.sh [--reuse DIR] [--no-check]" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh
if [ "$fresh" = 1 ]; then rm -rf "$dir"; fi
RELEASE_DIR=$dir bash scripts/release-check.sh
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls -t "$dir"/tarvo_*.deb | head -n 1)
cp "$deb" .
deb=./$(basename "$deb")
echo "package: $deb"
if [ "$check" = 1 ]; then bash scripts/package-check.sh "$deb"; fi
