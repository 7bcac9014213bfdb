# Helpers for driving the editor in a private X server, sourced by the real-window tests and
# by scripts/screenshot.sh. Needs Xvfb, xdotool, xwininfo, xprop, perl and ImageMagick
# (import, convert, identify).
#
# x11_start                   starts Xvfb on a free display, exports DISPLAY, makes X11_TMP
#                             (named after X11_TMP_PREFIX), all undone when the script ends;
#                             with E2E_WM set (say openbox) it runs that window manager too
# app_start BINARY            starts the editor on it (APP_PID)
# wait_window REGEX [SECS]    prints the id of the visible window whose title matches
# wait_no_window REGEX [SECS] waits until no visible window has that title
# wait_exit PID [SECS]        waits until the process has ended
# eventually SECS COMMAND...  runs COMMAND until it succeeds, quietly, for up to SECS seconds;
#                             the last try speaks
# client_origin WINDOW        the screen point of WINDOW's client area: "X Y"
# frame_origin WINDOW         the same for the frame the window manager draws around it
# frame_size WINDOW           the frame's "WIDTH HEIGHT"
# focus_window WINDOW         gives WINDOW the keyboard and waits until it has it
# focus_keys WINDOW KEYS...   gives WINDOW the keyboard and presses the named keys
# menu_keys WINDOW MENU ITEM  opens a menu of WINDOW by its key, waits for it, picks ITEM
# only_windows WINDOW...      these are all the windows the editor shows (no menu, no list)
# focus_type WINDOW TEXT      gives WINDOW the keyboard and types TEXT once a caret blinks
# window_digest WINDOW        a checksum of WINDOW's pixels
# window_changed WINDOW SUM   WINDOW's pixels no longer have that checksum
# wait_still WINDOW [SECS]    waits until WINDOW's pixels stay the same (no caret blinks)
# wait_caret WINDOW [SECS]    waits until a text field of WINDOW blinks its caret
# click_at X Y [BUTTON [N]]   moves the pointer to a screen point and clicks N times
# grab FILE [WINDOW]          screenshot of the whole screen, or of one window
# pixel_values FILE X Y...    grey values (0 black .. 255 white) at the given points
# check NAME COMMAND...       runs COMMAND in a subshell, counts it as passed or failed
# e2e_summary PLANNED         prints "e2e: N passed, M failed"; status 1 when any failed
#                             or when fewer than PLANNED checks ran

X11_PIDS=()
E2E_PASSED=0
E2E_FAILED=0

x11_cleanup() {
    local status=$? pid
    for pid in "${X11_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${X11_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${X11_TMP:-}" ]; then
        if [ "$status" -eq 0 ] && [ -z "${X11_KEEP:-}" ]; then
            rm -rf "$X11_TMP"
        else
            echo "e2e: screenshots and logs kept in $X11_TMP" >&2
        fi
    fi
}

x11_start() {
    local tool
    for tool in Xvfb xdotool xwininfo xprop perl import convert identify timeout; do
        command -v "$tool" >/dev/null || {
            echo "e2e: $tool is missing; scripts/install-deps.sh installs it" >&2
            exit 1
        }
    done
    X11_TMP=$(mktemp -d -t "${X11_TMP_PREFIX:-quillet-e2e}.XXXXXX")
    trap x11_cleanup EXIT
    trap 'echo "e2e: stopped: time limit reached or interrupted" >&2; exit 124' TERM INT
    # Xvfb picks a free display itself and writes its number, so parallel runs never collide.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$X11_TMP/display" >"$X11_TMP/xvfb.log" 2>&1 &
    X11_PIDS+=($!)
    local deadline=$((SECONDS + 15))
    until [ -s "$X11_TMP/display" ]; do
        if [ $SECONDS -ge $deadline ] || ! kill -0 "${X11_PIDS[0]}" 2>/dev/null; then
            echo "e2e: Xvfb did not start:" >&2
            cat "$X11_TMP/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$X11_TMP/display")"
    export DISPLAY
    # The editor's settings and Qt's file-dialog history stay inside the run.
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$X11_TMP/runtime" \
        XDG_CONFIG_HOME="$X11_TMP/config" XDG_CACHE_HOME="$X11_TMP/cache"
    unset WAYLAND_DISPLAY
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    if [ -n "${E2E_WM:-}" ]; then
        wm_start "$E2E_WM"
    fi
}

