#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes data/definitions.dat: a short definition of each word of data/words.dat, from WordNet 3.0.

tools/make-definitions.sh checks the WordNet package and runs this; data/README.md describes the
file and how each word's definition is chosen. Standard library only, and deterministic: the same
WordNet and word list always give the same bytes.
"""

import argparse
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

HEADER = b"quandril-definitions 2\n"
POS = ("noun", "verb", "adj", "adv")
LETTER_POS = {"n": "noun", "v": "verb", "a": "adj", "s": "adj", "r": "adv"}
# The synset type's number in a sense key (a satellite adjective is 5, not 4).
SS_TYPE_NUMBER = {"n": 1, "v": 2, "a": 3, "r": 4, "s": 5}
# A definition longer than this is cut at a word boundary and ends with "...".
MAX_DEFINITION = 150

# WordNet's rules of detachment, each tied to its part of speech; adverbs have none.
DETACHMENT = {
    "noun": (("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
             ("shes", "sh"), ("men", "man"), ("ies", "y")),
    "verb": (("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
             ("ing", "e"), ("ing", "")),
    "adj": (("er", ""), ("est", ""), ("er", "e"), ("est", "e")),
    "adv": (),
}

# Usage domains whose senses no innocent word should be shown with, by their synset in data.noun
# and a word that synset must hold (a different WordNet would fail loudly rather than mark
# nothing). Plain slang, colloquialism and the like are not offensive in themselves.
OFFENSIVE_DOMAINS = {
    "06717170": "disparagement",
    "06718862": "ethnic_slur",
    "07124340": "obscenity",  # with vulgarism, smut, filth and dirty_word
}

# How tools/offensive-senses.txt begins its reason for a sense it lists as obscene.
OBSCENE_REASON = "obscene:"

WORD = re.compile(r"[a-z]+")


class DataError(Exception):
    pass


@dataclass(frozen=True)
class Synset:
    pos: str
    offset: str
    ss_type: str
    lex_file: int
    members: tuple  # (word as written, without an adjective marker; lex_id)
    usage_domains: tuple  # (domain offset, word number or 0 for the whole synset)
    head: str  # a satellite adjective's head synset, else ""
    instance: bool  # a named person, place or thing ("Wellington")
    first_written: str  # its first word as written, adjective marker and all
    gloss: str
    definition: str


@dataclass(frozen=True)
class Sense:
    lemma: str
    pos: str
    number: int  # 1 is WordNet's commonest
    synset: Synset
    tag_count: int
    capital_only: bool  # the synset spells the lemma only with capitals ("China")
    polysemy: int  # how many senses the lemma has in this part of speech


@dataclass(frozen=True)
class Analysis:
    lemma: str
    pos: str
    via: str  # "itself", "exception" or the rule, such as "-ies +y"

    @property
    def inflected(self):
        return self.via != "itself"


@dataclass
class Candidate:
    analysis: Analysis
    sense: Sense
    offensive: str  # why the sense is offensive, or ""
    circular: bool
    key: tuple = field(default=(), compare=False)

    @property
    def base(self):
        return self.analysis.lemma if self.analysis.inflected else None


@dataclass
class Choice:
    word: str
    chosen: Candidate
    candidates: list  # every usable sense, best first

    @property
    def base(self):
        return self.chosen.base

    @property
    def definition(self):
        return self.chosen.sense.synset.definition

    @property
    def pos(self):
        return self.chosen.sense.pos


def data_lines(path):
    """The lines of a WordNet file without the licence at the top (lines starting with two
    blanks)."""
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("ascii").rstrip("\n")
            if line and not line.startswith("  "):
                yield line


def shorten(gloss):
    """The definition alone: the gloss up to its first ';' outside parentheses (examples follow
    it), blanks made one, at most MAX_DEFINITION characters."""
    depth = 0
    end = len(gloss)
    for i, c in enumerate(gloss):
        if c == "(":
            depth += 1
        elif c == ")":
            depth = max(0, depth - 1)
        elif c == ";" and depth == 0:
            end = i
            break
    text = " ".join(gloss[:end].split())
    if text.count('"') % 2:  # one gloss ends its definition with a stray quote
        text = text.replace('"', "")
    if len(text) > MAX_DEFINITION:
        text = text[:MAX_DEFINITION - 3].rsplit(" ", 1)[0].rstrip(",:;-( ") + "..."
    return text


class WordNet:
    """The parts of WordNet 3.0 a definition is chosen from."""

    def __init__(self, directory):
        directory = Path(directory)
        self.synsets = {pos: {} for pos in POS}
        for pos in POS:
            for line in data_lines(directory / f"data.{pos}"):
                synset = self._parse_synset(pos, line)
                self.synsets[pos][synset.offset] = synset
        for offset, word in OFFENSIVE_DOMAINS.items():
            synset = self.synsets["noun"].get(offset)
            if synset is None or word not in (m for m, _ in synset.members):
                raise DataError(f"usage domain {word} is not noun synset {offset}")

        self.index = {pos: {} for pos in POS}
        for pos in POS:
            for line in data_lines(directory / f"index.{pos}"):
                parts = line.split(" ")
                lemma, synset_count, pointer_count = parts[0], int(parts[2]), int(parts[3])
                offsets = parts[6 + pointer_count:6 + pointer_count + synset_count]
                if len(offsets) != synset_count:
                    raise DataError(f"index.{pos}: bad line for {lemma}")
                self.index[pos][lemma] = tuple(offsets)

        self.exceptions = {pos: {} for pos in POS}
        for pos in POS:
            for line in data_lines(directory / f"{pos}.exc"):
                inflected, *bases = line.split(" ")
                self.exceptions[pos].setdefault(inflected, []).extend(bases)

        # Tag counts by sense key. Keys of senses WordNet 3.0 no longer has are never asked for.
        self.tag_counts = {}
        for line in data_lines(directory / "cntlist.rev"):
            key, _number, count = line.split(" ")
            self.tag_counts[key] = int(count)
        self._senses = {}
        self._analyses = {}

    @staticmethod
    def _parse_synset(pos, line):
        fields, _, gloss = line.partition(" | ")
        parts = fields.split(" ")
        offset, lex_file, ss_type = parts[0], int(parts[1]), parts[2]
        count = int(parts[3], 16)
        members = []
        first_written = parts[4]
        for k in range(count):
            written = parts[4 + 2 * k]
            if written.endswith(")") and "(" in written:  # adjective markers: (a), (p), (ip)
                written = written[:written.index("(")]
            members.append((written, int(parts[5 + 2 * k], 16)))
        at = 4 + 2 * count
        pointer_count = int(parts[at])
        domains = []
        head = ""
        instance = False
        for k in range(pointer_count):
            symbol, target, target_pos, source_target = parts[at + 1 + 4 * k:at + 5 + 4 * k]
            if symbol == ";u" and target_pos == "n" and target in OFFENSIVE_DOMAINS:
                domains.append((target, int(source_target[:2], 16)))
            elif symbol == "&" and ss_type == "s" and not head:
                head = target
            elif symbol == "@i":
                instance = True
        gloss = gloss.strip()
        return Synset(pos, offset, ss_type, lex_file, tuple(members), tuple(domains), head,
                      instance, first_written, gloss, shorten(gloss))

    def sense_key(self, lemma, synset, lex_id):
        """The sense's key as cntlist.rev spells it; a satellite's names the first word of its
        head synset as written there, marker and all ("air(a)")."""
        key = f"{lemma}%{SS_TYPE_NUMBER[synset.ss_type]}:{synset.lex_file:02d}:{lex_id:02d}:"
        if synset.ss_type != "s":
            return key + ":"
        head = self.synsets["adj"][synset.head]
        head_id = head.members[0][1]
        return key + f"{head.first_written.lower()}:{head_id:02d}"

    def listed(self, lemma, pos):
        return lemma in self.index[pos]

    def senses(self, lemma, pos):
        """lemma's senses in pos, in WordNet's order."""
        cache_key = (lemma, pos)
        if cache_key not in self._senses:
            offsets = self.index[pos].get(lemma, ())
            result = []
            for number, offset in enumerate(offsets, 1):
                synset = self.synsets[pos][offset]
                lex_ids = [lex_id for written, lex_id in synset.members
                           if written.lower() == lemma]
                if not lex_ids:
                    raise DataError(f"{lemma} is not in {pos} synset {offset}")
                key = self.sense_key(lemma, synset, lex_ids[0])
                capital_only = all(written != lemma for written, _ in synset.members)
                if capital_only and not self._capitalised_word(lemma, synset):
                    continue
                result.append(Sense(lemma, pos, number, synset, self.tag_counts.get(key, 0),
                                    capital_only, len(offsets)))
            self._senses[cache_key] = tuple(result)
        return self._senses[cache_key]

    @staticmethod
    def _capitalised_word(lemma, synset):
        """Whether a synset that spells lemma only with capitals may still explain the word: a
        capitalised common word ("Baptist", "Cognac", "Pharaoh"), but not the name of one
        person or place ("Wellington"), an abbreviation ("WHO", "IT") or a symbol ("Ho")."""
        if synset.instance:
            return False
        return any(written.lower() == lemma and len(written) > 2 and written[0].isupper()
                   and written[1:].islower() for written, _ in synset.members)

    def domain_marks(self, sense):
        """The offensive usage domains WordNet gives this sense: those of its whole synset, and
        those given to this word of it alone."""
        marks = []
        for domain, word_number in sense.synset.usage_domains:
            if word_number == 0:
                marks.append(OFFENSIVE_DOMAINS[domain])
            else:
                written = sense.synset.members[word_number - 1][0]
                if written.lower() == sense.lemma:
                    marks.append(OFFENSIVE_DOMAINS[domain])
        return marks

    def _morph(self, word, pos):
        """(base, how) pairs morphy finds for word in pos: every base the exception list gives when
        it lists the word, else the first rule of detachment, in the table's order, whose result
        WordNet lists in pos ("striped": "stripe", not "strip")."""
        if word in self.exceptions[pos]:
            return [(base, "exception") for base in self.exceptions[pos][word]
                    if base != word and self.listed(base, pos)]
        # Nouns ending in "ful" are made singular before the "ful" ("boxesful": "boxful").
        if pos == "noun" and word.endswith("ful") and len(word) > 3:
            for base, how in self._morph(word[:-3], pos):
                if self.listed(base + "ful", pos):
                    return [(base + "ful", how + " ful")]
        # As WordNet's own search does, a noun in -ss is not taken for a plural ("discuss").
        if pos == "noun" and word.endswith("ss"):
            return []
        for suffix, ending in DETACHMENT[pos]:
            if word.endswith(suffix) and len(word) > len(suffix):
                base = word[:-len(suffix)] + ending
                if base != word and self.listed(base, pos):
                    return [(base, f"-{suffix} +{ending}" if ending else f"-{suffix}")]
        return []

    def analyses(self, word):
        """Each (lemma, part of speech) WordNet can read word as: itself, then what its morphology
        gives, part of speech by part of speech, each once."""
        if word not in self._analyses:
            self._analyses[word] = self._analyse(word)
        return self._analyses[word]

    def _analyse(self, word):
        result = []
        seen = set()
        for pos in POS:
            if self.listed(word, pos):
                result.append(Analysis(word, pos, "itself"))
                seen.add((word, pos))
        for pos in POS:
            for base, how in self._morph(word, pos):
                if (base, pos) not in seen:
                    seen.add((base, pos))
                    result.append(Analysis(base, pos, how))
        return tuple(result)

    def inflection_bases(self, word):
        """The lemmas word is an inflected form of, in any part of speech."""
        return {a.lemma for a in self.analyses(word) if a.inflected}


class OffensiveList:
    """tools/offensive-senses.txt: senses WordNet does not mark but that no innocent word should be
    explained by. Each line: lemma, part of speech letter, synset offset, then why."""

    LINE = re.compile(r"^([a-z_-]+) ([nvar]) ([0-9]{8})\s+(\S.*)$")

    def __init__(self, path, wordnet):
        self.senses = {}
        for number, raw in enumerate(Path(path).read_text(encoding="ascii").splitlines(), 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            match = self.LINE.match(line)
            if not match:
                raise DataError(f"{path}:{number}: not 'lemma pos offset why'")
            lemma, letter, offset, why = match.groups()
            pos = LETTER_POS[letter]
            synset = wordnet.synsets[pos].get(offset)
            if synset is None or lemma not in (w.lower() for w, _ in synset.members):
                raise DataError(f"{path}:{number}: {lemma} is not in {pos} synset {offset}")
            self.senses[(lemma, pos, offset)] = why


class Chooser:
    """Chooses the sense a word of the list is shown with."""

    def __init__(self, wordnet, offensive_list):
        self.wordnet = wordnet
        self.offensive_list = offensive_list

    def offensive(self, sense):
        marks = self.wordnet.domain_marks(sense)
        if marks:
            return "WordNet: " + ", ".join(marks)
        return self.offensive_list.senses.get((sense.lemma, sense.pos, sense.synset.offset), "")

    def circular(self, definition, word, base):
        """Whether the definition uses the word or its base, or a regular inflection of the
        base: "EXTEND: extend in scope", "VARIETY: a collection containing a variety"."""
        for token in WORD.findall(definition.lower()):
            if token in (word, base):
                return True
            if base in self.wordnet.inflection_bases(token):
                return True
        return False

    @staticmethod
    def preferred(word, analyses):
        """The analyses a tie falls to: what the form's ending most often makes it. An -er word
        WordNet lists itself is most often a noun of its own ("bluffer"); an -s word is a plural
        or a verb alike, so there the ending decides nothing."""
        inflected = [a for a in analyses if a.inflected]
        if word.endswith(("ing", "ed")) and any(a.pos == "verb" for a in inflected):
            return {a for a in analyses if a.pos == "verb"}
        if word.endswith(("er", "est")) and any(a.pos in ("adj", "adv") for a in inflected):
            itself = {a for a in analyses if not a.inflected}
            return itself or {a for a in analyses if a.pos in ("adj", "adv")}
        if word.endswith("s"):
            return set()
        # An irregular form ("found", "geese", "worse") is what its exception list says.
        exception_pos = {a.pos for a in inflected if a.via == "exception"}
        return {a for a in analyses if a.pos in exception_pos}

    def candidates(self, word):
        analyses = self.wordnet.analyses(word)
        preferred = self.preferred(word, analyses)
        result = []
        for order, analysis in enumerate(analyses):
            if not WORD.fullmatch(analysis.lemma):  # "comics": "comic_strip" cannot be shown
                continue
            for sense in self.wordnet.senses(analysis.lemma, analysis.pos):
                if not sense.synset.definition:
                    continue
                candidate = Candidate(
                    analysis, sense, self.offensive(sense),
                    self.circular(sense.synset.definition, word, analysis.lemma))
                candidate.key = (
                    bool(candidate.offensive),  # only when nothing else is left
                    sense.capital_only,  # "Baptist" only for a word with no small-letter sense
                    candidate.circular,
                    -sense.tag_count,
                    analysis not in preferred,
                    -sense.polysemy,  # WordNet's own measure of how familiar a word is
                    POS.index(sense.pos),
                    order,
                    sense.number,
                )
                result.append(candidate)
        result.sort(key=lambda c: c.key)
        return result

    def obscene(self, candidate):
        """Whether the sense is an obscenity: WordNet's obscenity domain, or a listed sense whose
        gloss names an obscene term. No word is shown with one, not even a word with no other
        sense ("peter"): it goes without a definition."""
        reason = candidate.offensive
        return "obscenity" in reason or reason.startswith(OBSCENE_REASON)

    def choose(self, word):
        candidates = [c for c in self.candidates(word) if not self.obscene(c)]
        if not candidates:
            return None
        return Choice(word, candidates[0], candidates)


def read_words(path):
    data = Path(path).read_bytes()
    words = [w.decode("ascii") for w in data.split(b"\r\n") if w]
    for word in words:
        if not WORD.fullmatch(word):
            raise DataError(f"{path}: {word!r} is not a lower-case word")
    return words


def entries(choices):
    """The file's lines after the header, as {word: text after the word's tab}. An inflected
    form points to a line with the same base and definition where there is one: its base's own
    line when that is the same sense, else the shortest of the forms sharing it."""
    own = {w: c.definition for w, c in choices.items() if c.base is None}
    lines = {w: d for w, d in own.items()}
    groups = {}
    for word, choice in choices.items():
        if choice.base is None:
            continue
        if own.get(choice.base) == choice.definition:
            lines[word] = "=" + choice.base
        else:
            groups.setdefault((choice.base, choice.definition), []).append(word)
    for (base, definition), words in groups.items():
        carrier = min(words, key=lambda w: (len(w), w))
        lines[carrier] = f"{base}\t{definition}"
        for word in words:
            if word != carrier:
                lines[word] = "=" + carrier
    return lines


def render(lines):
    out = bytearray(HEADER)
    for word in sorted(lines):
        out += f"{word}\t{lines[word]}\n".encode("ascii")
    return bytes(out)


def figures(words, choices, lines, size):
    sevens = [w for w in words if len(w) == 7]
    by_pos = {pos: 0 for pos in POS}
    for choice in choices.values():
        by_pos[choice.pos] += 1
    offensive_skipped = circular_replaced = 0
    for choice in choices.values():
        # What would have been shown without each rule.
        without_offensive = min(choice.candidates, key=lambda c: c.key[1:])
        if without_offensive.offensive and not choice.chosen.offensive:
            offensive_skipped += 1
        without_circular = min(choice.candidates, key=lambda c: c.key[:2] + c.key[3:])
        if without_circular.circular and not choice.chosen.circular:
            circular_replaced += 1
    inflected = sum(1 for c in choices.values() if c.base is not None)
    pointers = sum(1 for t in lines.values() if t.startswith("="))
    covered = sum(1 for w in sevens if w in choices)
    covered_inflected = sum(1 for w in sevens if w in choices and choices[w].base is not None)
    left_offensive = sorted(w for w, c in choices.items() if c.chosen.offensive)
    report = [
        f"words defined: {len(choices)} of {len(words)}",
        f"of which through their base: {inflected} ({pointers} lines are pointers)",
        "by part of speech: " + ", ".join(f"{pos} {by_pos[pos]}" for pos in POS),
        f"offensive senses skipped: {offensive_skipped} words",
        f"circular glosses replaced: {circular_replaced} words",
        f"seven-letter words defined: {covered} of {len(sevens)} "
        f"({100 * covered / len(sevens):.1f}%), {covered_inflected} through their base",
        f"words with no sense but an offensive one: {len(left_offensive)} "
        f"({' '.join(left_offensive)})",
        f"size: {size} bytes",
    ]
    return "\n".join(report)


def build(wordnet_dir, words_path, offensive_path):
    wordnet = WordNet(wordnet_dir)
    chooser = Chooser(wordnet, OffensiveList(offensive_path, wordnet))
    words = read_words(words_path)
    choices = {}
    for word in words:
        choice = chooser.choose(word)
        if choice is not None:
            choices[word] = choice
    return words, chooser, choices


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("wordnet", help="WordNet's database folder")
    parser.add_argument("words", help="the word list, data/words.dat")
    parser.add_argument("offensive", help="tools/offensive-senses.txt")
    parser.add_argument("output", help="where to write the definitions")
    args = parser.parse_args(argv)
    try:
        words, _chooser, choices = build(args.wordnet, args.words, args.offensive)
    except (DataError, OSError, UnicodeDecodeError) as error:
        print(f"make-definitions: {error}", file=sys.stderr)
        return 1
    lines = entries(choices)
    data = render(lines)
    Path(args.output).write_bytes(data)
    print(figures(words, choices, lines, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
