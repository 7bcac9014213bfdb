#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them headless: scripts/bench.sh [DIR]
# (default build-bench). The figures in bench/README.md come from this command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-bench}
targets=(quillet_bench_startup quillet_bench_bare quillet_bench_bare_menus quillet_bench_repaints
    quillet_bench_operations quillet-tool)

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_WERROR=ON \
    -DQUILLET_BENCH=ON -DQUILLET_TESTS=OFF >/dev/null
cmake --build "$dir" --target "${targets[@]}" -j "$(nproc)" >/dev/null
export QT_QPA_PLATFORM=offscreen
# The offscreen platform's notes about window features it lacks are not results.
quiet() { "$@" 2> >(grep -v -e 'This plugin does not support' -e 'XDG_RUNTIME_DIR' >&2); }

echo "machine: $(nproc) cores, $(uname -m), load average $(cut -d' ' -f1-3 /proc/loadavg)"
quiet "$dir/quillet_bench_startup" 15
echo
# The same start-up on an X server of its own (Xvfb), where the window system takes part.
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$dir/quillet_bench_startup" 15
echo
quiet "$dir/quillet_bench_repaints"
echo
quiet "$dir/quillet_bench_operations" --benchmark_min_time=1
echo
"$root/bench/tool_export.sh" "$dir/quillet-tool"
