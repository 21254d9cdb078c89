#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game from a build, starts it natively on Wayland under weston's headless backend,
# as its launcher does, and checks that its window comes up showing its board, that it stays up
# and that SIGTERM ends it quietly, as a close of its window does.
#   wayland-test.sh BUILD_DIR
# with QUANDRIL_SEE_GAME naming the test tool that finds the game's board in a picture.
set -euo pipefail
build=$1

source "$(dirname "$0")/../support/harness.sh"
show_on_failure "weston log" "$work/weston.log"

# Installed as a player installs it, with the shipped word list, into a prefix of its own.
cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "the game could not be installed"; }
# Wayland sockets live in the runtime folder, which the harness keeps private.
unset DISPLAY WAYLAND_SOCKET

# The headless backend opens no seat, tty or graphics device, so weston needs no launcher and
# runs as root as it does as anyone else; its default desktop shell is what players get. No
# idle timeout, so the screen never locks under a slow run. Drawn by the CPU, so that a
# screenshot shows what a player would see; --debug offers the screenshot protocol.
socket=quandril-wayland-test
weston --backend=headless-backend.so --use-pixman --debug --width=1024 --height=768 \
    --socket="$socket" --idle-time=0 --no-config \
    --log="$work/weston.log" >/dev/null 2>&1 &
weston=$!
pids+=("$weston")
listening() {
    kill -0 "$weston" 2>/dev/null || fail "weston stopped while starting"
    [ -S "$XDG_RUNTIME_DIR/$socket" ]
}
wait_for "$deadline" listening || fail "weston did not open its socket within $deadline s"

# The client's side of the protocol, traced on stderr, shows the window reach the compositor.
PATH="$work/usr/games:$PATH" WAYLAND_DEBUG=client WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    quandril >"$work/out.log" 2>"$work/trace.log" &
game=$!
pids+=("$game")
# Everything on stderr but the trace: a failed platform plugin, a warning, a crash.
errors() { grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' "$work/trace.log" || true; }
running() {
    local state
    read -r _ _ state _ 2>/dev/null <"/proc/$game/stat" && [ "$state" != Z ]
}
stopped() { ! running; }

conf=$work/config/Quandril/Quandril.conf
up() {
    running || fail "the game stopped while starting: $(errors)"
    # Start-up has loaded the word list once the hall of fame holds its first place, and the
    # window is up once weston has configured the toplevel titled Quandril.
    grep -qs '^Name01=Guest' "$conf" &&
        grep -Eq 'xdg_toplevel@[0-9]+\.set_title\("Quandril"\)' "$work/trace.log" &&
        grep -Eq 'xdg_surface@[0-9]+\.ack_configure\(' "$work/trace.log"
}
wait_for "$deadline" up || fail "the game window did not come up on Wayland within $deadline s"

# First, the game's board in a screenshot of weston's desktop, wherever the shell placed it. The
# window may be drawn a moment after it is configured.
[ -x "${QUANDRIL_SEE_GAME:-}" ] || fail "QUANDRIL_SEE_GAME must name the test tool that finds the board"
mkdir "$work/shots"
show_on_failure "the last screenshot" "$work/shots.log"
seen() {
    rm -f "$work/shots"/*.png
    # A compositor that draws nothing never finishes a screenshot.
    (cd "$work/shots" && WAYLAND_DISPLAY="$socket" timeout 5 weston-screenshooter) \
        >"$work/shots.log" 2>&1 || { echo "no screenshot within 5 s" >>"$work/shots.log"; return 1; }
    "$QUANDRIL_SEE_GAME" "$work/shots"/*.png >>"$work/shots.log" 2>&1
}
wait_for "$deadline" seen || fail "no screenshot of weston's desktop showed the game's board"
sleep 1
running || fail "the game did not stay up: $(errors)"

kill -TERM "$game"
wait_for "$deadline" stopped || fail "the game did not end within $deadline s of SIGTERM"
status=0
wait "$game" || status=$?
# As a close of its window ends it, with what it keeps written: no crash or abort on the way out.
[ "$status" -eq 0 ] || fail "the game ended with status $status after SIGTERM: $(errors)"
[ -z "$(errors)" ] || fail "the game wrote to stderr: $(errors)"
echo "the game runs natively on Wayland and ends quietly on SIGTERM"
