#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark and prints each figure against its target, all measured in this one run:
# loading, lookups, a check and a deal (Google Benchmark), the peak memory of a start-up with a
# million-word list, and the whole start-up against a replica of the game's first board and
# against an empty window: CPU time and peak memory, and instructions to the first idle
# (callgrind), headless and under X11 (Xvfb); then how long a click waits for the window's repaint
# with files at their worst. First it checks that the replica shows the game's pixels.
# The bench target calls it with the programs it built:
#   run.sh --bench B --make-wordlist M --probe P --replica R --same-pixels S --minimal W
#          --responsiveness Q --record-maker K --slow-sync L --words data/words.dat
#          --definitions data/definitions.dat
# and --rounds N sets how many rounds of start-ups to take the medians of (15 unless told, 9 at
# least). Besides Google Benchmark it needs GNU time (/usr/bin/time), valgrind and Xvfb.
# For where the start-up's time goes, phase by phase, see profile-startup.sh.
set -euo pipefail

usage() {
    echo "usage: $0 --bench B --make-wordlist M --probe P --replica R --same-pixels S" \
        "--minimal W --responsiveness Q --record-maker K --slow-sync L --words WORDS" \
        "--definitions DEFS" \
        "[--rounds N]" >&2
    exit 2
}

bench='' make_wordlist='' probe='' replica='' same_pixels='' minimal='' words='' rounds=15
responsiveness='' record_maker='' slow_sync='' definitions=
while (($#)); do
    (($# >= 2)) || usage
    case "$1" in
    --bench) bench=$2 ;;
    --make-wordlist) make_wordlist=$2 ;;
    --probe) probe=$2 ;;
    --replica) replica=$2 ;;
    --same-pixels) same_pixels=$2 ;;
    --minimal) minimal=$2 ;;
    --words) words=$2 ;;
    --definitions) definitions=$2 ;;
    --responsiveness) responsiveness=$2 ;;
    --record-maker) record_maker=$2 ;;
    --slow-sync) slow_sync=$2 ;;
    --rounds) rounds=$2 ;;
    *) usage ;;
    esac
    shift 2
done
for program in "$bench" "$make_wordlist" "$probe" "$replica" "$same_pixels" "$minimal" \
    "$responsiveness" "$record_maker"; do
    [[ -x $program ]] || usage
done
[[ -f $words && -f $definitions && -f $slow_sync ]] || usage
# Fewer rounds leave a median at the mercy of one slow spell.
if ! [[ $rounds =~ ^[0-9]+$ ]] || ((rounds < 9)); then
    echo "run.sh: --rounds takes 9 or more" >&2
    exit 2
