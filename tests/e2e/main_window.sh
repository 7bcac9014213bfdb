#!/usr/bin/env bash
# Starts the editor in a private X server and reads the main window from a screenshot: its
# place and size, and all 256 glyphs lit as a new table has them.
# Usage: main_window.sh PATH_TO_QUILLET
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/x11.sh
source "$here/x11.sh"
# shellcheck source=tests/e2e/glyphs.sh
source "$here/glyphs.sh"
e2e_time_limit 120 "$0" "$@"

quillet=${1:?usage: main_window.sh PATH_TO_QUILLET}
x11_start
app_start "$quillet"

window_placed() {
    local info
    info=$(xwininfo -id "$window")
    grep -q 'Absolute upper-left X: *0$' <<<"$info" &&
        grep -q 'Absolute upper-left Y: *0$' <<<"$info" &&
        grep -q '^ *Width: 618$' <<<"$info" || {
        echo "  want the window at (0, 0), 618 wide; xwininfo says:" >&2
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
    check "main window at the top-left corner, 618 wide" window_placed
    grid_origin "$window"
    grab_until "$X11_TMP/start.png" 10 0:A:black 0:upper:light 255:D:black 255:lower:light
    check "all 256 glyphs show seven black bars and open gaps" all_glyphs_lit
else
    check "main window shows with the title of a new file" false
fi
e2e_summary 3
