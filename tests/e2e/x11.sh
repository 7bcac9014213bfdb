# Helpers for driving the editor in a private X server, sourced by the real-window tests and
# by scripts/screenshot.sh. Needs Xvfb, xdotool, xwininfo and ImageMagick (import, convert).
#
# x11_start                   starts Xvfb on a free display, exports DISPLAY, makes X11_TMP
#                             (named after X11_TMP_PREFIX), all undone when the script ends
# app_start BINARY            starts the editor on it (APP_PID)
# wait_window REGEX [SECS]    prints the id of the visible window whose title matches
# wait_no_window REGEX [SECS] waits until no visible window has that title
# wait_exit PID [SECS]        waits until the process has ended
# focus_keys WINDOW KEYS...   gives WINDOW the keyboard and presses the named keys
# focus_type WINDOW TEXT      gives WINDOW the keyboard and types TEXT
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
    for tool in Xvfb xdotool xwininfo import convert identify od timeout; do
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

# Without a window manager the keyboard goes where the pointer is unless a window is given
# the focus; a short delay lets a menu open before the key that picks its item.
focus_keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" && xdotool key --delay 150 "$@"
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
    xdotool windowfocus --sync "$1" && xdotool type --delay 10 "$2"
}

grab() {
    import -window "${2:-root}" "$1"
}

pixel_values() {
    local file=$1
    shift
    local width
    width=$(identify -format '%w' "$file")
    convert "$file" -colorspace gray -depth 8 gray:- | od -An -v -tu1 -w"$width" |
        awk -v points="$*" '
            { row[NR - 1] = $0 }
            END {
                n = split(points, p, " ")
                for (i = 1; i < n; i += 2) {
                    split(row[p[i + 1]], v, " ")
                    printf "%s%s", v[p[i] + 1], (i + 2 < n ? " " : "\n")
                }
            }'
}

check() {
    local name=$1
    shift
    # A subshell, so that a fault in the check itself fails it instead of skipping it.
    if ("$@"); then
        E2E_PASSED=$((E2E_PASSED + 1))
        echo "ok: $name"
    else
        E2E_FAILED=$((E2E_FAILED + 1))
        echo "FAILED: $name"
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