fi
[[ -x /usr/bin/time ]] || { echo "run.sh: GNU time (/usr/bin/time) is missing" >&2; exit 1; }
for tool in valgrind Xvfb; do
    command -v "$tool" >/dev/null ||
        { echo "run.sh: $tool is missing; ./build.sh bench installs it" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quandril-bench.XXXXXX")
xvfb_pid=''
trap '[[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null; rm -rf -- "$work"' EXIT
summary=$work/summary.txt

# The game reads words.dat beside its executable (links resolved), so each list gets a directory
# with its own copy of the probe: the shipped list, the generated million, and the smallest list
# a board can be dealt from.
mkdir -p "$work"/{shipped,generated,tiny}
cp -- "$words" "$work/shipped/words.dat"
"$make_wordlist" "$work/generated/words.dat"
printf 'example\r\n' >"$work/tiny/words.dat"
for list in shipped generated tiny; do
    cp -- "$probe" "$work/$list/startup_probe"
done

# Headless unless told, and never the player's own settings or runtime folder.
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
hall_of_fame=$XDG_CONFIG_HOME/Quandril

# An X server of its own for the X11 figures, on a display number it picks itself.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((tries = 0; tries < 100; tries++)); do
    [[ ! -s $work/display ]] || break
    sleep 0.1
done
[[ -s $work/display ]] || { echo "run.sh: Xvfb did not start:" >&2; cat -- "$work/xvfb.log" >&2; exit 1; }
x11_display=:$(head -n 1 -- "$work/display")
# Runs a program headless (offscreen) or under X11 (x11).
on() {
    local platform=$1
    shift
    if [[ $platform == x11 ]]; then
        QT_QPA_PLATFORM=xcb DISPLAY=$x11_display "$@"
    else
        QT_QPA_PLATFORM=offscreen "$@"
    fi
}

# One summary line: verdict, what, figure, target; the same columns as quandril_bench's lines.
verdict() {
    local line
    line=$(printf '%-6s%-44s%-40s%s' "$1" "$2" "$3" "$4")
    echo "${line%"${line##*[! ]}"}" >>"$summary"
}
# awk's exit status: 0 when the condition holds.
holds() {
    awk "BEGIN { exit !($1) }"
}

echo "== The replica shows the game's first board, pixel for pixel"
# The game writes the board it dealt; the replica shows that board; both save their window's
# picture once idle, as they do when they report.
for platform in offscreen x11; do
    rm -rf -- "$hall_of_fame"
    on "$platform" env QUANDRIL_BENCH_BOARD="$work/board-$platform.txt" \
        QUANDRIL_BENCH_GRAB="$work/game-$platform.png" "$work/shipped/startup_probe" >/dev/null
    on "$platform" env QUANDRIL_BENCH_GRAB="$work/replica-$platform.png" \
        "$replica" "$work/board-$platform.txt" >/dev/null
    if ! same=$("$same_pixels" "$work/game-$platform.png" "$work/replica-$platform.png"); then
        echo "run.sh: the replica does not show the game's board ($platform): $same" >&2
        exit 1
    fi
    echo "$platform: $same"
done
# The replica shows a dealt board in every run that follows.
board=$work/board-offscreen.txt
echo

echo "== Loading, lookups, checking and dealing"
"$bench" --big-list="$work/generated/words.dat" --summary="$summary"

echo
echo "== Peak memory of a start-up"
# The median of five: a few pages come and go between runs.
peak_kib() {
    local i
    for i in 1 2 3 4 5; do
        rm -rf -- "$hall_of_fame"
        if ! /usr/bin/time -f %M -o "$work/rss" -- "$1" >/dev/null 2>"$work/stderr"; then
            echo "run.sh: $1 failed:" >&2
            cat -- "$work/stderr" "$work/rss" >&2
            exit 1
        fi
        tail -n 1 -- "$work/rss"
    done | sort -n | sed -n 3p
}
big_kib=$(peak_kib "$work/generated/startup_probe")
tiny_kib=$(peak_kib "$work/tiny/startup_probe")
big_bytes=$(stat -c %s -- "$work/generated/words.dat")
echo "peak resident: ${big_kib} KiB with the 1M list, ${tiny_kib} KiB with a one-word list"
read -r ratio figure < <(awk -v b="$big_kib" -v t="$tiny_kib" -v s="$big_bytes" 'BEGIN {
    printf "%.2f %.2fx (%.1f MB for a %.1f MB file)\n", (b - t) * 1024 / s, (b - t) * 1024 / s,
        (b - t) * 1024 / 1e6, s / 1e6 }')
verdict "$(holds "$ratio <= 2.5" && echo PASS || echo MISS)" "peak memory, 1M list, over its file size" \
    "$figure" "target <= 2.5x"

echo
echo "== Start-up CPU and peak memory, whole processes"
# Each program reports its own CPU time (user and system) and peak memory once it first idles
# with its window painted: the game with its first dealt board, the same fonts in a window of
# its size, an empty window with a label. The programs take turns within every round, in an
# order that rotates round by round, so that a slow spell on the machine falls on all of them
# alike; the figures are the medians over the rounds, and each ratio the median of the ratios
# within a round.
# Every run follows a small preparing process, the same for every program: back-to-back runs of
# a program that has just freed its memory come out slower.
names=(game game-later game-1M replica empty game-x11 replica-x11)
declare -A program_of=(
    [game]=$work/shipped/startup_probe
    [game-later]=$work/shipped/startup_probe
    [game-1M]=$work/generated/startup_probe
    [replica]=$replica
    [empty]=$minimal
    [game-x11]=$work/shipped/startup_probe
    [replica-x11]=$replica
)
# Runs the program of name on its platform.
run_named() {
    local name=$1 platform=offscreen
    [[ $name != *-x11 ]] || platform=x11
    if [[ $name == replica* ]]; then
        on "$platform" "${program_of[$name]}" "$board"
    else
        on "$platform" "${program_of[$name]}"
    fi
}
mkdir -p -- "$XDG_CONFIG_HOME"
# A later start finds the hall of fame a first start wrote.
rm -rf -- "$hall_of_fame"
"$work/shipped/startup_probe" >/dev/null
cp -r -- "$hall_of_fame" "$work/hall-of-fame"
prepare() {
    if [[ $1 == game-later ]]; then
        cp -rT -- "$work/hall-of-fame" "$hall_of_fame"
    else
        # A first start, for the game; for the others, the same small process.
        rm -rf -- "$hall_of_fame"
    fi
}
# One run: appends "cpu_ms peak_kib" to the program's file.
start_once() {
    local name=$1 out
    prepare "$name"
    if ! out=$(run_named "$name" 2>"$work/stderr") || [[ $out != cpu_ms=* ]]; then
        echo "run.sh: ${program_of[$name]} ($name) failed:" >&2
        cat -- "$work/stderr" >&2
        echo "$out" >&2
        exit 1
    fi
    echo "$out" | awk '{ sub("cpu_ms=", "", $1); sub("peak_kib=", "", $2); print $1, $2 }' \
        >>"$work/start-$name"
}
for name in "${names[@]}"; do # a first run of each, not counted: caches and page cache
    start_once "$name"
    rm -f -- "$work/start-$name"
done
for ((round = 0; round < rounds; round++)); do
    line="round $((round + 1)):"
    for ((i = 0; i < ${#names[@]}; i++)); do
        name=${names[(round + i) % ${#names[@]}]}
        start_once "$name"
        line+=$(tail -n 1 -- "$work/start-$name" |
            awk -v name="$name" '{ printf " %s %.1f ms", name, $1 }')
    done
    echo "$line"
done

# The median of a column (1 CPU ms, 2 peak KiB) of a program's runs, in a printf format.
median() {
    cut -d' ' -f"$2" -- "$work/start-$1" | sort -g | awk -v format="$3\n" '{ v[NR] = $1 }
        END { printf format, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A cpu peak
for name in "${names[@]}"; do
    cpu[$name]=$(median "$name" 1 %.1f)
    peak[$name]=$(median "$name" 2 %.0f)
done
echo "median CPU: game ${cpu[game]} ms (later start ${cpu[game-later]} ms," \
    "1M list ${cpu[game-1M]} ms), replica ${cpu[replica]} ms, empty window ${cpu[empty]} ms;" \
    "under X11 game ${cpu[game-x11]} ms, replica ${cpu[replica-x11]} ms"
echo "median peak resident: game ${peak[game]} KiB, replica ${peak[replica]} KiB," \
    "empty window ${peak[empty]} KiB"
# The median over the rounds of A's CPU over B's in the same round: runs side by side share
# the machine's mood, which medians taken apart do not.
paired_ratio() {
    paste -d' ' -- "$work/start-$1" "$work/start-$2" | awk '{ print $1 / $3 }' | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
versus() {
    echo "$(paired_ratio "$1" "$2")x (medians ${cpu[$1]} ms vs ${cpu[$2]} ms)"
}
mb() {
    awk -v k="$1" 'BEGIN { printf "%.1f MB", k * 1024 / 1e6 }'
}
# Time is noisy on a shared machine; the target is on instructions, below.
verdict "" "start-up CPU vs replica, headless" "$(versus game replica)" ""
verdict "" "start-up CPU vs replica, X11" "$(versus game-x11 replica-x11)" ""
verdict "" "start-up CPU vs empty window" "$(versus game empty)" ""
verdict "" "start-up CPU vs replica, later start" "$(versus game-later replica)" ""
verdict "" "start-up CPU vs replica, 1M list" "$(versus game-1M replica)" ""
verdict "" "start-up peak memory, game" "$(mb "${peak[game]}")" ""
verdict "" "start-up peak memory, replica" "$(mb "${peak[replica]}")" ""
verdict "" "start-up peak memory, empty window" "$(mb "${peak[empty]}")" ""

echo
echo "== Start-up instructions to the first idle (callgrind), a first start"
# Instructions do not wait on the machine's mood: one run each is the figure. The whole process
# is counted, the libraries' loading included, up to where it reports.
instructions() {
    rm -rf -- "$hall_of_fame"
    if ! on "$1" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "${@:2}" >/dev/null 2>"$work/valgrind.log"; then
        echo "run.sh: ${*:2} failed under callgrind:" >&2
        cat -- "$work/valgrind.log" >&2
        exit 1
    fi
    awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}
# The replica shows the board the game dealt in its own counted run: the glyphs drawn differ from
# board to board.
for platform in offscreen x11; do
    game=$(QUANDRIL_BENCH_BOARD=$work/counted-board.txt \
        instructions "$platform" "$work/shipped/startup_probe")
    floor=$(instructions "$platform" "$replica" "$work/counted-board.txt")
    label=$([[ $platform == x11 ]] && echo "X11" || echo "headless")
    echo "$label: game $game, replica $floor instructions"
    read -r ratio figure < <(awk -v g="$game" -v f="$floor" 'BEGIN {
        printf "%.3f %.3fx (%.1fM vs %.1fM)\n", g / f, g / f, g / 1e6, f / 1e6 }')
    verdict "$(holds "$ratio <= 1.02" && echo PASS || echo MISS)" \
        "start-up instructions vs replica, $label" "$figure" "target <= 1.02x"
done

echo
echo "== Responsiveness: from a click to the window's repaint, whatever the files"
# The game checks, deals, shows the hall of fame and enters a score three times over files that do
# their worst; each run prints how long the window took to open and the longest wait of any press,
# to the repaint of the window it is for. Each is its own first start, with a folder of its own
# for the probe, its data, its settings and its record.
scenario() {
    local dir=$work/react-$1
    mkdir -p -- "$dir/game" "$dir/config/Quandril" "$dir/data/Quandril"
    cp -- "$responsiveness" "$dir/game/responsiveness_probe"
    cp -- "$words" "$dir/game/words.dat"
    cp -- "$definitions" "$dir/game/definitions.dat"
}
# Starts the probe of a scenario in the background; its line goes to out.
# Starts the probe of a scenario in the background, with any variables given; its line goes to
# out.
start_probe() {
    local dir=$work/react-$1
    env XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" QT_QPA_PLATFORM=offscreen "${@:2}" \
        "$dir/game/responsiveness_probe" >"$dir/out" 2>"$dir/stderr" &
    probe_pid=$!
}
# Waits for the probe's line, then judges it.
judge() {
    local name=$1 dir=$work/react-$1 out
    if ! wait "$probe_pid" || ! out=$(cat -- "$dir/out") || [[ $out != opened_ms=* ]]; then
        echo "run.sh: the responsiveness probe failed ($name):" >&2
        cat -- "$dir/stderr" >&2
        exit 1
    fi
    echo "$name: $out"
    read -r opened longest < <(echo "$out" | awk '{ sub("opened_ms=", "", $1);
        sub("longest_click_ms=", "", $2); print $1, $2 }')
    verdict "$(holds "$longest < 100" && echo PASS || echo MISS)" "click to repaint, $2" \
        "${longest} ms (open in ${opened} ms)" "target < 100 ms"
}
scenario plain
start_probe plain
judge plain "plain files"
# Another program keeps the record busy while the game runs, and lets go once the probe's clicks
# are done, when the game writes what it holds.
for hold in immediate exclusive; do
    dir=$work/react-held-$hold
    scenario "held-$hold"
    "$record_maker" fill "$dir/data/Quandril" 10 || exit 1
    mkfifo "$dir/release"
    "$record_maker" hold "$dir/data/Quandril" "$hold" <"$dir/release" >"$dir/held" &
    holder=$!
    exec 4>"$dir/release"
    for ((tries = 0; tries < 100; tries++)); do
        [[ ! -s $dir/held ]] || break
        sleep 0.1
    done
    [[ -s $dir/held ]] || { echo "run.sh: the record could not be held ($hold)" >&2; exit 1; }
    start_probe "held-$hold"
    for ((tries = 0; tries < 1200; tries++)); do
        [[ ! -s $dir/out ]] || break
        sleep 0.1
    done
    exec 4>&-
    wait "$holder" || exit 1
    judge "held-$hold" "record held elsewhere ($hold)"
done
scenario million
"$record_maker" fill "$work/react-million/data/Quandril" 1000000 || exit 1
start_probe million
judge million "record of 1M deals"
# 16 MB of definitions in no order, a word and a definition a line: the slowest to read.
scenario definitions
awk 'BEGIN { srand(7); print "quandril-definitions 2"
    for (i = 0; i < 300000; i++) {
        w = ""; for (k = 0; k < 9; k++) w = w sprintf("%c", 97 + int(rand() * 26))
        printf "%s\tan invented definition of a made-up word, long enough to fill the file\n", w } }' \
    >"$work/react-definitions/game/definitions.dat"
truncate -s $((16 * 1024 * 1024 - 1)) "$work/react-definitions/game/definitions.dat"
start_probe definitions
judge definitions "16 MB definitions file"
# 88 MB of settings: the hall of fame among two million keys of another section.
scenario settings
awk 'BEGIN { print "[HiScores]"; for (p = 1; p <= 10; p++) printf "Name%02d=Ann\nScore%02d=40\n", p, p
    print "[Other]"; for (i = 0; i < 2000000; i++) printf "key%07d=a value of some forty bytes, ok\n", i }' \
    >"$work/react-settings/config/Quandril/Quandril.conf"
start_probe settings
judge settings "88 MB settings file"
verdict "$(holds "$opened < 1000" && echo PASS || echo MISS)" "window open, 88 MB settings file" \
    "${opened} ms" "target < 1000 ms"
# Just under 4 MB of junk keys beside the hall of fame: read, not moved aside.
scenario junk
awk 'BEGIN { print "[HiScores]"; for (p = 1; p <= 10; p++) printf "Name%02d=Ann\nScore%02d=40\n", p, p
    print "[Other]"; for (i = 0; i < 100000; i++) printf "key%07d=a value of some thirty bytes\n", i }' |
    head -c $((4 * 1024 * 1024 - 1)) >"$work/react-junk/config/Quandril/Quandril.conf"
start_probe junk
judge junk "4 MB of junk settings"
# A disk that takes a second to make each write safe.
scenario slow
start_probe slow LD_PRELOAD="$slow_sync" QUANDRIL_SYNC_MS=1000
judge slow "a second to sync each write"
# A stuck game holding the hall of fame's lock for the whole run.
scenario locked
flock -x "$work/react-locked/config/Quandril/Quandril.hiscores.lock" sleep 3600 &
locker=$!
start_probe locked
judge locked "the hall of fame's lock held"
kill "$locker" 2>/dev/null || true
# A word list of a quarter of a gigabyte, the most the game reads: the million words, many times.
scenario huge
for ((copy = 0; copy < 26; copy++)); do cat -- "$work/generated/words.dat"; done \
    >"$work/react-huge/game/words.dat"
start_probe huge
judge huge "a $(($(stat -c %s "$work/react-huge/game/words.dat") / 1024 / 1024)) MB word list"

echo
echo "== Summary (medians; ratios from this run)"
cat -- "$summary"
met=$(grep -c '^PASS' "$summary" || true)
missed=$(grep -c '^MISS' "$summary" || true)
echo "$met of $((met + missed)) targets met"
