#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game under Xvfb with metacity, a window manager that honours the hints Qt
# sets, and checks that the hall of fame is offered neither minimising nor maximising, and that
# Esc and its OK button close it; then that the game window can be resized and reopens at the
# size it was left at.
#   window-manager-test.sh PATH_TO_QUANDRIL
# with QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME naming the test tools that look at the screen.
set -euo pipefail
program=$1
# metacity and the game each look for a session bus; give them a private one.
if [ -z "${QUANDRIL_WM_INNER:-}" ]; then
    exec env QUANDRIL_WM_INNER=1 dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/../support/harness.sh"
private_bus_services
show_on_failure "game output" "$work/game.log"
copy_beside_fixture_words "$program"
start_xvfb
start_metacity

QT_QPA_PLATFORM=xcb "$work/quandril" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")

# visible TITLE: prints the id of the mapped window titled exactly TITLE, if there is one.
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
shown() { [ -n "$(visible "$1")" ]; }
gone() { [ -z "$(visible "$1")" ]; }
main_title=Quandril
hof_title='Quandril - Hall of fame!'

# First, that the window of that title is the game's, and shows its board.
ours() { [ -n "$(game_window "$game" "$main_title")" ]; }
wait_for "$deadline" ours || fail "the game window did not appear within $deadline s"
main=$(game_window "$game" "$main_title")
sees_game "$main"

# X11 asks the icon for its pictures when the window is made; the icon reads them only then, and
# every size up to 128 must reach the window manager (Qt leaves out larger ones, whose property
# would exceed what an X11 request may carry).
icon_sizes=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 24 32 48 64 128; do
    [[ $icon_sizes == *"Icon ($size x $size)"* ]] ||
        fail "the window's icon lacks its ${size}-pixel picture: $icon_sizes"
done

# open_hall_of_fame: clicks Hi Scores and sets hof to the window that opens.
open_hall_of_fame() {
    xdotool mousemove --window "$main" 128 328 click 1
    wait_for "$deadline" shown "$hof_title" ||
        fail "the hall of fame did not open within $deadline s of clicking Hi Scores"
    hof=$(visible "$hof_title")
}

open_hall_of_fame
# The manager publishes what it offers once it manages the window.
allowed_actions() { xprop -id "$hof" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q '= '; }
wait_for "$deadline" allowed_actions ||
    fail "metacity set no _NET_WM_ALLOWED_ACTIONS on the hall of fame within $deadline s"
actions=$(xprop -id "$hof" _NET_WM_ALLOWED_ACTIONS)
echo "$actions"
[[ $actions == *_NET_WM_ACTION_MOVE* ]] ||
    fail "the hall of fame cannot even be moved, so it is not managed: $actions"
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    [[ $actions != *"_NET_WM_ACTION_$action"* ]] ||
        fail "the window manager offers $action on the hall of fame: $actions"
done

# OK has the focus as the window opens, so Esc reaches it without a click.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$hof" ]; }
wait_for "$deadline" focused || fail "the hall of fame did not get the keyboard focus within $deadline s"
xdotool key Escape
wait_for "$deadline" gone "$hof_title" || fail "Esc did not close the hall of fame within $deadline s"

open_hall_of_fame
xdotool mousemove --window "$hof" 156 236 click 1
wait_for "$deadline" gone "$hof_title" || fail "OK did not close the hall of fame within $deadline s"

kill -0 "$game" 2>/dev/null || fail "the game stopped"
echo "the hall of fame offers no minimise or maximise under metacity; Esc and OK close it"

# The game window may be maximised and resized; closed through the window manager, it keeps its
# size for the next start, which opens at that size.
main_actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    [[ $main_actions == *"_NET_WM_ACTION_$action"* ]] ||
        fail "the window manager offers no $action on the game window: $main_actions"
done
# size_is WIDTH HEIGHT: whether the game window has that size.
size_is() { xdotool getwindowgeometry "$main" 2>/dev/null | grep -q "Geometry: $1x$2\$"; }
xdotool windowsize "$main" 700 650
wait_for "$deadline" size_is 700 650 || fail "the game window did not take the size 700 x 650"
xdotool windowactivate --sync "$main" key alt+F4
ended() { ! kill -0 "$game" 2>/dev/null; }
wait_for "$deadline" ended || fail "the game did not end when its window was closed"
grep -q '^Width=700$' "$XDG_CONFIG_HOME/Quandril/Quandril.conf" ||
    fail "the size the window was left at was not kept: $(cat "$XDG_CONFIG_HOME/Quandril/Quandril.conf")"

QT_QPA_PLATFORM=xcb "$work/quandril" >>"$work/game.log" 2>&1 &
game=$!
pids+=("$game")
wait_for "$deadline" ours || fail "the game window did not appear again within $deadline s"
main=$(game_window "$game" "$main_title")
wait_for "$deadline" size_is 700 650 || fail "the game did not reopen at the size it was left at"
echo "the game window can be maximised and resized, and reopens at the size it was left at"
