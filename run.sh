#!/usr/bin/env bash
# Installs what building and running need, builds the editor, quillet-tool and their manual
# pages (Release) into build/ and starts the editor. Without a display it builds, says how to see the editor and
# exits 0; any failure to install or build exits non-zero.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
# The same compiler settings as test.sh, so that either script reuses the other's objects. A
# new build folder leaves the tests out: they need packages that only test.sh installs.
options=(-DCMAKE_BUILD_TYPE=Release -DQUILLET_WERROR=ON)
[ -f build/CMakeCache.txt ] || options+=(-DQUILLET_TESTS=OFF)
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target quillet quillet-tool man_pages
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat <<'TEXT'
run.sh: Quillet is built (build/quillet, build/quillet-tool), but there is no display here,
so the editor was not started. To see it:
  - in a desktop session on this machine:  ./run.sh   (or build/quillet)
  - from another machine over SSH:         ssh -X USER@HOST, then ./run.sh in this folder
  - on a virtual display, as a picture:    scripts/install-deps.sh test
                                           scripts/screenshot.sh build/quillet quillet.png
    (starts the editor under Xvfb, saves the window as quillet.png and closes both)
TEXT
    exit 0
fi
exec build/quillet
