#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a short deal by ear: the real game under Xvfb and metacity with Orca reading it, Orca's
# speech written to a file by speech-dispatcher, each utterance with the time it began and taking
# about as long as a synthesiser takes to say it, only keys pressed, and what Orca says, in what
# order and how soon, checked at every step. Set QUANDRIL_ORCA_DEBUG=1 to keep Orca's debug log
# among the logs of a failure, QUANDRIL_ORCA_TRANSCRIPT=FILE to keep what Orca said in FILE.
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
# The one word dealt defined, for the definitions the screen's review reads.
printf 'quandril-definitions 2\nexample\ta representative form or pattern\n' >"$work/definitions.dat"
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
# Each utterance is logged with the time it began, then takes as long as a quick synthesiser would
# to say it, so that what is queued behind it is heard that much later, as a player hears it.
cat >"$work/say" <<'SAY'
#!/bin/sh
text=$(cat)
printf '%s %s\n' "$(date +%s.%N)" "$text" >>"$1"
sleep "$(printf '%s' "$text" | wc -c | awk '{ print $1 * 0.05 }')"
SAY
chmod +x "$work/say"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' | '$work/say' '$speech'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "capture"
EOF
speech-dispatcher --run-single --timeout 0 >"$work/speechd.log" 2>&1 &
# It waits on an utterance still being said when told to stop, so it is killed.
stubborn_pids+=($!)
speechd_listening() { [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]; }
wait_for "$deadline" speechd_listening ||
    fail "speech-dispatcher did not open its socket within $deadline s"

start_xvfb
start_metacity

