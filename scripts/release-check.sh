#!/usr/bin/env bash
# Builds the programs and libraries, windows included, as a Release build with
# warnings as errors into ./build-release (or RELEASE_DIR): optimization brings
# warnings the default build misses (GCC 12's -Wrestrict, -Wstringop-overflow).
# Tests and benchmarks are left out to keep CI short (the default build runs the
# tests), and because GCC 12 at -O3 takes a `"text" + std::string` for an
# overlapping copy (a known false -Wrestrict) that the test code uses freely.
# The build is configured for /usr, so scripts/package.sh makes the Debian
# package from it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${RELEASE_DIR:-build-release}
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTARVO_WERROR=ON \
  -DTARVO_BUILD_GUI=ON -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$dir" -j "$(nproc)"
