# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests that start the real game: a scratch folder that goes with the test, the
# processes it starts, polling with a deadline, and the displays and files the game runs with.
# Sourced, not run.

work=$(mktemp -d)
pids=()
stubborn_pids=() # ended with SIGKILL: a process that ignores SIGTERM would keep the test waiting
failure_logs=()
# show_on_failure LABEL FILE: prints FILE under LABEL if the test fails.
show_on_failure() { failure_logs+=("$1" "$2"); }
cleanup() {
    local status=$? i
    if [ "$status" -ne 0 ]; then
        for ((i = 0; i < ${#failure_logs[@]}; i += 2)); do
            echo "--- ${failure_logs[i]} ---" >&2
            cat "${failure_logs[i + 1]}" >&2 2>/dev/null || true
        done
    fi
    kill "${pids[@]}" 2>/dev/null || true
    kill -KILL "${stubborn_pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf -- "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A loaded machine may be slow to start a server or map a window; give each step this long.
deadline=15
# wait_for SECONDS COMMAND...: polls COMMAND until it succeeds; false after SECONDS.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# Settings, the record, caches and a runtime folder of the test's own, never the user's: a game
# the test closes keeps its deal in the record.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data"
# private_bus_services: what a private session bus starts on demand, the accessibility bus and
# dconf among them, gets the folders above too. Only on a bus the test started itself.
private_bus_services() {
    dbus-update-activation-environment XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
}

# start_xvfb: starts Xvfb on the first free display, so that runs side by side never race for
# the same number, and exports DISPLAY once it accepts connections. It logs each client that
# connects, with its process id, for x_client.
display_named() { [ -s "$work/display" ] && read -r display <"$work/display" && [ -n "$display" ]; }
start_xvfb() {
    show_on_failure "X server log" "$work/xvfb.log"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -audit 2 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for "$deadline" display_named || fail "Xvfb did not start within $deadline s"
    export DISPLAY=":$display"
}

# x_client PID: whether process PID has connected to the Xvfb that start_xvfb started.
x_client() { grep -q "client [0-9]* connected from local host (.* pid=$1 )" "$work/xvfb.log"; }

# game_window PID TITLE: prints the id of the mapped window titled exactly TITLE that process PID
# shows, if there is one; a window of the same title from anything else is not the game's.
game_window() {
    local window
    for window in $(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null); do
        [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$1" ] && echo "$window" && return
    done
    true
}

# window_place WINDOW: prints where WINDOW's inside lies on the screen: X Y WIDTH HEIGHT. From
# xwininfo, as xdotool counts a window manager's frame twice.
window_place() {
    local info
    info=$(xwininfo -id "$1") || fail "window $1 is not on the screen"
    sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' <<<"$info" | tr '\n' ' '
    echo
}

# sees_game WINDOW: grabs WINDOW from the X screen, and fails, saying what the grab showed instead,
# unless it shows the game's board where the window is. The first check of each test that starts
# the game on X, so that a blank screen or someone else's window never passes for the game.
# Needs QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME, the test tools of those names.
sees_game() {
    local x y width height picture=$work/seen-$1.png
    [ -x "${QUANDRIL_GRAB_SCREEN:-}" ] && [ -x "${QUANDRIL_SEE_GAME:-}" ] ||
        fail "QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME must name the test tools that look at the screen"
    read -r x y width height < <(window_place "$1")
    "$QUANDRIL_GRAB_SCREEN" "$x" "$y" "$width" "$height" "$picture" ||
        fail "could not grab window $1 from the screen at $x, $y"
    "$QUANDRIL_SEE_GAME" "$picture" 0 0 >/dev/null ||
        fail "the game's board is not on the screen where its window is (${width}x$height at $x, $y)"
}

# start_metacity: starts metacity, a window manager that honours the hints Qt sets and makes the
# windows it maps active, and returns once it manages the screen. It wants a session bus.
start_metacity() {
    show_on_failure "window manager output" "$work/wm.log"
    # Settings in memory: metacity writes some at start-up, and they belong to no one here. Off
    # the accessibility bus, where a screen reader would read it too.
    GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 metacity --replace --sm-disable --compositor=none \
        >"$work/wm.log" 2>&1 &
    pids+=($!)
    wait_for "$deadline" wm_running || fail "metacity did not start managing the screen within $deadline s"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# copy_beside_fixture_words PROGRAM: copies the game to $work/quandril, beside a word list in
# which only EXAMPLE can be dealt.
copy_beside_fixture_words() {
    cp "$1" "$work/quandril"
    printf '%s\r\n' example maple map lamp axe ample exam pale >"$work/words.dat"
}