# mark: what Orca says from now on is what said, heard and expect look at; pressed_at is when.
mark=0
pressed_at=0
mark() { mark=$(stat -c %s "$speech"); pressed_at=$(date +%s.%N); }
utterances() { tail -c +$((mark + 1)) "$speech"; }
said() { utterances | cut -d ' ' -f 2- | tr -s ' \n' '  '; }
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
# back N: shift+Tab N times, at a pace Orca keeps up with when loaded; faster, the press of a
# shift can reach it after the focus that the Tab moved, and cut off what the focus says.
back() { for ((i = 0; i < $1; i++)); do xdotool key shift+Tab; sleep 0.5; done; }
# first_said TEXT SECONDS: the first utterance since the mark, the echoes of keys aside, begins
# with TEXT and began within SECONDS of the mark.
first_said() {
    local first at
    wait_for "$slow" heard "$1" || fail "Orca did not say \"$1\"; it said: $(said)"
    first=$(utterances | grep -vE '^[0-9.]+ ([a-z]+|left shift) ?$' | head -n 1)
    at=${first%% *}
    [[ ${first#* } == "$1"* ]] || fail "Orca said \"${first#* }\" before \"$1\""
    awk -v at="$at" -v from="$pressed_at" -v most="$2" 'BEGIN { exit !(at - from <= most) }' ||
        fail "\"$1\" began $(awk -v at="$at" -v from="$pressed_at" 'BEGIN { print at - from }') s after the key, not within $2 s"
}
# once TEXT: since the mark, TEXT was said exactly once.
once() {
    local count
    count=$(said | grep -oF -- "$1" | wc -l)
    [ "$count" -eq 1 ] || fail "Orca said \"$1\" $count times: $(said)"
}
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
sleep 1
once "Letters:"

# 2. A word that is not in the list: the reason first and the word spelled, then the word whole in
# the box it came from.
mark
type_word maple
press Tab
expect "Row 2 word"
type_word plea
press Tab Tab Tab Tab
expect "Check my words"
mark
press space
first_said "Not in my dictionary, row 2: P, L, E, A." 2
# As the focus lands, not only as the selection changes, which always read it whole.
expect_like "Row 2 word, [A-Za-z ]+, invalid entry text[.] PLEA selected[.]"
sleep 1
once "PLEA"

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
row2=$(said | grep -oE 'Row scores: [0-9]+, [0-9]+' | head -n 1 | cut -d ' ' -f 4)
# The button that checks tells how the check compares with the best.
check_button="Check my words push button[.] Last check: $total of [0-9]+ possible, [0-9]+%[.]"
mark
back 1
press Tab
# Right after the scores are read, a loaded Orca may still be busy with them and let the focus
# change go by unsaid: once more, before calling it unheard.
if ! wait_for "$slow" heard_like "$check_button"; then
    mark
    back 1
    press Tab
    expect_like "$check_button"
fi

# 4b. A word changed after the check: its score, the final score and what a give-up offers are
# heard as no longer fresh.
mark
back 4
expect "Row 2 word"
expect "Scored $row2."
! heard "invalid entry" || fail "a box that passed the check was read as invalid: $(said)"
type_word ample
mark
press Tab Tab Tab Tab
expect_like "Check my words push button[.] Last check: $total of [0-9]+ possible, [0-9]+%[.] Row 2 has changed since[.]"
mark
press Tab
expect "I can't do any more! push button. Offers $total, the last check's final score. Row 2 has changed since: check first."
mark
back 5
expect "Scored $row2, for EXAMPLE; the box has changed since."
# 4c. The row score's working, the warning and the definition, each a line of the screen's review
# under the box's row, in that order and at once: the review starts on the line of the focus.
mark
press KP_Up
expect "ample Row 2 score: $row2, for EXAMPLE; the box has changed since"
mark
press KP_Page_Up
first_said "Scored EXAMPLE: E 1" 2
expect_like "= $row2[.]"
mark
press KP_Page_Up
first_said "The box has changed since: check again to score it." 2
mark
press KP_Page_Up
first_said "EXAMPLE: a representative form or pattern" 2

# 5. Giving up enters the hall of fame: the prompt with the whole name said once, the new place
# straight after the title, the footer left for a review, the table and its edges.
mark
press Tab Tab Tab Tab Tab
expect "I can't do any more!"
mark
press space
expect "Congratulations, you made the hall of fame text. Player selected."
sleep 1
once "Player"
mark
press Return
first_said "Quandril - Hall of fame! dialog You are in place 1 with $total." 3
! heard "For more free games" || fail "the footer was read as the hall of fame opened: $(said)"
mark
press Tab
expect "table with 10 rows 3 columns 1. Player. $total."
mark
press Home
expect "Top of table: 1."
mark
press Right
expect "Name"
mark
press End
expect "10. Guest. 30."
mark
press Down
expect "Bottom of table: Guest."
mark
press Escape

# 6. Back in the game: the deal's end and the new board in one short line, and the finished
# deal's summary one command away, in the status bar.
expect_like "Deal over: $total of [0-9]+ possible, [0-9]+%[.] New board dealt[.]"
sleep 1 # past Orca's double-press interval
mark
orca_key KP_Enter KP_Enter
expect_like "statusbar[.] .*Last deal $total of [0-9]+ .*: EXAMPLE EXAMPLE EXAMPLE EXAMPLE EXAMPLE"
# The same, line by line up from the foot of the window in the screen's review, each line at
# once: the record, each row's words under their definitions, and the summary.
mark
orca_key KP_Page_Up
first_said "Share of the best, last 1 deal, oldest first: " 2
for line in "Days played of the last 7: 1." "Seven-letter words found: 1." "Best deal: " \
    "Average share of the best: " "Your record: 1 deal since " \
    "EXAMPLE: a representative form or pattern" "Row 5: EXAMPLE." \
    "EXAMPLE: a representative form or pattern" "Row 4: EXAMPLE." \
    "EXAMPLE: a representative form or pattern" "Row 3: EXAMPLE." \
    "EXAMPLE: a representative form or pattern" "Row 2: EXAMPLE." \
    "EXAMPLE: a representative form or pattern" "Row 1: EXAMPLE." "Last deal $total of "; do
    mark
    press KP_Home
    first_said "$line" 2
done
[ -z "${QUANDRIL_ORCA_TRANSCRIPT:-}" ] || cp "$speech" "$QUANDRIL_ORCA_TRANSCRIPT"
echo "Orca read the deal: the board, a rejected word, the title and status bar, the score, a"
echo "changed word and its row's working, the hall of fame and its edges, the next board, and"
echo "the finished deal and the record line by line"
