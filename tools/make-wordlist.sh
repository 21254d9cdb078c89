#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/words.dat, the game's word list, from Debian 12's "scowl"
# package (2020.12.07-2), with the parts of speech of its "wordnet-base"
# (1:3.0-37). make-wordlist.py beside this script does the work, with the
# lists of words left out and added beside it. The same list deals the
# seven-letter words and judges the player's answers, so see data/README.md
# before changing the grade or the spelling categories.
#
# Usage: tools/make-wordlist.sh [OUTPUT]   (default: data/words.dat)
set -euo pipefail

# Byte-wise sorting and matching, whatever the caller's locale.
export LC_ALL=C

readonly SCOWL_DIR=/usr/share/dict/scowl
readonly SCOWL_PACKAGE=scowl
readonly SCOWL_VERSION=2020.12.07-2
# WordNet gives the parts of speech that decide which later-grade forms are inflections of the
# list's words.
readonly WORDNET_DIR=/usr/share/wordnet
readonly WORDNET_PACKAGE=wordnet-base
readonly WORDNET_VERSION=1:3.0-37

die() {
    printf 'make-wordlist: %s\n' "$*" >&2
    exit 1
}

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd -- "$script_dir/.." && pwd)

if (($# > 1)); then
    die "usage: $0 [OUTPUT]"
fi
output=${1:-$repo_root/data/words.dat}

# The word lists come from Debian packages; say how to get them.
check_package() { # package version folder
    if command -v dpkg-query >/dev/null 2>&1; then
        status=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$1" 2>/dev/null || true)
        if [[ $status != installed\ * ]]; then
            die "the '$1' package is not installed; install it with: sudo apt-get install $1"
        fi
        installed_version=${status#installed }
        if [[ $installed_version != "$2" ]]; then
            printf 'make-wordlist: warning: %s %s is installed, the shipped list was made from %s; the output may differ\n' \
                "$1" "$installed_version" "$2" >&2
        fi
    fi
    [[ -d $3 ]] || die "$3 not found; install the '$1' package: sudo apt-get install $1"
}
check_package "$SCOWL_PACKAGE" "$SCOWL_VERSION" "$SCOWL_DIR"
check_package "$WORDNET_PACKAGE" "$WORDNET_VERSION" "$WORDNET_DIR"
command -v python3 >/dev/null 2>&1 || die "python3 not found"

mkdir -p -- "$(dirname -- "$output")"
tmp_out=$(mktemp "$(dirname -- "$output")/.words.XXXXXX")
trap 'rm -f -- "$tmp_out"' EXIT
python3 "$script_dir/make-wordlist.py" "$SCOWL_DIR" "$WORDNET_DIR" "$tmp_out"
chmod 644 "$tmp_out"
mv -f -- "$tmp_out" "$output"
trap - EXIT
printf 'wrote %s\n' "$output"
if command -v sha256sum >/dev/null 2>&1; then
    sha256sum -- "$output"
fi
