#!/usr/bin/env bash
# Plays a short deal by ear: the real game under Xvfb and metacity with Orca reading it, Orca's
# speech written to a file by speech-dispatcher, only keys pressed, and what Orca says checked at
# every step. Set QUANDRIL_ORCA_DEBUG=1 to keep Orca's debug log among the logs of a failure,
# QUANDRIL_ORCA_TRANSCRIPT=FILE to keep what Orca said in FILE.
#   orca-test.sh PATH_TO_QUANDRIL
# with QUANDRIL_GRAB_SCREEN and QUANDRIL_SEE_GAME naming the test tools that look at the screen.
set -euo pipefail
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
program=$1
if [ -z "${QUANDRIL_ORCA_INNER:-}" ]; then
    # Orca starts only when no other Orca runs for this user, and --replace would kill that one:
    # a screen reader someone is listening to is left alone.
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: Orca already runs for this user"
        exit 77
    fi
    exec env QUANDRIL_ORCA_INNER=1 dbus-run-session -- bash "$0" "$@"
fi

source "$here/../support/harness.sh"
copy_beside_fixture_words "$program"
speech=$work/speech
: >"$speech"
show_on_failure "what Orca said" "$speech"
show_on_failure "Orca output" "$work/orca.log"
show_on_failure "game output" "$work/game.log"
show_on_failure "speech-dispatcher log" "$XDG_RUNTIME_DIR/speech-dispatcher/log/speech-dispatcher.log"
# Sound and everything else Orca and its helpers keep, in the scratch folder too, for what the
# session bus starts as well (the accessibility bus and what it reads its settings with).
export XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=memory
dbus-update-activation-environment XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME \
    GSETTINGS_BACKEND

# Speech: a generic module that appends every utterance to the file rather than synthesising
# it. It opens a sound card all the same, and speech-dispatcher exits when it cannot, so it gets
# ALSA's null device.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule "capture"
LanguageDefaultModule "en" "capture"
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >>'$speech'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "capture"
EOF
speech-dispatcher --run-single --timeout 0 >"$work/speechd.log" 2>&1 &
pids+=($!)
speechd_listening() { [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]; }
wait_for "$deadline" speechd_listening ||
    fail "speech-dispatcher did not open its socket within $deadline s"

start_xvfb
start_metacity

# mark: what Orca says from now on is what said, heard and expect look at.
mark=0
mark() { mark=$(stat -c %s "$speech"); }
said() { tail -c +$((mark + 1)) "$speech" | tr -s ' \n' '  '; }
heard() { [[ $(said) == *"$1"* ]]; }
heard_like() { [[ $(said) =~ $1 ]]; }
# Orca and the game answer each key in their own time, the more so on a loaded machine.
expect() { wait_for "$slow" heard "$1" || fail "Orca did not say \"$1\"; it said: $(said)"; }
expect_like() { wait_for "$slow" heard_like "$1" || fail "Orca said nothing like /$1/; it said: $(said)"; }
slow=$((2 * deadline))
# press KEY...: each key, as a player presses it; orca_key KEY: KEY with Orca's key, Insert.
press() { xdotool key --delay 80 "$@"; }
orca_key() { xdotool keydown Insert key --delay 80 "$@" keyup Insert; }
type_word() { xdotool type --delay 80 "$1"; }

# Orca ignores SIGTERM; the harness kills it by its process id.
debug=()
[ -n "${QUANDRIL_ORCA_DEBUG:-}" ] && debug=(--debug-file="$work/orca.debug") &&
    show_on_failure "Orca debug log" "$work/orca.debug"
orca --replace -u "$work/orca" "${debug[@]}" >"$work/orca.log" 2>&1 &
stubborn_pids+=($!)
expect "Screen reader on."

mark
username=Player QT_QPA_PLATFORM=xcb "$work/quandril" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")
# 0. The game's board on the screen, before anything Orca says is taken as the game's.
ours() { [ -n "$(game_window "$game" Quandril)" ]; }
wait_for "$deadline" ours || fail "the game window did not appear within $deadline s"
sees_game "$(game_window "$game" Quandril)"
# 1. The window, its first box with the row's bonus and letters, and that a board was dealt.
expect_like "Row 1 word, [A-Za-z ]+[.]? Letters: (([A-Z]), ){6}[A-Z]"
letters=$(said | grep -oE 'Letters: ([A-Z], ){6}[A-Z]' | head -n 1 | cut -d ' ' -f 2- | tr -dc A-Z)
[ "$(echo "$letters" | grep -o . | sort | tr -d '\n')" = AEELMPX ] ||
    fail "row 1's letters \"$letters\" are not those of EXAMPLE"
expect "New board dealt."

# 2. A word that is not in the list: the message, then the word whole in the box it came from.
mark
type_word maple
press Tab
expect "Row 2 word"
type_word plea
press Tab Tab Tab Tab
expect "Check my words"
mark
press space
expect "'PLEA' is not in my dictionary"
# As the focus lands, not only as the selection changes, which always read it whole.
expect_like "Row 2 word, [A-Za-z ]+ text[.] PLEA selected[.]"

# 3. The window's title, then its status bar, through Orca's commands.
mark
orca_key KP_Enter
expect "Quandril"
sleep 1 # past Orca's double-press interval, so that the next press counts as a first one
mark
orca_key KP_Enter KP_Enter
expect_like "statusbar[.] .*'PLEA' is not in my dictionary"

# 4. Words that pass: the final score with each row's score.
mark
type_word example
press Tab Tab Tab Tab
expect "Check my words"
mark
press space
expect_like "Final Score: [0-9]+[.] Row scores: [0-9]+, [0-9]+, 0, 0, 0"
total=$(said | grep -oE 'Final Score: [0-9]+' | head -n 1 | tr -dc 0-9)

# 5. Giving up enters the hall of fame: the prompt with the whole name, the new place, the table.
mark
press Tab
expect "I can't do any more!"
mark
press space
expect "Congratulations, you made the hall of fame text. Player selected."
mark
press Return
expect "Hall of fame"
expect "You are in place 1 with $total."
mark
press Tab
expect "table with 10 rows 3 columns 1. Player. $total."
mark
press Right
expect "Name"
mark
press Down
expect "2. Guest. 30."
mark
press Escape

# 6. Back in the game: the new board, where the focus is, and the finished deal's summary.
expect "New board dealt."
expect_like "Row 1 word, [A-Za-z ]+[.] Letters: ([A-Z], ){6}[A-Z]"
mark
orca_key KP_Enter KP_Enter
expect_like "statusbar[.] .*Last deal $total of [0-9]+ .*: EXAMPLE EXAMPLE EXAMPLE EXAMPLE EXAMPLE"
[ -z "${QUANDRIL_ORCA_TRANSCRIPT:-}" ] || cp "$speech" "$QUANDRIL_ORCA_TRANSCRIPT"
echo "Orca read the deal: the board, a rejected word, the title and status bar, the score, the"
echo "hall of fame and the next board"
