#!/usr/bin/env bash
# Makes docs/screenshot.png: the real main window under Xvfb, showing a seven-segment ASCII
# font opened from a pattern file, with the cell of "A" selected.
# With "picker" as the third argument, the cell of "0" is then double-clicked and the picture
# shows the segment picker open over the grid (docs/first-font.png).
# Usage: scripts/screenshot.sh [PATH_TO_QUILLET [OUTPUT_PNG [picker]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quillet=${1:-$root/build/quillet}
output=${2:-$root/docs/screenshot.png}
shot=${3:-window}
[ -x "$quillet" ] || {
    echo "screenshot: no program at $quillet; build it first (scripts/build.sh build)" >&2
    exit 1
}
# shellcheck source=tests/e2e/x11.sh
source "$root/tests/e2e/x11.sh"
# shellcheck source=tests/e2e/glyphs.sh
source "$root/tests/e2e/glyphs.sh"

# Pattern bytes, bit 0 = a ... bit 6 = g. Codes 0x00-0x0F hold the hexadecimal digits,
# 0x20-0x7F printable ASCII; the upper half repeats the lower half.
hex_digits="3F 06 5B 4F 66 6D 7D 07 7F 6F 77 7C 39 5E 79 71"
control="00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
ascii="00 0A 22 00 6D 52 00 02 39 0F 63 70 10 40 08 52
3F 06 5B 4F 66 6D 7D 07 7F 6F 09 0D 58 48 4C 53
5F 77 7C 39 5E 79 71 3D 76 30 1E 75 38 37 54 3F
73 67 50 6D 78 3E 1C 2A 76 6E 5B 39 64 0F 23 08
20 5F 7C 58 5E 7B 71 6F 74 10 0E 75 30 37 54 5C
73 67 50 6D 78 1C 1C 2A 76 6E 5B 46 30 70 01 00"
half="$hex_digits $control $ascii"

write_font() {
    local byte
    printf 'QUILLET GLYPHSET'
    for byte in $half $half; do
        printf '%b' "\\x$byte"
    done
    printf 'abcdefg '
}

X11_TMP_PREFIX=quillet
x11_start
font="$X11_TMP/ascii.QVX"
write_font >"$font"

app_start "$quillet"
main=$(wait_window '^Tessaly \[新規ファイル\]$' 30)
grid_origin "$main"
focus_keys "$main" alt+f o
dialog=$(wait_window '^(開く|Open)$' 10)
focus_type "$dialog" "$font"
accept_dialog "$dialog" '^(開く|Open)$'
wait_window "^Tessaly \\[$font\\]\$" 10 >/dev/null
# The click on the glyph of "A" selects it; the first click may only close the file-name
# completion list that the dialog leaves open.
glyph_point 0x41 G
click_at "$PX" "$PY"
sleep 0.3
click_at "$PX" "$PY"
xdotool mousemove 1000 760
grab_until "$X11_TMP/screen.png" 10 65:G:black 65:D:light 0:G:light 0:A:black
mkdir -p "$(dirname "$output")"
if [ "$shot" = picker ]; then
    glyph_point 0x30 G
    xdotool mousemove "$PX" "$PY" click --repeat 2 --delay 80 1
    picker=$(wait_window '^Data Select$' 10)
    # The picker is a window of its own over the grid: take the screen where the main window is.
    read -r width height <<<"$(frame_size "$main")"
    xdotool mousemove 1000 760
    wait_still "$picker"
    import -window root -crop "${width}x${height}+0+0" +repage -strip \
        -define png:exclude-chunks=date,time "$output"
else
    import -window "$main" -strip -define png:exclude-chunks=date,time "$output"
fi
echo "screenshot: wrote $output ($(identify -format '%wx%h' "$output"))"
