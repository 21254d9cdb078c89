#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/words.dat, the game's word list, from Debian 12's "scowl"
# package (2020.12.07-2). The same list deals the seven-letter words and
# judges the player's answers, so see data/README.md before changing the
# grade or the spelling categories.
#
# Usage: tools/make-wordlist.sh [OUTPUT]   (default: data/words.dat)
set -euo pipefail

# Byte-wise sorting and matching, whatever the caller's locale.
export LC_ALL=C

# Highest SCOWL size grade taken; every grade up to it is combined.
readonly MAX_GRADE=50
readonly ALL_GRADES=(10 20 35 40 50 55 60 70 80 95)
# Base words plus all three national spellings. british_z adds the few
# Oxford "-ize" forms that the canadian list spells otherwise.
readonly CATEGORIES=(english american british canadian british_z)
readonly SCOWL_DIR=/usr/share/dict/scowl
readonly SCOWL_PACKAGE=scowl
readonly SCOWL_VERSION=2020.12.07-2

die() {
    printf 'make-wordlist: %s\n' "$*" >&2
    exit 1
}

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd -- "$script_dir/.." && pwd)
blocklist=$script_dir/wordlist-blocklist.txt

if (($# > 1)); then
    die "usage: $0 [OUTPUT]"
fi
output=${1:-$repo_root/data/words.dat}

# The word lists come from the Debian package; say how to get it.
if command -v dpkg-query >/dev/null 2>&1; then
    status=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$SCOWL_PACKAGE" 2>/dev/null || true)
    if [[ $status != installed\ * ]]; then
        die "the '$SCOWL_PACKAGE' package is not installed; install it with: sudo apt-get install $SCOWL_PACKAGE"
    fi
    installed_version=${status#installed }
    if [[ $installed_version != "$SCOWL_VERSION" ]]; then
        printf 'make-wordlist: warning: %s %s is installed, the shipped list was made from %s; the output may differ\n' \
            "$SCOWL_PACKAGE" "$installed_version" "$SCOWL_VERSION" >&2
    fi
fi
[[ -d $SCOWL_DIR ]] ||
    die "$SCOWL_DIR not found; install the '$SCOWL_PACKAGE' package: sudo apt-get install $SCOWL_PACKAGE"
[[ -r $blocklist ]] || die "blocklist $blocklist not found"

sources=()
for grade in "${ALL_GRADES[@]}"; do
    ((grade <= MAX_GRADE)) || continue
    for category in "${CATEGORIES[@]}"; do
        # Only the plain "words" lists: no proper names, upper-case words,
        # abbreviations or contractions.
        file=$SCOWL_DIR/$category-words.$grade
        [[ -r $file ]] || die "$file missing; is '$SCOWL_PACKAGE' $SCOWL_VERSION installed?"
        sources+=("$file")
    done
done

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# One whole word per line; comments and blank lines are ignored.
sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$blocklist" | sort -u >"$work/blocked"
if bad=$(grep -Evx '[a-z]+' "$work/blocked"); then
    die "blocklist entries must be lower-case a-z words: $(echo "$bad" | tr '\n' ' ')"
fi

# Byte-level filter: accented (non-ASCII) entries, capitals, apostrophes and
# anything else outside a-z are dropped.
cat -- "${sources[@]}" | grep -Ex '[a-z]+' | sort -u >"$work/all"
comm -23 "$work/all" "$work/blocked" >"$work/words"
[[ -s $work/words ]] || die "no words left; check $SCOWL_DIR"

# CR LF after every line, the last one included.
mkdir -p -- "$(dirname -- "$output")"
tmp_out=$(mktemp "$(dirname -- "$output")/.words.XXXXXX")
awk '{ printf "%s\r\n", $0 }' "$work/words" >"$tmp_out"
chmod 644 "$tmp_out"
mv -f -- "$tmp_out" "$output"

count=$(wc -l <"$work/words")
sevens=$(grep -Ecx '.{7}' "$work/words" || true)
removed=$(($(wc -l <"$work/all") - count))
printf 'wrote %s: %d words, %d of seven letters, %d blocked\n' "$output" "$count" "$sevens" "$removed"
if command -v sha256sum >/dev/null 2>&1; then
    sha256sum -- "$output"
fi
