#!/usr/bin/env bash
# Instruction counts under callgrind, a cross-check of the timed benchmarks that load and
# clock speed do not disturb: scripts/bench-instructions.sh [DIR] (default build-bench, built
# by scripts/bench.sh). Prints the instructions of one start-up of the editor and of the two
# bare windows (whole process), and of the timed full-table repaints of quillet_bench_repaints.
# Set QT_QPA_PLATFORM (default offscreen) or run under xvfb-run for the X11 figures.
set -euo pipefail
dir=${1:-build-bench}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# instructions FILE: the total of the "summary:" line of a callgrind output file.
instructions() { awk '/^summary:/ { print $2 }' "$1"; }
run() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out/$name" "$@" >/dev/null 2>&1
    printf '  %-28s %14s\n' "$name" "$(instructions "$out/$name")"
}

size=$("$dir/quillet_bench_startup" --child main 2>/dev/null | awk '{ print $3, $4 }')
echo "instructions of one start-up ($QT_QPA_PLATFORM platform, windows of ${size/ / x })"
run "main window" "$dir/quillet_bench_startup" --child main
# shellcheck disable=SC2086
run "bare QMainWindow" "$dir/quillet_bench_bare" $size
# shellcheck disable=SC2086
run "bare with menus" "$dir/quillet_bench_bare_menus" $size
echo "instructions of the timed full-table repaints (101 opens, each changing all 256 cells)"
run "open until repainted" --toggle-collect='*timeFullTableRepaint*' \
    "$dir/quillet_bench_repaints" 101
