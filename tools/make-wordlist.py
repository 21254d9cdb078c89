#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes data/words.dat, the game's word list, from SCOWL with WordNet's parts of speech.

tools/make-wordlist.sh checks the packages and runs this; data/README.md says what is taken and
why. Standard library only, and deterministic: the same packages always give the same bytes.
"""

import argparse
import re
import sys
from pathlib import Path

# Every grade up to this one is the list; later grades give only inflections of its words.
MAX_GRADE = 50
# Grades 80 and 95 hold forms hardly anyone writes ("titaniums", "understanded") and
# misspellings ("controled"), so inflections are taken from no further than 70.
MAX_INFLECTION_GRADE = 70
GRADES = (10, 20, 35, 40, 50, 55, 60, 70)
# Base words plus all three national spellings. british_z adds the few Oxford "-ize" forms that
# the canadian list spells otherwise.
CATEGORIES = ("english", "american", "british", "canadian", "british_z")
WORD = re.compile(r"[a-z]+")
VOWELS = "aeiou"
# The letters of the alphabet are not words, save the two that are: "a" and "i". Nor are their
# plurals ("cs", "ts"); "us" is a word of its own.
LETTERS = set("bcdefghjklmnopqrstuvwxyz")
LETTER_PLURALS = {c + "s" for c in "bcdefghjklmnopqrstvwxyz"}


class DataError(Exception):
    pass


def inflections(base):
    """(form, kind) for each regular inflection English spelling may give base: -s (a plural or
    a verb's third person), -ed, -ing, -er and -est, with the e dropped, the y made i, the last
    consonant doubled or a k after c where spelling does that. Not every form is a word: the
    caller keeps only those its list has."""
    forms = [(base + "s", "s")]
    if base.endswith(("s", "x", "z", "ch", "sh", "o")):
        forms.append((base + "es", "s"))
    if len(base) > 1 and base.endswith("y") and base[-2] not in VOWELS:
        stem = base[:-1] + "i"
        forms += [(stem + "es", "s"), (stem + "ed", "ed"), (stem + "er", "er"),
                  (stem + "est", "est")]
    if base.endswith("e"):
        forms += [(base + "d", "ed"), (base[:-1] + "ing", "ing"), (base + "r", "er"),
                  (base + "st", "est")]
    else:
        forms += [(base + "ed", "ed"), (base + "ing", "ing"), (base + "er", "er"),
                  (base + "est", "est")]
    # One vowel before the last consonant, y among them between consonants ("gyp": gypped).
    single_vowel = len(base) > 1 and (base[-2] in VOWELS or (
        base[-2] == "y" and len(base) > 2 and base[-3] not in VOWELS))
    if single_vowel and base[-1] not in VOWELS + "hwxy":
        doubled = base + base[-1]
        forms += [(doubled + "ed", "ed"), (doubled + "ing", "ing"), (doubled + "er", "er"),
                  (doubled + "est", "est")]
        if base.endswith("z"):  # quizzes, spazzes
            forms.append((doubled + "es", "s"))
    if base.endswith("ie"):
        forms.append((base[:-2] + "ying", "ing"))
    if base.endswith("c"):
        forms += [(base + "ked", "ed"), (base + "king", "ing")]
    return forms


def read_scowl(directory):
    """{word: the lowest grade that lists it}, for the words spelt entirely a-z."""
    grades = {}
    for grade in GRADES:
        for category in CATEGORIES:
            path = Path(directory) / f"{category}-words.{grade}"
            if not path.is_file():
                raise DataError(f"{path} missing")
            for raw in path.read_bytes().split(b"\n"):
                word = raw.strip().decode("latin-1")
                if WORD.fullmatch(word) and word not in grades:
                    grades[word] = grade
    return grades


class WordNetParts:
    """What WordNet 3.0 says of a lemma's parts of speech, and its irregular forms."""

    POS = ("noun", "verb", "adj", "adv")

    def __init__(self, directory):
        directory = Path(directory)
        self.lemmas = {pos: set() for pos in self.POS}
        self.exceptions = {pos: {} for pos in self.POS}
        for pos in self.POS:
            for line in self._lines(directory / f"index.{pos}"):
                self.lemmas[pos].add(line.split(" ", 1)[0])
            for line in self._lines(directory / f"{pos}.exc"):
                form, *bases = line.split(" ")
                self.exceptions[pos].setdefault(form, []).extend(bases)

    @staticmethod
    def _lines(path):
        for raw in path.read_text(encoding="ascii").splitlines():
            if raw and not raw.startswith("  "):
                yield raw

    def parts(self, lemma):
        return {pos for pos in self.POS if lemma in self.lemmas[pos]}


def read_list(path, with_reason):
    """The words of one of tools/' word files, in order: one a line, '#' to the end of the line a
    comment. With with_reason every word must be followed by why ("word  why")."""
    words = {}
    keep = {}
    for number, raw in enumerate(Path(path).read_text(encoding="ascii").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        word, _, why = line.partition(" ")
        target = words
        if word.startswith("keep:"):  # a word a rule would take for a blocked word's form
            word, target = word[len("keep:"):], keep
        if not WORD.fullmatch(word):
            raise DataError(f"{path}:{number}: {word!r} is not a lower-case a-z word")
        if (with_reason or target is keep) and not why.strip():
            raise DataError(f"{path}:{number}: {word} needs a reason")
        if word in words or word in keep:
            raise DataError(f"{path}:{number}: {word} is listed twice")
        target[word] = why.strip()
    return words, keep


def reviewed_out(path):
    """The words tools/reviewed-senses.txt takes out of the list ("word out why")."""
    out = {}
    for raw in Path(path).read_text(encoding="ascii").splitlines():
        fields = raw.split(None, 2)
        if len(fields) == 3 and not fields[0].startswith("#") and fields[1] == "out":
            out[fields[0]] = fields[2]
    return out


def blocked_forms(blocked, keep, words):
    """The words of words that a blocked entry is, or that are its inflections, less the words
    kept on purpose (a word of its own that a rule would take for a blocked word's form)."""
    out = {}
    for entry in blocked:
        for form in [entry] + [f for f, _ in inflections(entry)]:
            if form in words and form not in keep:
                out.setdefault(form, entry)
    return out


def added_inflections(base_words, grades, wordnet, left_out):
    """Forms of the list's words that SCOWL grades higher than the words themselves (SWEATED at
    55, SWEAT, SWEATS and SWEATING at 50). A form counts where the word has the part of speech
    that makes it in WordNet: a plural for a noun, -ed and -ing for a verb, -er and -est for an
    adjective whose other degree SCOWL lists too (so "tenner" is no comparative of "ten"); a
    word WordNet does not have may take -s. WordNet's exception lists give the irregular forms.
    {form: (base, kind)}."""
    later = {w for w, g in grades.items() if MAX_GRADE < g <= MAX_INFLECTION_GRADE}
    # Verbs whose past WordNet gives as irregular ("dug"): a regular one is archaic ("digged").
    irregular_past = {b for bases in wordnet.exceptions["verb"].values() for b in bases}
    found = {}
    for base in sorted(base_words):
        parts = wordnet.parts(base)
        forms = dict(inflections(base))
        doubled = {k for f, k in forms.items()
                   if f in base_words and f.startswith(base + base[-1])}
        for form, kind in inflections(base):
            if form not in later or form in left_out or form in found:
                continue
            if kind in doubled and not form.startswith(base + base[-1]):
                continue  # "maned" is no form of "man", whose past is "manned"
            if kind == "s":
                # Not a plural of a plural ("ballses"), nor a gerund's ("eatings"): the
                # gerunds' plurals in use ("findings") are in SCOWL's own grades.
                plural = base.endswith("s") and (base[:-1] in base_words
                                                 or base[:-2] in base_words)
                ok = (not parts or parts & {"noun", "verb"}) and not base.endswith("ing") \
                    and not plural
            elif kind in ("ed", "ing"):
                ok = "verb" in parts and not (kind == "ed" and base in irregular_past)
            else:
                other = "est" if kind == "er" else "er"
                ok = "adj" in parts and any(
                    f in base_words or f in later for f, k in forms.items() if k == other)
            if ok:
                found[form] = (base, kind)
    for pos in WordNetParts.POS:
        for form, bases in sorted(wordnet.exceptions[pos].items()):
            if form in later and form not in left_out and form not in found:
                base = next((b for b in bases if b in base_words and b in wordnet.lemmas[pos]),
                            None)
                if base is not None:
                    found[form] = (base, "irregular " + pos)
    return found


def build(scowl_dir, wordnet_dir, tools_dir):
    tools_dir = Path(tools_dir)
    blocked, keep = read_list(tools_dir / "wordlist-blocklist.txt", with_reason=False)
    rare, _ = read_list(tools_dir / "wordlist-rare.txt", with_reason=True)
    reviewed = reviewed_out(tools_dir / "reviewed-senses.txt")
    rare.update(reviewed)
    everyday, _ = read_list(tools_dir / "wordlist-additions.txt", with_reason=True)
    grades = read_scowl(scowl_dir)
    wordnet = WordNetParts(wordnet_dir)

    source = {w for w, g in grades.items() if g <= MAX_GRADE}
    for word in everyday:
        if word in source:
            raise DataError(f"wordlist-additions.txt: {word} is already in SCOWL's list")
    letters = {w for w in source if w in LETTERS or w in LETTER_PLURALS}
    words = source - letters
    rare_out = {w for w in rare if w in words}
    words -= rare_out
    inflected = added_inflections(words, grades, wordnet, set(rare) | letters)
    words |= set(inflected) | set(everyday)
    block = blocked_forms(blocked, keep, words)
    words -= set(block)
    stale = [w for w in keep if w not in words]
    if stale:
        raise DataError("wordlist-blocklist.txt keeps words the list does not hold: "
                        + " ".join(sorted(stale)))
    figures = {
        "SCOWL's words up to grade 50": len(source),
        "letters and their plurals left out": len(letters),
        "rare forms left out (wordlist-rare.txt)": len(rare_out - set(reviewed)),
        "reviewed out (reviewed-senses.txt)": len(rare_out & set(reviewed)),
        "inflections added from later grades": len(set(inflected) - set(block)),
        "everyday words added": len(set(everyday) - set(block)),
        "blocked": len(block),
    }
    return sorted(words), figures, block, inflected


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scowl", help="SCOWL's folder of word lists")
    parser.add_argument("wordnet", help="WordNet's database folder")
    parser.add_argument("output", help="where to write the list")
    parser.add_argument("--added", help="also write the added inflections here, with their bases")
    args = parser.parse_args(argv)
    try:
        words, figures, _block, inflected = build(args.scowl, args.wordnet,
                                                  Path(__file__).resolve().parent)
    except (DataError, OSError, UnicodeDecodeError) as error:
        print(f"make-wordlist: {error}", file=sys.stderr)
        return 1
    # CR LF after every line, the last one included; sorted byte by byte.
    Path(args.output).write_bytes("".join(w + "\r\n" for w in words).encode("ascii"))
    if args.added:
        Path(args.added).write_text("".join(
            f"{form}\t{base}\t{kind}\n" for form, (base, kind) in sorted(inflected.items())
            if form in set(words)), encoding="ascii")
    sevens = sum(1 for w in words if len(w) == 7)
    print(f"words: {len(words)}, {sevens} of seven letters")
    for name, value in figures.items():
        print(f"{name}: {value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
