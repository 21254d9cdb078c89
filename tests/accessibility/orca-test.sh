#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays two short deals by ear, and starts the game again: the real game under Xvfb and metacity
# with Orca reading it, Orca's speech written to a file by speech-dispatcher, each utterance with
# the time it began and taking as long as espeak-ng takes to say it, only keys pressed, and what
# Orca says, in what order, how soon and how often, checked at every step. Set QUANDRIL_ORCA_DEBUG=1 to keep Orca's debug log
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
# Each utterance is logged with the time it began, then takes as long as espeak-ng, the synthesiser
# Orca speaks with by default, takes to say it at Orca's default rate and with no pause after it,
# as speech-dispatcher has it say each: what is queued behind it is heard that much later, and
# what cuts it off cuts it off, as a player hears it.
cat >"$work/say" <<'SAY'
#!/bin/sh
text=$(cat)
printf '%s %s\n' "$(date +%s.%N)" "$text" >>"$1"
sleep "$(printf '%s' "$text" | espeak-ng -s 170 -z --stdout --stdin | wc -c | awk '{ print ($1 > 44 ? $1 - 44 : 0) / 44100 }')"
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
    count=$(said | { grep -oF -- "$1" || true; } | wc -l)
    [ "$count" -eq 1 ] || fail "Orca said \"$1\" $count times: $(said)"
}
# lasts TEXT: how long espeak-ng takes to say TEXT, in seconds.
lasts() {
    printf '%s' "$1" | espeak-ng -s 170 -z --stdout --stdin | wc -c |
        awk '{ printf "%.3f", ($1 > 44 ? $1 - 44 : 0) / 44100 }'
}
# heard_by TEXT SECONDS [FROM]: since the mark, TEXT was heard to its end within SECONDS of the key,
# or of FROM: its utterance began soon enough for what comes before TEXT in it and TEXT itself to
# be said by then, and nothing began before that and cut it off.
heard_by() {
    local line number start text by after from=${3:-$pressed_at}
    wait_for "$slow" heard "$1" || fail "Orca did not say \"$1\"; it said: $(said)"
    line=$(utterances | grep -nF -- "$1" | head -n 1) ||
        fail "Orca said \"$1\" only across utterances: $(said)"
    number=${line%%:*}
    line=${line#*:}
    start=${line%% *}
    text=${line#* }
    by=$(awk -v start="$start" -v takes="$(lasts "${text%%"$1"*}$1")" \
        'BEGIN { printf "%.3f", start + takes }')
    awk -v by="$by" -v from="$from" -v most="$2" 'BEGIN { exit !(by - from <= most) }' ||
        fail "\"$1\" was heard $(awk -v by="$by" -v from="$from" 'BEGIN { print by - from }') s after $([ -n "${3:-}" ] && echo "the focus was told" || echo "the key"), not within $2 s: $(said)"
    # Whatever begins before then cuts it off.
    while awk -v by="$by" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < by + 0.1) }'; do
        sleep 0.1
    done
    after=$(utterances | sed -n "$((number + 1))p" | cut -d ' ' -f 1)
    [ -z "$after" ] || awk -v by="$by" -v after="$after" 'BEGIN { exit !(after >= by) }' ||
        fail "\"$1\" was cut off by \"$(utterances | sed -n "$((number + 1))p" | cut -d ' ' -f 2-)\""
}
# focus_told: when Orca began to tell what the key did, the echo of the key aside.
focus_told() {
    wait_for "$slow" spoke_past_echo || fail "Orca said nothing after the key: $(said)"
    utterances | grep -vE '^[0-9.]+ ([a-z]+|left shift) ?$' | head -n 1 | cut -d ' ' -f 1
}
spoke_past_echo() { utterances | grep -qvE '^[0-9.]+ ([a-z]+|left shift) ?$'; }
# tab_at_pace NAME...: one Tab every 0.7 s, as a player who knows the window presses it, each
# control's name the first thing said, within 0.5 s of its Tab.
tab_at_pace() {
    local name first at
    for name in "$@"; do
        mark
        xdotool key Tab
        sleep 0.7
        first=$(utterances | grep -vE '^[0-9.]+ ([a-z]+|left shift) ?$' | head -n 1)
        at=${first%% *}
        [[ ${first#* } == "$name"* ]] ||
            fail "at one Tab each 0.7 s, Orca said \"${first#* }\" first, not \"$name\": $(said)"
        awk -v at="$at" -v from="$pressed_at" 'BEGIN { exit !(at - from <= 0.5) }' ||
            fail "\"$name\" began $(awk -v at="$at" -v from="$pressed_at" 'BEGIN { print at - from }') s after its Tab, not within 0.5 s"
    done
}
# Orca ignores SIGTERM; the harness kills it by its process id.
debug=()
[ -n "${QUANDRIL_ORCA_DEBUG:-}" ] && debug=(--debug-file="$work/orca.debug") &&
    show_on_failure "Orca debug log" "$work/orca.debug"
orca --replace -u "$work/orca" "${debug[@]}" >"$work/orca.log" 2>&1 &
stubborn_pids+=($!)
expect "Screen reader on."

# start_game: starts the game, as the player Player, and waits for its board on the screen, before
# anything Orca says is taken as the game's.
start_game() {
    username=Player QT_QPA_PLATFORM=xcb "$work/quandril" >>"$work/game.log" 2>&1 &
    game=$!
    pids+=("$game")
    ours() { [ -n "$(game_window "$game" Quandril)" ]; }
    wait_for "$deadline" ours || fail "the game window did not appear within $deadline s"
    sees_game "$(game_window "$game" Quandril)"
}

# 1. The window, its first box with the row's bonus and letters, and that a board was dealt; the
# letters once. A first start has no record to greet the player with.
mark
start_game
expect "Quandril frame."
expect_like "Row 1 word text[.] [A-Za-z ]+[.] Letters: (([A-Z]), ){6}[A-Z]"
letters=$(said | grep -oE 'Letters: ([A-Z], ){6}[A-Z]' | head -n 1 | cut -d ' ' -f 2- | tr -dc A-Z)
[ "$(echo "$letters" | grep -o . | sort | tr -d '\n')" = AEELMPX ] ||
    fail "row 1's letters \"$letters\" are not those of EXAMPLE"
expect "New board dealt."
sleep 1
once "Letters:"
! heard "Your record" || fail "a first start greeted the player with a record: $(said)"

# 2. A word that is not in the list: the reason first and the word spelled, then the box it came
# from, its letters once, the reason not said again as the focus arrives.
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
expect_like "Row 2 word, invalid entry text[.] PLEA selected[.]"
expect "Letters:"
sleep 1
once "PLEA"
once "Not in my dictionary"
once "Letters:"

# 3. Every control in turn, at a player's pace, out of boxes holding a selected word and into
# them, each name the first thing heard; back at the rejected box, why it was rejected.
tab_at_pace "Row 3 word" "Row 4 word" "Row 5 word" "Check my words push button" \
    "I can't do any more! push button" "New Game push button" "Hi Scores push button" \
    "Row 1 word, not scored yet" "Row 2 word, invalid entry"
heard_by "Not in my dictionary." 8
! heard "nselected" || fail "a box the focus left told of its selection: $(said)"

# 4. The window's title, then its status bar, through Orca's commands.
mark
orca_key KP_Enter
expect "Quandril"
sleep 1 # past Orca's double-press interval, so that the next press counts as a first one
mark
orca_key KP_Enter KP_Enter
expect_like "statusbar[.] .*'PLEA' is not in my dictionary"

# 5. Words that pass: the final score with each row's score.
mark
type_word example
press Tab Tab Tab Tab
expect "Check my words"
mark
press space
expect_like "Final Score: [0-9]+[.] Row scores: [0-9]+, [0-9]+, 0, 0, 0"
total=$(said | grep -oE 'Final Score: [0-9]+' | head -n 1 | tr -dc 0-9)
row1=$(said | grep -oE 'Row scores: [0-9]+' | head -n 1 | cut -d ' ' -f 3)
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

# 5b. Back at a box, its score straight after its row, within 2 s of the focus being told.
press Tab Tab Tab
mark
press Tab
heard_by "Row 1 scored $row1" 2 "$(focus_told)"
! heard "invalid entry" || fail "a box that passed the check was read as invalid: $(said)"
mark
press Tab
expect "Row 2 scored $row2 text"

# 5c. A word changed after the check: its score, the final score and what a give-up offers are
# heard as no longer fresh.
type_word ample
mark
press Tab Tab Tab Tab
expect_like "Check my words push button[.] Last check: $total of [0-9]+ possible, [0-9]+%[.] Row 2 has changed since[.]"
mark
press Tab
expect "I can't do any more! push button. Offers $total, the last check's final score. Row 2 has changed since: check first."
back 4
mark
xdotool key shift+Tab
heard_by "Row 2 scored $row2, for EXAMPLE; the box has changed since" 5 "$(focus_told)"
# 5d. The row score's working, the warning and the definition, each a line of the screen's review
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

# 6. Giving up enters the hall of fame: the prompt with the whole name said once, the new place
# straight after the title, the footer left for a review, the table and each edge said once.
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
heard_by "Top of table: 1." 3
once "Top of table"
! heard "Hall of fame! dialog" || fail "the edge was told with the window's title again: $(said)"
mark
press Right
expect "Name"
mark
press End
expect "10. Guest. 30."
mark
press Down
heard_by "Bottom of table: Guest." 3
sleep 1
once "Bottom of table"
! heard "Hall of fame! dialog" || fail "the edge was told with the window's title again: $(said)"
mark
press Escape

# 7. Back in the game: the deal's end and the new board in one short line, and the first box,
# which held a word, heard anew; the finished deal's summary one command away, in the status bar.
expect "Row 1 word text."
expect_like "Deal over: $total of [0-9]+ possible, [0-9]+%[.] New board dealt[.]"
sleep 1 # past Orca's double-press interval
once "Row 1 word"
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

# 8. A new game over a first box that holds a word: the new board, and the first box heard anew.
type_word example
press Tab Tab Tab Tab Tab Tab Tab
expect "New Game"
mark
press space
expect "New board dealt."
expect "Row 1 word text."
sleep 1
once "Row 1 word"

# 9. The game started again greets the player with the record, once, after the window and its
# board; the status bar says it once.
kill -TERM "$game"
wait "$game" 2>/dev/null || true
mark
start_game
expect "Quandril frame."
expect "Row 1 word text."
expect_like "Your record: [0-9]+ deals since [0-9]+ [A-Z][a-z]+, average [0-9]+% of the best[.]"
sleep 1
once "Your record"
sleep 1 # past Orca's double-press interval
mark
orca_key KP_Enter KP_Enter
expect_like "statusbar[.] .*Your record: [0-9]+ deals since"
sleep 1
once "Your record"
[ -z "${QUANDRIL_ORCA_TRANSCRIPT:-}" ] || cp "$speech" "$QUANDRIL_ORCA_TRANSCRIPT"
echo "Orca read two deals and a second start: the board, a rejected word and why, every control at"
echo "a player's pace, the title and status bar, the scores, a changed word and its row's working,"
echo "the hall of fame and its edges, the next boards, the finished deal and the record line by"
echo "line, and the record's greeting"
