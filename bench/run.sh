#!/usr/bin/env bash
# Runs every benchmark and prints each figure against its target, all measured in this one run:
# loading, lookups, a check and a deal (Google Benchmark), the peak memory of a start-up with a
# million-word list, and the whole start-up against an empty Qt window (hyperfine).
# The bench target calls it with the programs it built:
#   run.sh --bench B --make-wordlist M --probe P --minimal W --words data/words.dat
# Besides Google Benchmark it needs hyperfine and GNU time (/usr/bin/time).
set -euo pipefail

usage() {
    echo "usage: $0 --bench B --make-wordlist M --probe P --minimal W --words WORDS" >&2
    exit 2
}

bench='' make_wordlist='' probe='' minimal='' words=''
while (($#)); do
    (($# >= 2)) || usage
    case "$1" in
    --bench) bench=$2 ;;
    --make-wordlist) make_wordlist=$2 ;;
    --probe) probe=$2 ;;
    --minimal) minimal=$2 ;;
    --words) words=$2 ;;
    *) usage ;;
    esac
    shift 2
done
for program in "$bench" "$make_wordlist" "$probe" "$minimal"; do
    [[ -x $program ]] || usage
done
[[ -f $words ]] || usage
command -v hyperfine >/dev/null || { echo "run.sh: hyperfine is missing" >&2; exit 1; }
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
echo "== Start-up, whole processes"
# Three rounds of ten runs, the programs taking turns round by round, so that a slow spell on the
# machine falls on all of them alike. Every run follows a small preparing process, the same for
# every program: back-to-back runs of a program that has just freed its memory come out slower.
time_rounds() {
    local scenario=$1 prepare=$2 round
    shift 2
    for round in 1 2 3; do
        hyperfine --shell=none --style basic --warmup 3 --runs 10 --prepare "$prepare" \
            --export-csv "$work/$scenario-$round.csv" "$@"
    done
}
# The median over the rounds of a program's median wall time, in milliseconds.
median_ms() {
    awk -F, -v name="$2" '$1 == name { printf "%.1f\n", $4 * 1000 }' "$work/$1"-[123].csv |
        sort -n | sed -n 2p
}
# First start: the hall of fame is removed before every run, so each one creates it.
time_rounds first "rm -rf -- '$hall_of_fame'" \
    -n minimal "$minimal" -n probe "$work/shipped/startup_probe" \
    -n probe-1M "$work/generated/startup_probe"
# A later start finds the hall of fame the first one wrote.
cp -- "$hall_of_fame/Quandril.conf" "$work/hall-of-fame.conf"
time_rounds later "cp -- '$work/hall-of-fame.conf' '$hall_of_fame/Quandril.conf'" \
    -n minimal "$minimal" -n probe "$work/shipped/startup_probe"

minimal_ms=$(median_ms first minimal)
probe_ms=$(median_ms first probe)
ratio=$(awk -v p="$probe_ms" -v m="$minimal_ms" 'BEGIN { printf "%.2f", p / m }')
verdict "$(holds "$ratio <= 1.2" && echo PASS || echo MISS)" "start-up vs empty window, first start" \
    "${ratio}x (${probe_ms} ms vs ${minimal_ms} ms)" "target <= 1.2x"
minimal_ms=$(median_ms later minimal)
probe_ms=$(median_ms later probe)
ratio=$(awk -v p="$probe_ms" -v m="$minimal_ms" 'BEGIN { printf "%.2f", p / m }')
verdict "" "start-up vs empty window, later start" "${ratio}x (${probe_ms} ms vs ${minimal_ms} ms)" ""
verdict "" "start-up, 1M list, first start" "$(median_ms first probe-1M) ms" ""

echo
echo "== Summary (medians; ratios from this run)"
cat -- "$summary"
met=$(grep -c '^PASS' "$summary" || true)
missed=$(grep -c '^MISS' "$summary" || true)
echo "$met of $((met + missed)) targets met"
