#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# included) and runs it: scripts/sanitize.sh [DIR]   (default build-asan)
# Every process writes its findings to DIR/sanitizer/, so a finding in a program a test
# starts (the editor under Xvfb, quillet-tool) fails the run even when the test ignores
# that program's exit status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mkdir -p "${1:-build-asan}" && cd "${1:-build-asan}" && pwd)

"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DQUILLET_WERROR=ON \
    -DQUILLET_SANITIZE=ON

reports=$dir/sanitizer
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

status=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" || status=$?
if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do
        echo "== $report"
        cat "$report"
    done
    echo "sanitize: findings above" >&2
    exit 1
fi
exit "$status"
