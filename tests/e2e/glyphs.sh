# Where the main window's glyphs lie on the screen, and checks of their bars in a screenshot.
# Sourced after x11.sh.

# Inside a 31 x 31 glyph: a pixel in the middle of each bar, and one in each of the two
# openings between the bars.
declare -A PART_X=([A]=15 [B]=27 [C]=27 [D]=15 [E]=3 [F]=3 [G]=15 [upper]=15 [lower]=15)
declare -A PART_Y=([A]=1 [B]=8 [C]=21 [D]=28 [E]=21 [F]=8 [G]=14 [upper]=7 [lower]=21)

# The client area lies below the menu bar, which takes what the window has above 652 rows;
# the grid lies at (0, 8) in the client area.
grid_origin() {
    local info x y height
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    GRID_X=$x
    GRID_Y=$((y + height - 652 + 8))
}

# glyph_point CODE PART sets PX, PY to the screen point of PART of the glyph of CODE.
# Code n is in column n/16 + 1, row n%16 + 1; the glyph of column c, row r lies at
# (36c + 1, 36r - 14) in the grid.
glyph_point() {
    local code=$1 part=$2
    PX=$((GRID_X + 36 * (code / 16 + 1) + 1 + PART_X[$part]))
    PY=$((GRID_Y + 36 * (code % 16 + 1) - 14 + PART_Y[$part]))
}

# check_glyphs FILE CODE:PART:black|light ... checks every point in one pass over the image
# and names the first few that differ.
check_glyphs() {
    local file=$1
    shift
    local probe code part want points=()
    for probe in "$@"; do
        code=${probe%%:*}
        part=${probe#*:}
        part=${part%%:*}
        glyph_point "$code" "$part"
        points+=("$PX" "$PY")
    done
    local values
    read -r -a values <<<"$(pixel_values "$file" "${points[@]}")"
    local i=0 wrong=0 value is
    for probe in "$@"; do
        code=${probe%%:*}
        part=${probe#*:}
        want=${part#*:}
        part=${part%%:*}
        value=${values[$i]:-none}
        case $value in
        none) is=missing ;;
        *) if [ "$value" -lt 64 ]; then is=black; else is=light; fi ;;
        esac
        if [ "$is" != "$want" ]; then
            wrong=$((wrong + 1))
            [ $wrong -le 8 ] && printf '  glyph 0x%02X, %s at (%s, %s): want %s, grey value %s\n' \
                "$code" "$part" "${points[2 * i]}" "${points[2 * i + 1]}" "$want" "$value" >&2
        fi
        i=$((i + 1))
    done
    [ $wrong -gt 8 ] && echo "  ... $wrong points differ in all" >&2
    [ $wrong -eq 0 ]
}

# grab_until FILE SECS PROBE... takes screenshots until the glyphs match PROBE (the window may
# not have painted yet); FILE keeps the last one. When they never match, it names the
# points that differ in the last one.
grab_until() {
    local file=$1 deadline=$((SECONDS + $2))
    shift 2
    while :; do
        grab "$file"
        check_glyphs "$file" "$@" 2>/dev/null && return 0
        [ $SECONDS -ge $deadline ] && break
        sleep 0.2
    done
    check_glyphs "$file" "$@"
}

# glyph_specs PATTERN CODE... prints the probes of all seven bars of the codes for
# check_glyphs: PATTERN lists the lit letters, say ABCDEF.
glyph_specs() {
    local lit=$1 code part
    shift
    for code in "$@"; do
        for part in A B C D E F G; do
            if [[ $lit == *$part* ]]; then echo "$code:$part:black"; else echo "$code:$part:light"; fi
        done
    done
}
