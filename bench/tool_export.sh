#!/usr/bin/env bash
# quillet-tool against cp, the physical limit: one export of one file, and 1,000 files.
#   bench/tool_export.sh TOOL [RUNS]     RUNS per single-file command (default 300)
# The files live in a fresh folder under ${TMPDIR:-/tmp}; TMPDIR=/dev/shm measures without a
# disk. Each row gives the median and the fastest wall time and the mean CPU time (user +
# system), which stays steady on a busy machine, and both as a ratio to cp.
set -euo pipefail
tool=$(realpath "$1")
runs=${2:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
sample=$root/tests/data/tools/sample.QVX
command -v hyperfine >/dev/null || { echo "needs hyperfine (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/out" "$work/copies"
for i in $(seq -w 0 999); do cp "$sample" "$work/in/font$i.QVX"; done
cd "$work"

# Prints one line per command of a hyperfine JSON file, ratios against the first command.
summary() {
    python3 - "$1" <<'PY'
import json, statistics, sys
rows = json.load(open(sys.argv[1]))["results"]
base = rows[0]
def cpu(r): return r["user"] + r["system"]
print(f"{'command':52} {'median':>9} {'fastest':>9} {'CPU':>9}   ratio median / CPU")
for r in rows:
    print(f"{r['command']:52} {r['median']*1e3:7.2f}ms {r['min']*1e3:7.2f}ms "
          f"{cpu(r)*1e3:7.2f}ms   {r['median']/base['median']:5.2f}x / {cpu(r)/cpu(base):5.2f}x")
PY
}

echo "== one file: $(stat -c %s "$sample") bytes in, the C table out ($(df --output=fstype . | tail -1))"
hyperfine -N --style none --warmup 20 --runs "$runs" --export-json single.json \
    -n 'cp FILE.QVX OUT' "cp $sample out/one.QVX" \
    -n 'quillet-tool export FILE.QVX -o OUT' \
    "$tool export --format c --charset UTF-8 $sample -o out/one.C" \
    -n 'quillet-tool export FILE.QVX (standard output)' \
    "$tool export --format c --charset UTF-8 $sample" \
    -n 'quillet-tool --help (start-up alone)' "$tool --help" \
    -n 'true (process start alone)' 'true' >/dev/null
summary single.json

echo
echo "== 1,000 files into an empty folder"
commands=(-n 'cp of 1,000 files' 'cp in/*.QVX copies/')
if "$tool" export --help | grep -q -- '--output-dir'; then
    commands+=(-n 'quillet-tool export -O, one process'
               "$tool export --format c --charset UTF-8 -O out in/*.QVX")
fi
commands+=(-n '1,000 runs of quillet-tool export'
           "for f in in/*.QVX; do $tool export --format c --charset UTF-8 \$f -o out/\${f#in/}.C; done")
hyperfine --style none --warmup 1 --runs 5 --export-json many.json \
    --prepare 'rm -rf out copies && mkdir out copies && sync' "${commands[@]}" >/dev/null
summary many.json
