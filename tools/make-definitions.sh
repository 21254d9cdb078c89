#!/usr/bin/env bash
# Regenerates data/definitions.dat, a short definition of each word of data/words.dat that WordNet
# 3.0 explains, from Debian 12's "wordnet-base" package (1:3.0-37). See data/README.md for the
# format and for how each word's definition is chosen.
#
# Usage: tools/make-definitions.sh [OUTPUT]   (default: data/definitions.dat)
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

if (($# > 1)); then
    die "usage: $0 [OUTPUT]"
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
command -v python3 >/dev/null 2>&1 || die "python3 not found"

mkdir -p -- "$(dirname -- "$output")"
tmp_out=$(mktemp "$(dirname -- "$output")/.definitions.XXXXXX")
trap 'rm -f -- "$tmp_out"' EXIT

python3 - "$WORDNET_DIR" "$words" "$tmp_out" <<'PYTHON'
import sys

wordnet, words_path, out_path = sys.argv[1:4]

HEADER = b"quandril-definitions 1\n"
# Parts of speech in the order that settles a tie between equally common senses.
POS = ["noun", "verb", "adj", "adv"]
# A definition longer than this is cut at a word boundary and ends with "...".
MAX_GLOSS = 150

# WordNet's own rules for finding a base form by its ending, part of speech by part of speech.
SUFFIXES = {
    "noun": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
             ("shes", "sh"), ("men", "man"), ("ies", "y")],
    "verb": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
             ("ing", "e"), ("ing", "")],
    "adj": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "adv": [],
}


def lines(path):
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("ascii").rstrip("\n")
            if line and not line.startswith("  "):  # the licence at the top of each file
                yield line


# How often each sense was met in WordNet's tagged texts, by the sense key without its adjective
# head ("lemma%ss_type:lex_filenum:lex_id"), which already names one sense.
tag_count = {}
for line in lines(f"{wordnet}/cntlist.rev"):
    key, _, count = line.split(" ")
    tag_count[":".join(key.split(":")[:3])] = int(count)

# Every synset's gloss and members (with their lex_id), by part of speech and offset.
synsets = {}
for pos in POS:
    table = {}
    for line in lines(f"{wordnet}/data.{pos}"):
        fields, _, gloss = line.partition(" | ")
        parts = fields.split(" ")
        offset, lex_file, ss_type, count = parts[0], parts[1], parts[2], int(parts[3], 16)
        members = {}
        for k in range(count):
            lemma = parts[4 + 2 * k]
            lemma = lemma.split("(")[0]  # adjective markers: (a), (p), (ip)
            members.setdefault(lemma, int(parts[5 + 2 * k], 16))
        table[offset] = (int(lex_file), ss_type, members, gloss)
    synsets[pos] = table

# Each lemma's senses in WordNet's order, the commonest first.
index = {}
for pos in POS:
    table = {}
    for line in lines(f"{wordnet}/index.{pos}"):
        parts = line.split(" ")
        lemma, synset_count, pointer_count = parts[0], int(parts[2]), int(parts[3])
        table[lemma] = parts[6 + pointer_count:6 + pointer_count + synset_count]
    index[pos] = table

exceptions = {pos: {} for pos in POS}
for pos in POS:
    for line in lines(f"{wordnet}/{pos}.exc"):
        inflected, *bases = line.split(" ")
        exceptions[pos].setdefault(inflected, []).extend(bases)


def short(gloss):
    """The definition alone: no examples, cut at the first ';', at most MAX_GLOSS characters."""
    text = gloss.split(";")[0].strip()
    text = " ".join(text.split())
    if len(text) > MAX_GLOSS:
        text = text[:MAX_GLOSS - 3].rsplit(" ", 1)[0].rstrip(",:-( ") + "..."
    return text


def best_sense(lemma):
    """(tag count, rank of the part of speech, definition) of lemma's commonest usable sense.

    A sense counts only where the synset spells the word in small letters, as the list does: the
    country China is not the china on the table."""
    best = None
    for rank, pos in enumerate(POS):
        for offset in index[pos].get(lemma, []):
            lex_file, ss_type, members, gloss = synsets[pos][offset]
            if lemma not in members:
                continue
            text = short(gloss)
            if not text or text.startswith('"') or text.startswith("="):
                continue
            key = f"{lemma}%{'nvasr'.index(ss_type) + 1}:{lex_file:02d}:{members[lemma]:02d}"
            candidate = (tag_count.get(key, 0), -rank, text)
            if best is None or candidate[:2] > best[:2]:
                best = candidate
            break  # only each part of speech's first usable sense competes
    return best


def bases(word):
    """The base forms WordNet's morphology finds for an inflected word, each at most once."""
    found = []
    for pos in POS:
        candidates = list(exceptions[pos].get(word, []))
        for ending, replacement in SUFFIXES[pos]:
            if word.endswith(ending) and len(word) > len(ending):
                candidates.append(word[: len(word) - len(ending)] + replacement)
        for base in candidates:
            if base != word and base in index[pos] and base not in found:
                found.append(base)
    return found


with open(words_path, "rb") as f:
    listed = [w.decode("ascii") for w in f.read().split(b"\r\n") if w]
listed_set = set(listed)

own = {}
for word in listed:
    sense = best_sense(word)
    if sense:
        own[word] = sense

entries = {}
for word in listed:
    if word in own:
        entries[word] = own[word][2]
        continue
    # An inflected form: its commonest base, by the base's commonest sense.
    best = None
    for base in bases(word):
        sense = own.get(base) or best_sense(base)
        if sense and (best is None or sense[:2] > best[1][:2]):
            best = (base, sense)
    if best is None:
        continue
    base, sense = best
    entries[word] = "=" + base if base in own else sense[2]

with open(out_path, "wb") as out:
    out.write(HEADER)
    for word in sorted(entries):
        out.write(f"{word}\t{entries[word]}\n".encode("ascii"))

sevens = [w for w in listed if len(w) == 7]
covered = sum(1 for w in sevens if w in entries)
pointers = sum(1 for v in entries.values() if v.startswith("="))
print(f"{len(entries)} of {len(listed)} words defined ({pointers} through their base form); "
      f"{covered} of {len(sevens)} seven-letter words ({100 * covered / len(sevens):.1f}%)")
PYTHON

chmod 644 "$tmp_out"
mv -f -- "$tmp_out" "$output"
trap - EXIT
printf 'wrote %s\n' "$output"
if command -v sha256sum >/dev/null 2>&1; then
    sha256sum -- "$output"
fi
