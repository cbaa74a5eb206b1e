#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted as .clang-format says;
# lists the files that are not. FIX=1 formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
if [ ${#files[@]} -eq 0 ]; then exit 0; fi
if [ "${FIX:-0}" = 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
clang-format --dry-run -Werror "${files[@]}"
echo "format-check: ${#files[@]} files formatted"
