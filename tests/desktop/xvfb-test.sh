#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a real X server, Xvfb, rather than on Qt's offscreen platform: the
# window's geometry and pictures then go through xcb as on a desktop. First the real game must
# show its board on that server, and the test must then connect to it: a test that drew on no
# screen, or on a screen that shows nothing, would pass having seen nothing.
#   xvfb-test.sh PATH_TO_QUANDRIL TEST_PROGRAM [ARGS...]
# with QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME naming the test tools that look at the screen.
set -euo pipefail
program=$1
shift
source "$(dirname "$0")/../support/harness.sh"
show_on_failure "game output" "$work/game.log"
copy_beside_fixture_words "$program"
start_xvfb

QT_QPA_PLATFORM=xcb "$work/quandril" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")
ours() { [ -n "$(game_window "$game" Quandril)" ]; }
wait_for "$deadline" ours || fail "the game window did not appear on $DISPLAY within $deadline s"
sees_game "$(game_window "$game" Quandril)"
kill "$game"
wait "$game" 2>/dev/null || true

QT_QPA_PLATFORM=xcb "$@" &
test=$!
status=0
wait "$test" || status=$?
connected() { x_client "$test"; }
wait_for "$deadline" connected || fail "$1 never connected to the X server on $DISPLAY"
exit "$status"
