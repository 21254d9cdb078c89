#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/definitions.dat, a short definition of each word of data/words.dat that WordNet
# 3.0 explains, from Debian 12's "wordnet-base" package (1:3.0-37). The choosing is done by
# make-definitions.py beside this script, with offensive-senses.txt and reviewed-senses.txt; see
# data/README.md for the format and for how each word's definition is chosen.
#
# Usage: tools/make-definitions.sh [--candidates FILE] [--candidates-all FILE] [OUTPUT]
# (default OUTPUT: data/definitions.dat)
# --candidates also writes the seven-letter words whose sense the rules could not settle, with
# every sense each may take, for review into reviewed-senses.txt. --candidates-all writes, in
# the same form, every seven-letter word reviewed-senses.txt does not yet record, the ones the
# rules settled too (kind "settled"), marking a definition that names its word, base or their
# stem ("circular") and an -er or -est degree ("comparative").
set -euo pipefail

export LC_ALL=C

readonly WORDNET_DIR=/usr/share/wordnet
readonly WORDNET_PACKAGE=wordnet-base
readonly WORDNET_VERSION=1:3.0-37

die() {
    printf 'make-definitions: %s\n' "$*" >&2
    exit 1
}

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd -- "$script_dir/.." && pwd)
words=$repo_root/data/words.dat
offensive=$script_dir/offensive-senses.txt
reviewed=$script_dir/reviewed-senses.txt

readonly USAGE="usage: $0 [--candidates FILE] [--candidates-all FILE] [OUTPUT]"
candidates=()
while [[ ${1:-} == --candidates || ${1:-} == --candidates-all ]]; do
    (($# >= 2)) || die "$USAGE"
    mkdir -p -- "$(dirname -- "$2")"
    candidates+=("$1" "$2")
    shift 2
done
if (($# > 1)); then
    die "$USAGE"
fi
output=${1:-$repo_root/data/definitions.dat}

if command -v dpkg-query >/dev/null 2>&1; then
    status=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$WORDNET_PACKAGE" 2>/dev/null || true)
    if [[ $status != installed\ * ]]; then
        die "the '$WORDNET_PACKAGE' package is not installed; install it with: sudo apt-get install $WORDNET_PACKAGE"
    fi
    installed_version=${status#installed }
    if [[ $installed_version != "$WORDNET_VERSION" ]]; then
        printf 'make-definitions: warning: %s %s is installed, the shipped file was made from %s; the output may differ\n' \
            "$WORDNET_PACKAGE" "$installed_version" "$WORDNET_VERSION" >&2
    fi
fi
for file in index.noun index.verb index.adj index.adv data.noun data.verb data.adj data.adv \
    noun.exc verb.exc adj.exc adv.exc cntlist.rev; do
    [[ -r $WORDNET_DIR/$file ]] ||
        die "$WORDNET_DIR/$file missing; install the '$WORDNET_PACKAGE' package: sudo apt-get install $WORDNET_PACKAGE"
done
[[ -r $words ]] || die "$words not found"
[[ -r $offensive ]] || die "$offensive not found"
[[ -r $reviewed ]] || die "$reviewed not found"
command -v python3 >/dev/null 2>&1 || die "python3 not found"

mkdir -p -- "$(dirname -- "$output")"
tmp_out=$(mktemp "$(dirname -- "$output")/.definitions.XXXXXX")
trap 'rm -f -- "$tmp_out"' EXIT

python3 "$script_dir/make-definitions.py" "$WORDNET_DIR" "$words" "$offensive" "$tmp_out" \
    --reviewed "$reviewed" "${candidates[@]}"

chmod 644 "$tmp_out"
mv -f -- "$tmp_out" "$output"
trap - EXIT
printf 'wrote %s\n' "$output"
if command -v sha256sum >/dev/null 2>&1; then
    sha256sum -- "$output"
fi
