#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the program, its desktop entry and
# its icon land where a desktop looks for them, and that the entry names both; and that the
# installed quillet-tool writes the installed starting fonts and draws them.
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

tool=$prefix/bin/quillet-tool
fonts=$prefix/share/quillet/fonts
if [ -x "$tool" ]; then
    for font in blank hex ascii; do
        if [ -f "$fonts/$font.QVX" ]; then
            "$tool" new "$prefix/new-$font.QVX" "--$font" || fail "quillet-tool new --$font"
            cmp -s "$prefix/new-$font.QVX" "$fonts/$font.QVX" ||
                fail "$fonts/$font.QVX differs from what quillet-tool new --$font writes"
        else
            fail "no starting font $fonts/$font.QVX"
        fi
    done
    "$tool" render "$fonts/ascii.QVX" -o "$prefix/sheet.png" || fail "quillet-tool render to PNG"
    [ "$(head -c 8 "$prefix/sheet.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "the rendered sheet is not a PNG file"
    "$tool" render "$fonts/hex.QVX" --text "C0FFEE" -o "$prefix/text.svg" &&
        grep -q '<svg' "$prefix/text.svg" || fail "quillet-tool render --text to SVG"
else
    fail "no executable $tool"
fi

[ $failed -eq 0 ] && echo "install: program, tool, desktop entry, icon and fonts in place"
exit $failed