# Starts a window manager and waits until it manages the screen.
wm_start() {
    command -v "$1" >/dev/null || {
        echo "e2e: $1 is missing; scripts/install-deps.sh installs it" >&2
        exit 1
    }
    "$1" >"$X11_TMP/wm.log" 2>&1 &
    X11_PIDS+=($!)
    local deadline=$((SECONDS + 15))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if [ $SECONDS -ge $deadline ]; then
            echo "e2e: the window manager $1 did not start:" >&2
            cat "$X11_TMP/wm.log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

app_start() {
    "$1" >>"$X11_TMP/app.log" 2>&1 &
    APP_PID=$!
    X11_PIDS+=("$APP_PID")
}

wait_window() {
    local regex=$1 deadline=$((SECONDS + ${2:-20})) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "e2e: no window titled /$regex/ appeared" >&2
    return 1
}

wait_no_window() {
    local regex=$1 deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        xdotool search --onlyvisible --name "$regex" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "e2e: the window titled /$regex/ did not close" >&2
    return 1
}

wait_exit() {
    local pid=$1 deadline=$((SECONDS + ${2:-20}))
    while kill -0 "$pid" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            echo "e2e: process $pid did not end" >&2
            return 1
        fi
        sleep 0.1
    done
    wait "$pid" 2>/dev/null || true
}

eventually() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && {
            "$@"
            return
        }
        sleep 0.1
    done
}

client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                             END { print x, y }'
}

# Left, right, top and bottom of the frame; none without a window manager.
frame_extents() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    echo "${extents:-0 0 0 0}"
}

frame_origin() {
    local x y left right top bottom
    read -r x y <<<"$(client_origin "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    echo "$((x - left)) $((y - top))"
}

frame_size() {
    local width height left right top bottom
    read -r width height <<<"$(xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
                                                    END { print w, h }')"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    echo "$((width + left + right)) $((height + top + bottom))"
}

# Without a window manager the keyboard goes where the pointer is unless a window is given
# the focus; with one, the window is activated through it. Either way the keys are sent only
# once the X server has put the focus on the window.
focus_window() {
    local window=$1 deadline=$((SECONDS + 10))
    while :; do
        # Asked every time: the server may still name a window that the program has already
        # seen lose the focus, and only a new request tells the program it has it again.
        if [ -n "${E2E_WM:-}" ]; then
            xdotool windowactivate "$window" 2>/dev/null
        else
            xdotool windowfocus "$window" 2>/dev/null
        fi
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
        [ $SECONDS -ge $deadline ] && break
        sleep 0.1
    done
    echo "e2e: window $window did not get the keyboard" >&2
    return 1
}

focus_keys() {
    local window=$1
    shift
    focus_window "$window" && xdotool key --delay 150 "$@"
}

# The editor's visible windows, one id a line; an open menu is one of them.
app_windows() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort
}

# new_app_window BEFORE: a window of the editor shows that was not among BEFORE (a list from
# app_windows); a window that closes meanwhile does not count.
new_app_window() {
    [ -n "$(comm -13 <(echo "$1") <(app_windows))" ]
}

# only_windows WINDOW...: these are all the windows the editor shows.
only_windows() {
    [ "$(app_windows)" = "$(printf '%s\n' "$@" | sort)" ]
}

menu_keys() {
    local window=$1 menu=$2 item=$3 before
    focus_window "$window" || return 1
    before=$(app_windows)
    xdotool key "$menu"
    eventually 10 new_app_window "$before" || {
        echo "e2e: the menu of $menu did not open; the editor's windows were" $before \
            "and are" $(app_windows) "; the keyboard is on $(xdotool getwindowfocus)" >&2
        return 1
    }
    xdotool key "$item"
}

# xdotool's own --sync waits long when the pointer is already in place, so this polls.
click_at() {
    local x=$1 y=$2 button=${3:-1} repeat=${4:-1} deadline=$((SECONDS + 5))
    xdotool mousemove "$x" "$y"
    until [ "$(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ')" = "X=$x Y=$y " ]; do
        [ $SECONDS -ge $deadline ] && break
        sleep 0.05
    done
    xdotool click --repeat "$repeat" --delay 80 "$button"
}

