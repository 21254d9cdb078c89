#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game under Xvfb twice, once as it is and once under a dark desktop theme that
# Qt's own KDE platform theme reads from kdeglobals, and compares what it drew where nothing
# changes from one deal to the next: the instructions at the top, and the buttons, final score
# and status bar at the bottom. Each start must first show the game's board where its window is,
# and a start darkened by a style sheet, which no palette undoes, must differ: the comparison
# sees what a dark window looks like.
#   theme-test.sh PATH_TO_QUANDRIL
# with QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME naming the test tools that look at the screen.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/harness.sh"
copy_beside_fixture_words "$program"
start_xvfb

# Centred on Xvfb's 1024 x 768 screen, with no window manager to move it.
left=$(((1024 - 424) / 2))
top=$(((768 - 393) / 2))

# shoot NAME [ARGUMENT...] [-- VARIABLE=VALUE...]: starts the game with the arguments and
# environment given, checks that its board is where its window is, and saves the top and bottom
# bands of its window as NAME-top.png and NAME-bottom.png.
shoot() {
    local name=$1 arguments=() window
    shift
    while (($#)) && [ "$1" != -- ]; do
        arguments+=("$1")
        shift
    done
    (($#)) && shift
    rm -rf "$work/config"
    env "$@" QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=fusion "$work/quandril" "${arguments[@]}" \
        >"$work/$name.log" 2>&1 &
    local game=$!
    pids+=("$game")
    show_on_failure "game output ($name)" "$work/$name.log"
    shown() { [ -n "$(game_window "$game" Quandril)" ]; }
    wait_for "$deadline" shown || fail "the game window did not appear ($name)"
    window=$(game_window "$game" Quandril)
    sleep 1 # the first deal drawn
    [ "$(window_place "$window")" = "$left $top 424 393 " ] ||
        fail "the game window ($name) is not 424 x 393 at $left, $top: $(window_place "$window")"
    sees_game "$window"
    "$QUANDRIL_GRAB_SCREEN" "$left" "$top" 424 40 "$work/$name-top.png"
    "$QUANDRIL_GRAB_SCREEN" "$left" $((top + 316)) 424 77 "$work/$name-bottom.png"
    kill "$game"
    wait "$game" 2>/dev/null || true
}

# same A B: whether the bands of shots A and B are the same, byte for byte.
same() {
    cmp -s "$work/$1-top.png" "$work/$2-top.png" && cmp -s "$work/$1-bottom.png" "$work/$2-bottom.png"
}

shoot default
# A style sheet paints over any palette: if this looked the same, the comparison would see nothing.
printf 'game--Form1 { background-color: rgb(42, 46, 50); }\n' >"$work/dark.qss"
shoot styled -stylesheet "$work/dark.qss"
! same default styled ||
    fail "a window darkened by a style sheet looks the same as the default one: the grabs see nothing"

mkdir -p "$work/dark"
cat >"$work/dark/kdeglobals" <<'COLOURS'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=252,252,252

[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=252,252,252
COLOURS
# The KDE theme reads kdeglobals from the configuration folder; the game's settings go there too.
shoot dark -- XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/dark" \
    XDG_CONFIG_DIRS="$work/dark"

for band in top bottom; do
    cmp -s "$work/default-$band.png" "$work/dark-$band.png" ||
        fail "the game's $band band differs under a dark theme"
done
echo "the game window looks the same under a dark KDE theme as under none"
