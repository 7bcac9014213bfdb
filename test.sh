#!/usr/bin/env bash
# Installs what is missing, builds Quillet and runs the whole test suite headless; then runs
# each fuzz target for a short while and the whole suite once more under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, whose summary ends the output.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
# The same compiler settings as run.sh, which may have built the programs here already.
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DQUILLET_WERROR=ON -DQUILLET_TESTS=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/fuzz.sh build-fuzz 20
scripts/sanitize.sh build-asan
