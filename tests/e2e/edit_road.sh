#!/usr/bin/env bash
# One edit from start to finish, driven as a user would with mouse and keyboard: darken the
# middle bar of code 0x00 in the segment picker, export the table as C, save the pattern
# file, quit, start again, open the file and see the edit in the grid.
# Usage: edit_road.sh PATH_TO_QUILLET
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/x11.sh
source "$here/x11.sh"
# shellcheck source=tests/e2e/glyphs.sh
source "$here/glyphs.sh"
e2e_time_limit 240 "$0" "$@"

quillet=${1:?usage: edit_road.sh PATH_TO_QUILLET}
x11_start
table="$X11_TMP/table"
font="$X11_TMP/font"

new_title='^Tessaly \[新規ファイル\]$'
# The whole table after the edit: code 0x00 without its middle bar, the others fully lit.
mapfile -t edited < <(glyph_specs ABCDEF 0; glyph_specs ABCDEFG $(seq 1 255))
font_title="^Tessaly \\[$font.QVX\\]\$"

# Double-clicks the glyph of code 0x00; the picker opens with its frame's top-left at the cursor.
picker_at_cursor() {
    glyph_point 0 G
    click_at "$PX" "$PY" 1 2
    picker=$(wait_window '^Data Select$' 10) || return 1
    picker_placed() {
        local origin
        origin=$(frame_origin "$picker")
        [ "$origin" = "$PX $PY" ] || {
            echo "  picker's frame at ($origin), cursor at ($PX $PY)" >&2
            return 1
        }
    }
    eventually 5 picker_placed
}

# Bars and buttons lie at fixed places in the picker's client area: bar g at (28, 50, 50, 10),
# OK at (72, 112, 33, 25).
darken_middle_bar() {
    local x y
    read -r x y <<<"$(client_origin "$picker")"
    click_at $((x + 53)) $((y + 55))
    click_at $((x + 88)) $((y + 124))
    wait_no_window '^Data Select$' 10 && grab_until "$X11_TMP/edited.png" 10 "${edited[@]}"
}

# The C table: 21 lines ending in CR LF, the 256 values in rows of 16 from line 6 on.
c_table_values() {
    tr -d '\r' <"$1" | sed -n '6,21p' | sed -e 's/^\t//' -e 's/\t.*//' -e 's/};$//' |
        tr ',' '\n' | grep -v '^$'
}

export_as_c() {
    menu_keys "$main" alt+f s || return 1
    local dialog
    dialog=$(wait_window '^ソース出力$' 10) || return 1
    # The file type is chosen while the name field is empty, so no completion list is open.
    # The caret blinks in the name field; Tab leads to the file-type list, whose entry 1
    # shows: once the caret has stopped blinking the list has the keyboard, and Down must
    # change what it shows (entry 2, C). Shift+Tab leads back to the name field, where the
    # caret blinks again, and Return comes when no completion list covers the field.
    focus_window "$dialog" && wait_caret "$dialog" || return 1
    focus_keys "$dialog" Tab && wait_still "$dialog" || return 1
    local before
    before=$(window_digest "$dialog")
    focus_keys "$dialog" Down
    eventually 10 window_changed "$dialog" "$before" || {
        echo "  the file-type list did not move to the C entry" >&2
        return 1
    }
    focus_keys "$dialog" shift+Tab && wait_caret "$dialog" || return 1
    focus_type "$dialog" "$table" && eventually 10 only_windows "$main" "$dialog" || return 1
    focus_keys "$dialog" Return
    wait_no_window '^ソース出力$' 10 || return 1
    [ -f "$table.C" ] || {
        echo "  no $table.C; the folder holds: $(cd "$X11_TMP" && echo *)" >&2
        return 1
    }
    local lines crlf
    lines=$(wc -l <"$table.C")
    crlf=$(grep -c $'\r$' "$table.C")
    [ "$lines" = 21 ] && [ "$crlf" = 21 ] || {
        echo "  $table.C has $lines lines, $crlf of them end in CR LF; want 21" >&2
        return 1
    }
    diff <(printf '0x3F\n'; printf '0x7F\n%.0s' $(seq 255)) <(c_table_values "$table.C") >&2
}

save_pattern_file() {
    menu_keys "$main" alt+f a || return 1
    local dialog
    dialog=$(wait_window '^SAVE IMEAGE DATA$' 10) || return 1
    focus_type "$dialog" "$font" && eventually 10 only_windows "$main" "$dialog" || return 1
    focus_keys "$dialog" Return
    wait_window "$font_title" 10 >/dev/null || return 1
    local size bytes
    size=$(stat -c %s "$font.QVX")
    bytes=$(od -An -tx1 -j16 -N2 "$font.QVX" | tr -d ' ')
    [ "$size" = 280 ] && [ "$bytes" = 3f7f ] || {
        echo "  $font.QVX: $size bytes, codes 0x00 and 0x01 stored as $bytes; want 280, 3f7f" >&2
        return 1
    }
}

quit_by_menu() {
    menu_keys "$main" alt+f x && wait_exit "$APP_PID" 10
}

open_pattern_file() {
    menu_keys "$main" alt+f o || return 1
    local dialog
    dialog=$(wait_window '^(開く|Open)$' 10) || return 1
    focus_type "$dialog" "$font.QVX" && accept_dialog "$dialog" '^(開く|Open)$' || return 1
    wait_window "$font_title" 10 >/dev/null && grab_until "$X11_TMP/opened.png" 10 "${edited[@]}"
}

app_start "$quillet"
if main=$(wait_window "$new_title" 30); then
    check "the editor starts with a new table" true
    grid_origin "$main"
    check "double-clicking glyph 0x00 opens the picker at the cursor" picker_at_cursor
    picker=$(wait_window '^Data Select$' 1)
    check "darkening bar g and OK leave glyph 0x00 without its middle bar" darken_middle_bar
    check "export as C through the menu writes 0x3F for 0x00 and 0x7F elsewhere" export_as_c
    check "saving under a bare name writes font.QVX and shows it in the title" save_pattern_file
    check "終了 ends the program" quit_by_menu
fi
# Whatever happened above, the second start is a fresh process.
kill "$APP_PID" 2>/dev/null && wait_exit "$APP_PID" 10

app_start "$quillet"
if main=$(wait_window "$new_title" 30); then
    grid_origin "$main"
    check "a new start shows glyph 0x00 fully lit again" \
        grab_until "$X11_TMP/restart.png" 10 $(glyph_specs ABCDEFG 0) 0:upper:light 0:lower:light
    check "opening font.QVX shows the edited table, nothing in front of it" open_pattern_file
fi
e2e_summary 8
