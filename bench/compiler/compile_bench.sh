#!/usr/bin/env bash
# Batch compile of a script near the 65,535-byte image limit (1,550 nodes)
# against srec_cat reading and writing the data part of the same image, both as
# processes, side by side in one hyperfine run; then the compile at a quarter,
# half and all of those nodes, to show that its time grows linearly.
# Usage: bench/compiler/compile_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/${1:-build}/bin"
work="$(mktemp -d "${TMPDIR:-/tmp}/tarvocomp-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

for nodes in 387 775 1550; do
    awk -v nodes=$nodes -f "$root/bench/compiler/near_limit_script.awk" > "n$nodes.scr"
done
"$bin/tarvocomp" --batch n1550.scr > /dev/null
# The data part: from the extended-address record to the end of the image.
sed -n '/^:020000023000CC/,$p' n1550.hex > data.hex
echo "image: $(wc -c < n1550.hex) bytes, data part $(wc -l < data.hex) records"

hyperfine -N --warmup 5 --runs 40 \
    -n tarvocomp "$bin/tarvocomp --batch n1550.scr" \
    -n srec_cat "srec_cat -disable-sequence-warnings data.hex -Intel -o out.hex -Intel"

hyperfine -N --warmup 3 --runs 30 \
    -n "387 nodes" "$bin/tarvocomp --batch n387.scr" \
    -n "775 nodes" "$bin/tarvocomp --batch n775.scr" \
    -n "1550 nodes" "$bin/tarvocomp --batch n1550.scr"
