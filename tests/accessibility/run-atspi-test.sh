#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game under Xvfb and metacity with a private session bus and the accessibility
# bus, then plays a deal through AT-SPI, as a screen reader would. The window manager makes the
# window active, and the game holds its announcements until it is.
#   run-atspi-test.sh PATH_TO_QUANDRIL
# with QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME naming the test tools that look at the screen.
set -euo pipefail
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
program=$1
if [ -z "${QUANDRIL_ATSPI_INNER:-}" ]; then
    exec env QUANDRIL_ATSPI_INNER=1 dbus-run-session -- bash "$0" "$@"
fi

source "$here/../support/harness.sh"
private_bus_services
show_on_failure "game output" "$work/game.log"
copy_beside_fixture_words "$program"
start_xvfb
start_metacity

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$work/quandril" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")
# First, the game's board on the screen; then the same game, by its process, on the bus.
ours() { [ -n "$(game_window "$game" Quandril)" ]; }
wait_for "$deadline" ours || fail "the game window did not appear within $deadline s"
sees_game "$(game_window "$game" Quandril)"
QUANDRIL_GAME_PID=$game /usr/bin/python3 "$here/test_atspi.py"
