#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while:
#   scripts/fuzz.sh [DIR [SECONDS]]   (defaults: build-fuzz, 20)
# New inputs go to DIR/corpus/<target>, a crashing input to DIR/findings/. Fails on a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-fuzz}
seconds=${2:-20}
targets=(fuzz_PatternFile fuzz_SourceWriter fuzz_TableParser)

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILLET_FUZZ=ON -DQUILLET_TESTS=OFF -DQUILLET_WERROR=ON >/dev/null
cmake --build "$dir" --target "${targets[@]}" -j "$(nproc)"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$dir/findings"
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    mkdir -p "$dir/corpus/$name"
    echo "fuzz: $target for ${seconds}s"
    "$dir/$target" -max_total_time="$seconds" -runs=10000000 -max_len=8192 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/$name-" \
        "$dir/corpus/$name" "$root/fuzz/corpus/$name" 2>"$dir/$target.log" || {
        tail -n 60 "$dir/$target.log"
        echo "fuzz: $target found a fault; the input is in $dir/findings/" >&2
        exit 1
    }
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$dir/$target.log" | tr '\n' ' '
    echo
done
