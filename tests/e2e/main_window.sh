#!/usr/bin/env bash
# Starts the editor in a private X server and reads the main window from a screenshot: its
# place and size, and all 256 glyphs lit as a new table has them; then opens the About box.
# With a window manager (E2E_WM) the frames it draws count: the main window's title bar starts
# at the screen's corner and the About box's frame is centred.
# Usage: main_window.sh PATH_TO_QUILLET
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/x11.sh
source "$here/x11.sh"
# shellcheck source=tests/e2e/glyphs.sh
source "$here/glyphs.sh"
e2e_time_limit 240 "$0" "$@"

quillet=${1:?usage: main_window.sh PATH_TO_QUILLET}
x11_start
app_start "$quillet"

window_placed() {
    local info origin
    info=$(xwininfo -id "$window")
    origin=$(frame_origin "$window")
    [ "$origin" = "0 0" ] && grep -q '^ *Width: 618$' <<<"$info" || {
        echo "  want the frame at (0, 0) and the client area 618 wide; the frame is at ($origin)," \
            "xwininfo says:" >&2
        grep -E 'Absolute|Width|Height' <<<"$info" >&2
        return 1
    }
    local height
    height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    # A menu bar of some rows sits above the 652 rows of the client area.
    [ "$height" -gt 652 ] && [ "$height" -lt 700 ] || {
        echo "  window height $height is not 652 plus a menu bar" >&2
        return 1
    }
}

# The screen is 1024 x 768; the frame's centre may be half a pixel off.
frame_centred() {
    local x y width height
    read -r x y <<<"$(frame_origin "$1")"
    read -r width height <<<"$(frame_size "$1")"
    local dx=$((2 * x + width - 1024)) dy=$((2 * y + height - 768))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] || {
        echo "  frame ${width}x$height at ($x, $y) is not centred on the 1024x768 screen" >&2
        return 1
    }
}

about_box_centred() {
    menu_keys "$window" alt+h a || return 1
    local box
    box=$(wait_window '^バージョン情報$' 10) || return 1
    eventually 5 frame_centred "$box" || return 1
    focus_keys "$box" Return && wait_no_window '^バージョン情報$' 10
}

all_glyphs_lit() {
    local code probes
    mapfile -t probes < <(glyph_specs ABCDEFG $(seq 0 255))
    for code in $(seq 0 255); do
        probes+=("$code:upper:light" "$code:lower:light")
    done
    check_glyphs "$X11_TMP/start.png" "${probes[@]}"
}

if window=$(wait_window '^Tessaly \[新規ファイル\]$' 30); then
    check "main window shows with the title of a new file" true
    check "main window's frame at the top-left corner, 618 wide" eventually 5 window_placed
    grid_origin "$window"
    grab_until "$X11_TMP/start.png" 10 0:A:black 0:upper:light 255:D:black 255:lower:light
    check "all 256 glyphs show seven black bars and open gaps" all_glyphs_lit
    check "the About box opens with its frame centred on the screen" about_box_centred
else
    check "main window shows with the title of a new file" false
fi
e2e_summary 4
