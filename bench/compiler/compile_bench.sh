#!/usr/bin/env bash
# Batch compile of a script near the 65,535-byte image limit (1,550 nodes)
# against srec_cat reading and writing the data part of the same image, both as
# processes, side by side in one hyperfine run; then the compile at a quarter,
# half and all of those nodes, to show that its time grows linearly.
#
# Usage: bench/compiler/compile_bench.sh [BUILD_DIR]
# Without BUILD_DIR, an optimized tarvocomp (Release, as shipped) is configured
# and built in build-bench first. A BUILD_DIR given is used as it is; the script
# says which build type it holds, as a debug build says nothing about speed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ $# -eq 0 ]; then
    build="$root/build-bench"
    generator=()
    if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DTARVO_ONLY=compiler -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --target tarvocomp >/dev/null
else
    build="$(cd "$1" && pwd)"
fi
bin="$build/bin"
echo "tarvocomp: $bin/tarvocomp ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null || echo "unknown") build)"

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

hyperfine -N --warmup 5 --runs 60 --export-json side_by_side.json \
    -n tarvocomp "$bin/tarvocomp --batch n1550.scr" \
    -n srec_cat "srec_cat -disable-sequence-warnings data.hex -Intel -o out.hex -Intel"

hyperfine -N --warmup 3 --runs 40 --export-json growth.json \
    -n "387 nodes" "$bin/tarvocomp --batch n387.scr" \
    -n "775 nodes" "$bin/tarvocomp --batch n775.scr" \
    -n "1550 nodes" "$bin/tarvocomp --batch n1550.scr"

# The figures side by side: wall-clock means (what hyperfine compares) and the
# processor time (user + system), which a busy machine disturbs less.
python3 - <<'EOF'
import json
def results(name):
    return {r["command"]: r for r in json.load(open(name))["results"]}
pair = results("side_by_side.json")
t, s = pair["tarvocomp"], pair["srec_cat"]
cpu = lambda r: r["user"] + r["system"]
print(f"tarvocomp / srec_cat: wall {t['mean'] / s['mean']:.2f}, processor time {cpu(t) / cpu(s):.2f}")
growth = results("growth.json")
base = growth["387 nodes"]
for name in ("387 nodes", "775 nodes", "1550 nodes"):
    r = growth[name]
    print(f"{name:>10}: wall {r['mean'] * 1000:6.2f} ms ({r['mean'] / base['mean']:.2f}x), "
          f"processor time {cpu(r) * 1000:6.2f} ms ({cpu(r) / cpu(base):.2f}x)")
EOF
