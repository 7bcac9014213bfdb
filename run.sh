#!/usr/bin/env bash
# Installs what is missing, builds Quillet (Release) into build/ and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display found. Quillet is built at build/quillet." >&2
    echo "Start it from a desktop session, or under a virtual display: xvfb-run -a build/quillet" >&2
    exit 1
fi
exec build/quillet "$@"