focus_type() {
    focus_window "$1" && wait_caret "$1" && xdotool type --delay 10 "$2"
}

# accept_dialog WINDOW TITLE_REGEX: presses Return in a file dialog until it has closed. When
# the typed name is that of an existing file, a completion list may open over the name field
# at any moment; a Return that reaches the list only closes it.
accept_dialog() {
    local try
    for try in 1 2 3; do
        focus_keys "$1" Return
        wait_no_window "$2" 3 2>/dev/null && return 0
    done
    echo "e2e: the window titled /$2/ did not close on Return" >&2
    return 1
}

window_digest() {
    import -window "$1" rgb:- 2>/dev/null | md5sum
}

# window_changed WINDOW DIGEST: the window no longer shows what DIGEST was taken of.
window_changed() {
    [ "$(window_digest "$1")" != "$2" ]
}

# A focused text field blinks its caret every half second, so three equal looks a third of a
# second apart mean that no text field of the window has the keyboard and nothing is drawing.
wait_still() {
    local window=$1 deadline=$((SECONDS + ${2:-10})) a b c
    a=$(window_digest "$window")
    while :; do
        sleep 0.35
        b=$(window_digest "$window")
        sleep 0.35
        c=$(window_digest "$window")
        [ "$a" = "$b" ] && [ "$b" = "$c" ] && return 0
        [ $SECONDS -ge $deadline ] && break
        a=$c
    done
    echo "e2e: window $window kept changing" >&2
    return 1
}

# A text field with the keyboard blinks its caret every half second: the window shows again
# what it showed a few looks ago, after showing something else. A window that is still being
# drawn or filled changes too, but does not go back.
wait_caret() {
    local window=$1 deadline=$((SECONDS + ${2:-10})) now seen=()
    seen+=("$(window_digest "$window")")
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.2
        now=$(window_digest "$window")
        if [ "$now" != "${seen[-1]}" ]; then
            local earlier
            for earlier in "${seen[@]}"; do
                [ "$now" = "$earlier" ] && return 0
            done
        fi
        seen+=("$now")
        [ ${#seen[@]} -gt 4 ] && seen=("${seen[@]:1}")
    done
    echo "e2e: no caret blinks in window $window" >&2
    return 1
}

grab() {
    import -window "${2:-root}" "$1"
}

pixel_values() {
    local file=$1
    shift
    local width
    width=$(identify -format '%w' "$file")
    convert "$file" -colorspace gray -depth 8 gray:- |
        perl -e 'my ($w, @p) = @ARGV; local $/; my $d = <STDIN>;
                 my @v; while (my ($x, $y) = splice(@p, 0, 2)) {
                     my $i = $y * $w + $x; push @v, $i < length($d) ? ord(substr($d, $i, 1)) : "";
                 }
                 print join(" ", @v), "\n";' "$width" "$@"
}

check() {
    local name=$1 start=$SECONDS
    shift
    # A subshell, so that a fault in the check itself fails it instead of skipping it.
    if ("$@"); then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "ok: $name ($((SECONDS - start)) s)"
    else
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAILED: $name ($((SECONDS - start)) s)"
        # What the screen showed when the check gave up, kept with the run's logs.
        import -window root "$X11_TMP/failed-$E2E_FAILED.png" 2>/dev/null
    fi
}

e2e_summary() {
    local planned=$1 skipped
    # A fault in the script can abort a whole block of checks; those count as failed.
    skipped=$((planned - E2E_PASSED - E2E_FAILED))
    if [ $skipped -gt 0 ]; then
        echo "FAILED: $skipped of the $planned checks did not run"
        E2E_FAILED=$((E2E_FAILED + skipped))
    fi
    echo "e2e: $E2E_PASSED passed, $E2E_FAILED failed"
    [ "$E2E_FAILED" -eq 0 ]
}

# The overall time limit: the script starts itself again under timeout(1), whose TERM runs
# the cleanup above.
e2e_time_limit() {
    local seconds=$1 script=$2
    shift 2
    if [ -z "${E2E_TIMED:-}" ]; then
        E2E_TIMED=1 exec timeout -k 5 "$seconds" bash "$script" "$@"
    fi
}
