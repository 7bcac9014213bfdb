#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the program, its desktop entry and
# its icon land where a desktop looks for them, and that the entry names both; that the tool
# and both manual pages are installed; that the installed file type names pattern files by
# signature and by extension; that the installed quillet-tool writes the installed starting
# fonts and draws them; that the print module is installed in the program's own folder under
# the library folder, where a program in the installed bin folder finds it (PRINT_PROBE, the
# print module's test program, run from there); and that README's CMake and make recipes for
# the tool work as written there with the installed tool.
# Usage: install_layout.sh BUILD_DIR MIME_PROBE PRINT_PROBE
set -uo pipefail
usage="usage: install_layout.sh BUILD_DIR MIME_PROBE PRINT_PROBE"
build=${1:?$usage}
probe=${2:?$usage}
print_probe=${3:?$usage}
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

# The print module: in lib/quillet (or lib/<multiarch>/quillet), not beside the program, which
# does without Qt's print library; a program in the installed bin folder loads it from there.
modules=$(find "$prefix" -name quillet-print.so)
if [[ $modules =~ ^$prefix/lib(/[^/]+)?/quillet/quillet-print\.so$ ]]; then
    module=$modules
    ! ldd "$program" | grep -q libQt6PrintSupport || fail "$program links Qt's print library"
    cp "$print_probe" "$prefix/bin/print-probe"
    if ! out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/print-probe" \
        --gtest_filter=PrintModuleTest.ThePrintLibraryIsLoadedOnlyByTheFirstPrintCommand 2>&1) ||
        ! grep -qxF "print module loaded from $module" <<<"$out"; then
        echo "$out"
        fail "a program in $prefix/bin does not load $module"
    fi
    rm -f "$prefix/bin/print-probe"
else
    fail "the print module is not installed as lib/quillet/quillet-print.so: '$modules'"
fi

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

tool=$prefix/bin/quillet-tool
fonts=$prefix/share/quillet/fonts
if [ -x "$tool" ]; then
    "$tool" --version | grep -qx 'quillet-tool [0-9.]*' || fail "$tool --version"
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

# Both pages render without a warning; the tool's names every option.
for page in quillet quillet-tool; do
    file=$prefix/share/man/man1/$page.1
    if [ -f "$file" ]; then
        warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man -Tutf8 "$file" 2>&1)
        [ -z "$warnings" ] || fail "$file: $warnings"
    else
        fail "no manual page $file"
    fi
done
toolpage=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/quillet-tool.1" 2>/dev/null)
for option in version format output bits charset range invert name attribute address; do
    grep -qF -- "--$option" <<<"$toolpage" || fail "the tool's manual page does not name --$option"
done

# README's recipes as README.md writes them (its fenced cmake and make blocks), in a small
# firmware project, with the installed tool found on PATH.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
recipe() {
    awk -v fence="\`\`\`$1" '$0 == fence { on = 1; next } /^```/ { on = 0 } on' "$source_dir/README.md"
}
project=$prefix/firmware
mkdir -p "$project"
cp "$source_dir/tests/data/tools/sample.QVX" "$project/font.QVX"
printf '#include "seg7_table.h"\nint main(void) { return seg7_table[0] == 0xFF; }\n' >"$project/main.c"
{
    echo 'cmake_minimum_required(VERSION 3.25)'
    echo 'project(firmware C)'
    echo 'add_executable(firmware main.c)'
    recipe cmake
} >"$project/CMakeLists.txt"
recipe make >"$project/Makefile"
export PATH=$prefix/bin:$PATH
if ! out=$(cmake -S "$project" -B "$project/build" 2>&1 && cmake --build "$project/build" 2>&1); then
    echo "$out"
    fail "README's CMake recipe"
fi
if ! out=$(make -C "$project" seg7_table.h 2>&1); then
    echo "$out"
    fail "README's make recipe"
elif ! cmp -s "$project/seg7_table.h" "$project/build/seg7_table.h"; then
    fail "README's two recipes made different headers"
fi

[ $failed -eq 0 ] && echo "install: programs, print module, manual pages, desktop entry, icons, file type and fonts in place; README's recipes work"
exit $failed
