#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs
# every test; builds the programs and libraries as a Release build with warnings
# as errors; then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a short time. The Debian
# package is made from the Release build and checked.
# SKIP_FORMAT=1, SKIP_RELEASE=1 (the package too), SKIP_PACKAGE=1, SKIP_SANITIZE=1
# or SKIP_FUZZ=1 leave those out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ "${SKIP_FORMAT:-0}" != 1 ]; then bash scripts/format-check.sh; fi
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
if [ "${SKIP_RELEASE:-0}" != 1 ]; then
  bash scripts/release-check.sh
  if [ "${SKIP_PACKAGE:-0}" != 1 ]; then bash scripts/package.sh --reuse build-release; fi
fi
if [ "${SKIP_SANITIZE:-0}" != 1 ]; then bash scripts/sanitize.sh; fi
if [ "${SKIP_FUZZ:-0}" != 1 ]; then bash scripts/fuzz.sh; fi
