#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the program, its desktop entry and
# its icon land where a desktop looks for them, and that the entry names both.
# Then it checks that the installed file type names pattern files by signature and extension.
# Usage: install_layout.sh BUILD_DIR MIME_PROBE
set -uo pipefail
build=${1:?usage: install_layout.sh BUILD_DIR MIME_PROBE}
probe=${2:?usage: install_layout.sh BUILD_DIR MIME_PROBE}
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

for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/quillet.png
    [ "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
        fail "no PNG icon at $png"
done

# The file type: the database built from the installed package must know pattern files by
# their signature (whatever the name) and by the .QVX extension (whatever the content).
mime=$prefix/share/mime
type=application/x-quillet-glyphset
[ -f "$prefix/share/icons/hicolor/scalable/mimetypes/${type/\//-}.svg" ] ||
    fail "no icon for $type"
if update-mime-database "$mime" && [ -f "$mime/${type}.xml" ]; then
    files=$prefix/files
    mkdir -p "$files"
    { printf 'QUILLET GLYPHSET'; head -c 264 /dev/zero; } >"$files/font.QVX"
    cp "$files/font.QVX" "$files/no-extension"
    printf 'not a pattern file\n' >"$files/damaged.qvx"
    printf 'QUILLET\n' >"$files/notes.txt"
    expected="$type $type $type text/plain"
    got=$(XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share:/usr/share \
        "$probe" "$files/font.QVX" "$files/no-extension" "$files/damaged.qvx" "$files/notes.txt")
    [ "$(echo $got)" = "$expected" ] || fail "file types: got '$(echo $got)', expected '$expected'"
else
    fail "update-mime-database does not accept the installed type $type"
fi

[ $failed -eq 0 ] && echo "install: program, desktop entry, icons and file type in place"
exit $failed
