#!/usr/bin/env bash
# Runs every benchmark and prints each figure against its target, all measured in this one run:
# loading, lookups, a check and a deal (Google Benchmark), the peak memory of a start-up with a
# million-word list, and the CPU time and peak memory of the whole start-up against a window
# showing the same fonts and against an empty window.
# The bench target calls it with the programs it built:
#   run.sh --bench B --make-wordlist M --probe P --same-fonts F --minimal W --words data/words.dat
# and --rounds N sets how many rounds of start-ups to take the medians of (15 unless told, 9 at
# least). Besides Google Benchmark it needs GNU time (/usr/bin/time).
# For where the start-up's time goes, phase by phase, see profile-startup.sh.
set -euo pipefail

usage() {
    echo "usage: $0 --bench B --make-wordlist M --probe P --same-fonts F --minimal W" \
        "--words WORDS [--rounds N]" >&2
    exit 2
}

bench='' make_wordlist='' probe='' same_fonts='' minimal='' words='' rounds=15
while (($#)); do
    (($# >= 2)) || usage
    case "$1" in
    --bench) bench=$2 ;;
    --make-wordlist) make_wordlist=$2 ;;
    --probe) probe=$2 ;;
    --same-fonts) same_fonts=$2 ;;
    --minimal) minimal=$2 ;;
    --words) words=$2 ;;
    --rounds) rounds=$2 ;;
    *) usage ;;
    esac
    shift 2
done
for program in "$bench" "$make_wordlist" "$probe" "$same_fonts" "$minimal"; do
    [[ -x $program ]] || usage
done
[[ -f $words ]] || usage
# Fewer rounds leave a median at the mercy of one slow spell.
if ! [[ $rounds =~ ^[0-9]+$ ]] || ((rounds < 9)); then
    echo "run.sh: --rounds takes 9 or more" >&2
    exit 2
fi
[[ -x /usr/bin/time ]] || { echo "run.sh: GNU time (/usr/bin/time) is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quandril-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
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

# Headless, and never the player's own settings or runtime folder.
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
hall_of_fame=$XDG_CONFIG_HOME/Quandril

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
names=(game game-later game-1M same-fonts empty)
declare -A program_of=(
    [game]=$work/shipped/startup_probe
    [game-later]=$work/shipped/startup_probe
    [game-1M]=$work/generated/startup_probe
    [same-fonts]=$same_fonts
    [empty]=$minimal
)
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
    if ! out=$("${program_of[$name]}" 2>"$work/stderr") || [[ $out != cpu_ms=* ]]; then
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
    "1M list ${cpu[game-1M]} ms), same fonts ${cpu[same-fonts]} ms, empty window ${cpu[empty]} ms"
echo "median peak resident: game ${peak[game]} KiB, same fonts ${peak[same-fonts]} KiB," \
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
ratio=$(paired_ratio game same-fonts)
verdict "$(holds "$ratio <= 1.2" && echo PASS || echo MISS)" "start-up CPU vs same-fonts floor" \
    "$(versus game same-fonts)" "target <= 1.2x"
verdict "" "start-up CPU vs empty window" "$(versus game empty)" ""
verdict "" "start-up CPU vs floor, later start" "$(versus game-later same-fonts)" ""
verdict "" "start-up CPU vs floor, 1M list" "$(versus game-1M same-fonts)" ""
verdict "" "start-up peak memory, game" "$(mb "${peak[game]}")" ""
verdict "" "start-up peak memory, same-fonts floor" "$(mb "${peak[same-fonts]}")" ""
verdict "" "start-up peak memory, empty window" "$(mb "${peak[empty]}")" ""

echo
echo "== Summary (medians; ratios from this run)"
cat -- "$summary"
met=$(grep -c '^PASS' "$summary" || true)
missed=$(grep -c '^MISS' "$summary" || true)
echo "$met of $((met + missed)) targets met"
