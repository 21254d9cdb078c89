#!/usr/bin/env bash
# Starts the real game under Xvfb twice, once as it is and once under a dark desktop theme that
# Qt's own KDE platform theme reads from kdeglobals, and compares what it drew where nothing
# changes from one deal to the next: the instructions at the top, and the buttons, final score
# and status bar at the bottom.
#   theme-test.sh PATH_TO_QUANDRIL PATH_TO_GRAB_SCREEN
set -euo pipefail
program=$1
grab=$2
source "$(dirname "$0")/../support/harness.sh"
copy_beside_fixture_words "$program"
start_xvfb

# Centred on Xvfb's 1024 x 768 screen, with no window manager to move it.
left=$(((1024 - 424) / 2))
top=$(((768 - 393) / 2))

# shoot NAME [VARIABLE=VALUE...]: starts the game with the environment given, and saves the top
# and bottom bands of its window as NAME-top.png and NAME-bottom.png.
shoot() {
    local name=$1
    shift
    rm -rf "$work/config"
    env "$@" QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=fusion "$work/quandril" >"$work/$name.log" 2>&1 &
    local game=$!
    pids+=("$game")
    show_on_failure "game output ($name)" "$work/$name.log"
    visible() { xdotool search --onlyvisible --name '^Quandril$' >/dev/null 2>&1; }
    wait_for "$deadline" visible || fail "the game window did not appear ($name)"
    sleep 1 # the first deal drawn
    "$grab" "$left" "$top" 424 40 "$work/$name-top.png"
    "$grab" "$left" $((top + 316)) 424 77 "$work/$name-bottom.png"
    kill "$game"
    wait "$game" 2>/dev/null || true
}

shoot default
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
shoot dark XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/dark" \
    XDG_CONFIG_DIRS="$work/dark"

for band in top bottom; do
    cmp -s "$work/default-$band.png" "$work/dark-$band.png" ||
        fail "the game's $band band differs under a dark theme"
done
echo "the game window looks the same under a dark KDE theme as under none"
