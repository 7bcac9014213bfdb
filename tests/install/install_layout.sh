#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the program, its desktop entry and
# its icon land where a desktop looks for them, and that the entry names both.
# Usage: install_layout.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: install_layout.sh BUILD_DIR}
prefix=$(mktemp -d -t quillet-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

if ! out=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    echo "$out"
    fail "cmake --install into $prefix"
fi

program=$prefix/bin/quillet
entry=$prefix/share/applications/quillet.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/quillet.svg

[ -x "$program" ] || fail "no executable $program"
[ -f "$icon" ] && grep -q '<svg' "$icon" || fail "no SVG icon at $icon"
if [ -f "$entry" ]; then
    # The entry starts the program by its installed name and finds the icon by its name.
    grep -qx "Exec=$(basename "$program")" "$entry" || fail "Exec= of $entry is not the program"
    grep -qx "Icon=$(basename "$icon" .svg)" "$entry" || fail "Icon= of $entry is not the icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    else
        echo "note: desktop-file-validate is not installed; the entry is not validated"
    fi
else
    fail "no desktop entry at $entry"
fi

[ $failed -eq 0 ] && echo "install: program, desktop entry and icon in place"
exit $failed
