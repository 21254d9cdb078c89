#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the game's start-up goes, phase by phase: runs the start-up probe once under callgrind,
# headless and in a scratch settings folder, and prints the instructions each phase executed,
# callees included, with its share of the whole process (the libraries' loading included).
#   bench/profile-startup.sh [--later] [--build-dir DIR] [--keep FILE]
# --later profiles a start that finds the hall of fame already written (a first start unless
# told); --keep saves callgrind's output, for callgrind_annotate or KCachegrind. Last, the whole
# of the replica of the first board that run.sh compares the game with, for scale.
# It builds the probe with debug information in build/profile unless told another directory.
# Instructions are not time: system calls, page faults and waiting never show, and an
# instruction that misses the cache counts as one. The word list is the shipped one.
# Needs valgrind, which ./build.sh bench installs.
set -euo pipefail

usage() {
    echo "usage: $0 [--later] [--build-dir DIR] [--keep FILE]" >&2
    exit 2
}

root=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/profile later=0 keep=''
while (($#)); do
    case "$1" in
    --later) later=1; shift ;;
    --build-dir) (($# >= 2)) || usage; build=$2; shift 2 ;;
    --keep) (($# >= 2)) || usage; keep=$2; shift 2 ;;
    *) usage ;;
    esac
done
for tool in valgrind callgrind_annotate; do
    command -v "$tool" >/dev/null ||
        { echo "profile-startup.sh: $tool is missing; ./build.sh bench installs it" >&2; exit 1; }
done

# Optimised as the bench build is, with the symbols and line tables the profile names things by.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUANDRIL_BUILD_BENCH=ON -DBUILD_TESTING=OFF -DQUANDRIL_PROFILE_STARTUP=ON >/dev/null
cmake --build "$build" --target startup_probe replica_window >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quandril-profile.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
# The game reads words.dat beside its executable.
cp -- "$build/bench/startup_probe" "$build/bench/replica_window" "$root/data/words.dat" \
    "$work/"

# Headless, and never the player's own settings or runtime folder.
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
scenario="first start"
if ((later)); then
    "$work/startup_probe" >/dev/null
    scenario="later start"
fi
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$work/startup_probe" >/dev/null 2>"$work/valgrind.log" ||
    { cat -- "$work/valgrind.log" >&2; exit 1; }
[[ -z $keep ]] || cp -- "$work/callgrind.out" "$keep"
# From the scratch folder: where it finds a source file by a relative name, callgrind_annotate
# lists the function twice, once under each name of the file.
(cd -- "$work" && callgrind_annotate --inclusive=yes --tree=calling --threshold=100 callgrind.out) \
    >"$work/annotated.txt"

echo "Start-up to the first dealt board painted, $scenario, in instructions (Ir)"
# Each function's lines ("*") are followed by the functions it calls (">"), with what each call
# cost, callees included. Code inlined from a header is listed apart under the same function
# name, so the costs are summed by name. A phase is the calls a function made to the functions
# named; a phase whose functions were not seen (inlined or renamed) shows as such.
awk '
function number(text) { gsub(",", "", text); return text + 0 }
# The function in "file:function [object]", or "file:function (3x) [object]" for a call.
function name(text) {
    sub(/ \[\/[^]]*\]$/, "", text)
    sub(/ \([0-9]+x\)$/, "", text)
    return substr(text, index(text, ":") + 1)
}
/PROGRAM TOTALS$/ { total = number($1) }
/^ *[0-9,]+ \( *[0-9.]+%\)  \*  / {
    caller = name(substr($0, index($0, "*  ") + 3))
    inclusive[caller] += number($1)
}
/^ *[0-9,]+ \( *[0-9.]+%\)  >   / {
    calls[caller, name(substr($0, index($0, ">   ") + 4))] += number($1)
}
# What the functions matching parent spent in calls to the functions matching callee.
# Sets found when there was any such call.
function spent(parent, callee,    key, pair, sum) {
    sum = 0; found = 0
    for (key in calls) {
        split(key, pair, SUBSEP)
        if (pair[1] ~ parent && pair[2] ~ callee) { sum += calls[key]; found = 1 }
    }
    return sum
}
function row(label, cost, known) {
    if (!known) { printf "%-44s %15s\n", label, "not seen"; return }
    printf "%-44s %15s %6.1f%%\n", label, commas(cost), 100 * cost / total
}
function commas(n,    text) {
    text = sprintf("%d", n)
    while (text ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9]($|,)/, ",&", text)
    return text
}
function phase(label, parent, callee,    cost) {
    cost = spent(parent, callee); row(label, cost, found); return cost
}
END {
    main = "^game::runGame\\("
    for (key in inclusive) if (key ~ main) run += inclusive[key]
    if (!total || !run || run > total) {
        print "profile-startup.sh: cannot read callgrind_annotate'"'"'s output" > "/dev/stderr"
        exit 1
    }
    ctor = "^game::Form1::Form1\\("
    load = "^game::Form1::load\\(\\)$"
    loadDict = "^game::Form1::LoadDict\\("
    loadWordList = "^wordlist::loadWordList\\("
    printf "%-44s %15s %7s\n", "phase", "instructions", "share"
    row("before runGame (loading the libraries)", total - run, 1)
    inMain = phase("QApplication construction", main, "^QApplication::QApplication\\(")
    prepare = "^platform::prepareApplication\\(\\)$"
    inMain += phase("application set-up (prepareApplication)", main, prepare)
    phase("  window icon", prepare, "^QIcon::|^Q(Gui)?Application::setWindowIcon\\(")
    inMain += phase("SystemServices construction", main,
                    "^platform::SystemServices::SystemServices\\(|" \
                    "^platform::QtSettingsStore::(QtSettingsStore\\(|folderFor\\()")
    inMain += phase("Form1 construction", main, ctor)
    phase("  createControls", ctor, "^game::Form1::createControls\\(")
    inLoad = phase("Form1::load", main, load)
    inMain += inLoad
    inLoad -= phase("  seeding", load, "^game::seedMaterial\\(|::seed\\(|::now\\(\\)")
    inLoad -= phase("  LoadDict", load, loadDict "|" loadWordList)
    phase("    wordlist::loadWordList", loadDict, loadWordList)
    phase("      the read", loadWordList, "^wordlist::FileText\\(")
    phase("      the WordList constructor", loadWordList, "^wordlist::WordList::WordList\\(")
    inLoad -= phase("  start-up status message", load,
                    "^game::Form1::setStatusText\\(|^QString::arg")
    inLoad -= phase("  centring", load, "^widgets::centreOnScreen\\(")
    inLoad -= phase("  SortTheHighScores (hall of fame)", load,
                    "^game::Form1::SortTheHighScores\\(|^halloffame::ensureDefaultTable\\(")
    inLoad -= phase("  show()", load, "^QWidget::show\\(\\)|^QWidget::setVisible\\(")
    inLoad -= phase("  processEvents (the first paint)", load,
                    "^QCoreApplication::processEvents\\(")
    inLoad -= phase("  NewGame (the deal)", load, "^game::Form1::NewGame\\(")
    row("  the rest of load", inLoad, 1)
    inMain += phase("final paint (the event loop, to idle)", main,
                    "^Q(Core|Gui)?Application::exec\\(")
    row("the rest of runGame", run - inMain, 1)
    row("total", total, 1)
}' "$work/annotated.txt"

# The floor the start-up benchmark holds the game to, counted the same way (its own board).
valgrind --tool=callgrind --callgrind-out-file="$work/floor.out" \
    "$work/replica_window" >/dev/null 2>"$work/valgrind.log" ||
    { cat -- "$work/valgrind.log" >&2; exit 1; }
game=$(awk '/^summary:/ { print $2 }' "$work/callgrind.out")
floor=$(awk '/^summary:/ { print $2 }' "$work/floor.out")
awk -v game="$game" -v floor="$floor" 'BEGIN {
    text = sprintf("%d", floor)
    while (text ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9]($|,)/, ",&", text)
    printf "\nFor scale, the replica of the first board: %s instructions in all; the game: %.2fx that\n",
        text, game / floor }'
