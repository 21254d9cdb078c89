#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes data/definitions.dat: a short definition of each word of data/words.dat, from WordNet 3.0.

tools/make-definitions.sh checks the WordNet package and runs this; data/README.md describes the
file and how each word's definition is chosen. Standard library only, and deterministic: the same
WordNet, word list, offensive-senses.txt and reviewed-senses.txt always give the same bytes. With
--candidates it also lists the seven-letter words whose sense the rules could not settle, with
every sense each may take, for review into reviewed-senses.txt; with --candidates-all, every
seven-letter word that file does not yet record, settled or not, in the same form.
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
# morphy's verb rule "-es" reads "mares" as "mar" and "runes" as "run"; English adds -es only
# after these endings, so only there is the rule taken.
ES_ENDINGS = ("s", "x", "z", "ch", "sh", "o")
# Rules morphy lacks, tried after its own where they find nothing: the y made i before -ed, -er
# or -est ("partied", "itchier"), and a doubled last consonant ("blogged", "baddest").
MORE_DETACHMENT = {
    "noun": (),
    "verb": (("ied", "y"),),
    "adj": (("ier", "y"), ("iest", "y")),
    "adv": (),
}
DOUBLED = {"noun": (), "verb": ("ed", "ing"), "adj": ("er", "est"), "adv": ()}
# How an adverb in -ly is spelt from its adjective, tried in order: adeptly, cattily, durably,
# basically, fully.
LY_STEMS = ((2, ""), (3, "y"), (1, "e"), (4, ""), (1, ""))
# A gloss that opens with the field it belongs to ("(law) the calendar of a court") gives a
# specialist's sense; "(of winds)" or "(usually plural)" only say how the word is used.
FIELD_LABEL = re.compile(r"\((?!(of|used|usually|often|especially|sometimes|chiefly|plural|"
                         r"informal|a|an|the)\b)[A-Za-z ]+\) ")
# WordNet's lexicographer files for plants and foods: a fruit is a food first, then its tree.
PLANT_FILE, FOOD_FILE = 20, 13

# Usage domains whose senses no innocent word should be shown with, by their synset in data.noun
# and a word that synset must hold (a different WordNet would fail loudly rather than mark
# nothing). Plain slang, colloquialism and the like are not offensive in themselves.
OFFENSIVE_DOMAINS = {
    "06717170": "disparagement",
    "06718862": "ethnic_slur",
    "07124340": "obscenity",  # with vulgarism, smut, filth and dirty_word
}

# How tools/offensive-senses.txt begins its reason for a sense no word is shown with: an
# obscene one, or one that demeans people for a condition or who they are.
OBSCENE_REASON = ("obscene:", "demeaning:")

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
    first_part: str = ""  # the definition without a second part joined to it
    examples: tuple = ()
    # Word numbers (0: the whole synset) that a derivation points from to a noun: "bald",
    # lacking hair, to "baldness". An adjective sense without one seldom takes degrees.
    derived: frozenset = frozenset()
    # An adverb's "derived from adjective" pointers: (word number, adjective synset, its word).
    pertainyms: tuple = ()
    explains_nothing: bool = False  # the gloss is only a usage note ("used of hair")


@dataclass(frozen=True)
class Sense:
    lemma: str
    pos: str
    number: int  # 1 is WordNet's commonest
    synset: Synset
    tag_count: int
    capital_only: bool  # the synset spells the lemma only with capitals ("China")
    polysemy: int  # how many senses the lemma has in this part of speech
    key: str = ""  # WordNet's sense key, "mare%1:05:00::"
    word_number: int = 0  # the lemma's place in its synset, from 1

    @property
    def gradable(self):
        """Whether an adjective sense takes degrees: WordNet derives a noun of quality from it
        ("bald", lacking hair: "baldness"). "Five", "broke" and "cross", lying across, have
        none; so CROSSER is "annoyed", not "extending across"."""
        return 0 in self.synset.derived or self.word_number in self.synset.derived


@dataclass(frozen=True)
class Analysis:
    lemma: str
    pos: str
    via: str  # "itself", "exception", "-ly" or the rule, such as "-ies +y"
    synsets: tuple = ()  # only these of the lemma's senses (an adverb's adjective), or all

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
    text: str = ""  # what is shown: the synset's definition, or its first part alone

    @property
    def base(self):
        return self.analysis.lemma if self.analysis.inflected else None


@dataclass
class Choice:
    word: str
    chosen: Candidate  # None for a definition of our own
    candidates: list  # every usable sense, best first
    reviewed: str = ""  # why tools/reviewed-senses.txt chose this sense, if it did
    own: "Review" = None  # a definition of our own that tools/reviewed-senses.txt records

    @property
    def base(self):
        if self.own is not None:
            return self.own.base or None
        return self.chosen.base

    @property
    def definition(self):
        return self.own.definition if self.own is not None else self.chosen.text

    @property
    def pos(self):
        return OWN if self.own is not None else self.chosen.sense.pos


def data_lines(path):
    """The lines of a WordNet file without the licence at the top (lines starting with two
    blanks)."""
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("ascii").rstrip("\n")
            if line and not line.startswith("  "):
                yield line


# A first part of a gloss that says how the word is used, not what it means: "used of physical
# heat; having a high ... temperature", "primarily temporal sense; being ... of time".
USAGE_NOTE = re.compile(r"((often|usually|sometimes|especially) )?used (of|with|for|in|as|to|"
                        r"especially|chiefly)\b[^()\"]*|(primarily|chiefly|usually) \w+ sense|"
                        r"of (a |an |the )?\w+|one species|quantifier|native to .*")
# What joins a one-word definition to its first example.
AS_IN = ", as in "
# A noun phrase this short explains little on its own ("the simplest ketone").
SHORT_PART_WORDS = 3


def gloss_parts(gloss):
    """The gloss split at each ';' outside parentheses, blanks made one: the definition first,
    then more of it or the examples, each in double quotes."""
    parts = []
    depth = 0
    start = 0
    for i, c in enumerate(gloss):
        if c == "(":
            depth += 1
        elif c == ")":
            depth = max(0, depth - 1)
        elif c == ";" and depth == 0:
            parts.append(gloss[start:i])
            start = i + 1
    parts.append(gloss[start:])
    return [" ".join(p.split()) for p in parts if p.strip()]


def clean_quotes(text):
    """WordNet's `word' quotes made double ones; a stray double quote dropped."""
    text = re.sub(r"`([^`']*)'", r'"\1"', text).replace("`", "")
    if text.count('"') % 2:  # one gloss ends its definition with a stray quote
        text = text.replace('"', "")
    return text


def cut(text):
    if len(text) > MAX_DEFINITION:
        text = text[:MAX_DEFINITION - 3].rsplit(" ", 1)[0].rstrip(",:;-( ") + "..."
    return text


def shorten(gloss, join=True):
    """The definition alone, at most MAX_DEFINITION characters: the gloss up to its first ';'
    outside parentheses (examples follow it), with the next part too where the first only says
    how the word is used or is a short noun phrase."""
    parts = gloss_parts(gloss)
    if not parts:
        return ""
    text = parts[0]
    rest = parts[1:]
    if join and rest and '"' not in rest[0] and not USAGE_NOTE.fullmatch(rest[0]) and (
            USAGE_NOTE.fullmatch(text) or (len(text.split()) <= SHORT_PART_WORDS
                                           and text.split()[0] in ("a", "an", "the"))):
        text += "; " + rest.pop(0)
    return cut(clean_quotes(text))


def examples(gloss):
    """The gloss's examples, each in its double quotes: "bear a resemblance"."""
    return tuple(clean_quotes(p) for p in gloss_parts(gloss)[1:]
                 if p.startswith('"') and p.endswith('"') and p.count('"') == 2)


def with_example(text, lemma, synset):
    """A one-word definition says little ("have"), so the first example that uses the lemma
    follows it: "have, as in "bear a resemblance"". Others are left as they are."""
    if len(text.split()) != 1:
        return text
    stem = lemma[:-1] if len(lemma) > 3 else lemma
    for example in synset.examples:
        if re.search(rf"\b{re.escape(stem)}", example.lower()):
            joined = f"{text}{AS_IN}{example}"
            return joined if len(joined) <= MAX_DEFINITION else text
    return text


def explains_nothing(gloss):
    """Whether the gloss is only a note of how the word is used ("used of hair")."""
    parts = gloss_parts(gloss)
    return not parts or (bool(USAGE_NOTE.fullmatch(parts[0]))
                         and (len(parts) == 1 or parts[1].startswith('"')))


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
        derived = set()
        pertainyms = []
        for k in range(pointer_count):
            symbol, target, target_pos, source_target = parts[at + 1 + 4 * k:at + 5 + 4 * k]
            source, target_word = int(source_target[:2], 16), int(source_target[2:], 16)
            if symbol == ";u" and target_pos == "n" and target in OFFENSIVE_DOMAINS:
                domains.append((target, source))
            elif symbol == "&" and ss_type == "s" and not head:
                head = target
            elif symbol == "@i":
                instance = True
            elif symbol == "+" and target_pos == "n":
                derived.add(source)
            elif symbol == "\\" and pos == "adv" and target_pos in "as":
                pertainyms.append((source, target, target_word))
        gloss = gloss.strip()
        return Synset(pos, offset, ss_type, lex_file, tuple(members), tuple(domains), head,
                      instance, first_written, gloss, shorten(gloss), shorten(gloss, False),
                      examples(gloss), frozenset(derived),
                      tuple(pertainyms), explains_nothing(gloss))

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
                word_number = 1 + [w.lower() for w, _ in synset.members].index(lemma)
                result.append(Sense(lemma, pos, number, synset, self.tag_counts.get(key, 0),
                                    capital_only, len(offsets), key, word_number))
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
        for suffix, ending in DETACHMENT[pos] + MORE_DETACHMENT[pos]:
            if word.endswith(suffix) and len(word) > len(suffix):
                base = word[:-len(suffix)] + ending
                if suffix == "es" and not ending and not base.endswith(ES_ENDINGS):
                    continue
                if base != word and self.listed(base, pos):
                    return [(base, f"-{suffix} +{ending}" if ending else f"-{suffix}")]
        for suffix in DOUBLED[pos]:
            stem = word[:-len(suffix)]
            if word.endswith(suffix) and len(stem) > 2 and stem[-1] == stem[-2] \
                    and stem[-1] not in "aeiou" and self.listed(stem[:-1], pos):
                return [(stem[:-1], f"-{stem[-1]}{suffix}")]
        return []

    def adjectives_of_adverb(self, word):
        """(adjective, its synsets) an adverb in -ly comes from: where WordNet has the adverb,
        the adjective senses its "derived from" pointers name ("tardily": tardy, late); where
        it has not, every sense of the first adjective its spelling leads to ("adeptly")."""
        if not word.endswith("ly"):
            return []
        if self.listed(word, "adv"):
            found = {}
            for sense in self.senses(word, "adv"):
                for source, target, target_word in sense.synset.pertainyms:
                    if source not in (0, sense.word_number):
                        continue
                    synset = self.synsets["adj"][target]
                    lemma = synset.members[target_word - 1][0].lower()
                    if WORD.fullmatch(lemma):
                        found.setdefault(lemma, []).append(target)
            return [(lemma, tuple(offsets)) for lemma, offsets in found.items()]
        if any(self.listed(word, pos) for pos in POS):
            return []
        for cut_off, ending in LY_STEMS:
            stem = word[:-cut_off] + ending
            if cut_off == 4 and not word.endswith("ically"):
                continue
            if len(stem) > 2 and self.listed(stem, "adj"):
                return [(stem, ())]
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
        for lemma, synsets in self.adjectives_of_adverb(word):
            if (lemma, "adj") not in seen:
                seen.add((lemma, "adj"))
                result.append(Analysis(lemma, "adj", "-ly", synsets))
        return tuple(result)

    def inflection_bases(self, word):
        """The lemmas word is an inflected form of, in any part of speech."""
        return {a.lemma for a in self.analyses(word) if a.inflected and a.via != "-ly"}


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


# The parts of a candidate's sort key, best first. A sense chosen by a part from TIE on was
# chosen by the tie rules: no tag count or rule of form set it apart.
KEY_PARTS = ("offensive", "capital only", "wrong for the form", "circular", "base of a word "
             "listed itself", "adjective of an adverb", "tags", "not the form's usual part of "
             "speech", "a field's term", "a plant with a fruit", "fewer senses",
             "part of speech", "reading", "sense number")
TIE = KEY_PARTS.index("not the form's usual part of speech")
CIRCULAR = KEY_PARTS.index("circular")


class Chooser:
    """Chooses the sense a word of the list is shown with."""

    def __init__(self, wordnet, offensive_list, reviewed=None, words=None):
        self.wordnet = wordnet
        self.offensive_list = offensive_list
        self.reviewed = reviewed.choices if reviewed is not None else {}
        self.words = words  # the word list, where known

    def no_comparative(self, word, analysis):
        """Whether an -er reading is no comparative at all: no sense of the adjective takes
        degrees and the list lacks the superlative. WOUNDER is no degree of wound, "put in a
        coil", as there is no "woundest". (A superlative without its comparative is still one:
        "the merest hint".)"""
        if self.words is None or not word.endswith("er"):
            return False
        other = word[:-2] + "est"
        senses = self.wordnet.senses(analysis.lemma, analysis.pos)
        return other not in self.words and not any(s.gradable for s in senses)

    def offensive(self, sense):
        marks = self.wordnet.domain_marks(sense)
        if marks:
            return "WordNet: " + ", ".join(marks)
        return self.offensive_list.senses.get((sense.lemma, sense.pos, sense.synset.offset), "")

    def circular(self, definition, word, base, related=()):
        """Whether the definition uses the word or its base, or a regular inflection of the
        base: "EXTEND: extend in scope", "VARIETY: a collection containing a variety". For an
        adverb, its adjective counts too: "TARDILY: in a tardy manner"."""
        definition = definition.split(AS_IN, 1)[0]  # an example names the word, as it should
        for token in WORD.findall(definition.lower()):
            if token in (word, base) or token in related:
                return True
            if base in self.wordnet.inflection_bases(token):
                return True
        return False

    @staticmethod
    def preferred(word, analyses):
        """The analyses a tie falls to: what the form's ending most often makes it. An -er word
        WordNet lists itself is most often a noun of its own ("bluffer"), and so is an -s word
        ("dress", "jitters")."""
        inflected = [a for a in analyses if a.inflected]
        if word.endswith(("ing", "ed")) and any(a.pos == "verb" for a in inflected):
            return {a for a in analyses if a.pos == "verb"}
        if word.endswith(("er", "est")) and any(a.pos in ("adj", "adv") for a in inflected):
            itself = {a for a in analyses if not a.inflected}
            return itself or {a for a in analyses if a.pos in ("adj", "adv")}
        if word.endswith("s"):
            # A word WordNet lists as a noun ("dress", "jitters") is that noun; otherwise the
            # ending decides nothing, as it is a plural or a verb alike.
            return {a for a in analyses if a.pos == "noun" and not a.inflected}
        # An irregular form ("found", "geese", "worse") is what its exception list says.
        exception_pos = {a.pos for a in inflected if a.via == "exception"}
        return {a for a in analyses if a.pos in exception_pos}

    def listed_form(self, word, analysis, analyses):
        """Whether the analysis reads, as a plural or another form, a word WordNet lists as a
        noun in its own right: GLASSES and STAMINA mean what their own entries say, not glass
        or stamen."""
        if not analysis.inflected or analysis.via == "-ly":
            return False
        if not any(a.pos == "noun" and not a.inflected for a in analyses):
            return False
        if word.endswith("s") and analysis.pos in ("noun", "verb"):
            return True
        return analysis.pos == "noun" and analysis.via == "exception"

    def own_entry_first(self, word, analyses):
        """Whether a plural's own noun entry comes before the senses of its base: where it was
        met in the tagged texts at least as often as the base's commonest sense. An own entry
        met less is a by-sense (DETAILS "true confidential information", 2 tags, against
        detail's 26; LETTERS "the literary culture"). An irregular plural's own entry always
        comes first: STAMINA is no longer a plural of stamen but to botanists."""
        own = max((s.tag_count for s in self.wordnet.senses(word, "noun")), default=0)
        bases = [s.tag_count for a in analyses if self.listed_form(word, a, analyses)
                 for s in self.wordnet.senses(a.lemma, a.pos)]
        return own >= max(bases, default=0)

    def candidates(self, word):
        analyses = self.wordnet.analyses(word)
        preferred = self.preferred(word, analyses)
        own_first = self.own_entry_first(word, analyses)
        adverb_of = {a.lemma for a in analyses if a.via == "-ly"}
        food = {}
        result = []
        for order, analysis in enumerate(analyses):
            if not WORD.fullmatch(analysis.lemma):  # "comics": "comic_strip" cannot be shown
                continue
            if analysis.pos == "adj" and analysis.inflected and analysis.via != "-ly" \
                    and self.no_comparative(word, analysis):
                continue
            senses = self.wordnet.senses(analysis.lemma, analysis.pos)
            if analysis.synsets:
                senses = [s for s in senses if s.synset.offset in analysis.synsets]
            has_food = any(s.synset.lex_file == FOOD_FILE for s in senses)
            for sense in senses:
                if not sense.synset.definition:
                    continue
                related = adverb_of if analysis.pos == "adv" and not analysis.inflected else ()
                text = sense.synset.definition
                circular = self.circular(text, word, analysis.lemma, related)
                if circular and text != sense.synset.first_part and not self.circular(
                        sense.synset.first_part, word, analysis.lemma, related):
                    # A part joined to a short one may name the word: "a large orchestra;
                    # can perform symphonies".
                    text, circular = sense.synset.first_part, False
                text = with_example(text, analysis.lemma, sense.synset)
                candidate = Candidate(analysis, sense, self.offensive(sense), circular, text=text)
                # An adjective's degree ("crosser") needs a sense that has degrees.
                comparative = analysis.pos == "adj" and analysis.inflected \
                    and analysis.via != "-ly"
                candidate.key = (
                    bool(candidate.offensive),  # only when nothing else is left
                    sense.capital_only,  # "Baptist" only for a word with no small-letter sense
                    comparative and not sense.gradable,
                    candidate.circular or sense.synset.explains_nothing,
                    self.listed_form(word, analysis, analyses)
                    and (own_first or analysis.via == "exception"),
                    analysis.via == "-ly",  # the adverb's own sense where it says something
                    -sense.tag_count,
                    analysis not in preferred,
                    bool(FIELD_LABEL.match(text)),  # "(astrology) one of 12 equal areas"
                    has_food and sense.synset.lex_file == PLANT_FILE,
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
        gloss names an obscene term or demeans. No word is shown with one, not even a word with
        no other sense ("peter", "moronic"): it goes without a definition."""
        reason = candidate.offensive
        return "obscenity" in reason or reason.startswith(OBSCENE_REASON)

    def choose(self, word):
        candidates = [c for c in self.candidates(word) if not self.obscene(c)]
        review = self.reviewed.get(word)
        if review is not None:
            return self._reviewed(word, review, candidates)
        if not candidates:
            return None
        return Choice(word, candidates[0], candidates)

    def _reviewed(self, word, review, candidates):
        """The choice tools/reviewed-senses.txt records for word."""
        if review.choice == NO_DEFINITION:
            return None
        if review.choice == OWN:
            return self._own(word, review, candidates)
        if review.choice == ITSELF:
            own = [c for c in candidates if not c.analysis.inflected]
            if not own:
                raise DataError(f"reviewed-senses.txt: {word} has no entry of its own")
            return Choice(word, own[0], candidates, review.why)
        chosen = [c for c in candidates if c.sense.key == review.choice]
        if not chosen:
            # A reading WordNet's rules do not reach ("kneeing", the verb knee): any sense of a
            # base that one of the proposals leads to.
            chosen = [c for c in self.proposals(word) if c.sense.key == review.choice
                      and not self.obscene(c)]
            candidates = candidates + chosen
        if not chosen:
            raise DataError(f"reviewed-senses.txt: {word}: {review.choice} is no sense of it")
        return Choice(word, chosen[0], candidates, review.why)

    def _own(self, word, review, candidates):
        """A definition of our own, shown as recorded. It must not explain the word by itself or
        by its base, and its base must be a word of the list, so that the player can look it
        up too."""
        if review.base == word:
            raise DataError(f"reviewed-senses.txt: {word} names itself as its base")
        if self.words is not None and review.base and review.base not in self.words:
            raise DataError(f"reviewed-senses.txt: {word}: its base {review.base} is not in the "
                            "word list")
        if self.circular(review.definition, word, review.base or word):
            raise DataError(f"reviewed-senses.txt: {word}: {review.definition!r} explains it by "
                            "itself or its base")
        return Choice(word, None, candidates, review.why, review)

    def proposals(self, word):
        """Senses for a word the rules give none, or give only within one part of speech: the
        word's bases by every rule of every part of speech, each read in every part of speech
        ("kneeing": the noun knee; "casuals": the adjective casual). Not used unless reviewed."""
        bases = []
        for rule_pos in POS:
            for suffix, ending in DETACHMENT[rule_pos] + MORE_DETACHMENT[rule_pos]:
                if word.endswith(suffix) and len(word) > len(suffix) + 1:
                    bases.append(word[:-len(suffix)] + ending)
            for suffix in DOUBLED[rule_pos]:
                stem = word[:-len(suffix)]
                if word.endswith(suffix) and len(stem) > 2 and stem[-1] == stem[-2]:
                    bases.append(stem[:-1])
        result = []
        seen = set()
        for base in bases:
            for pos in POS:
                if (base, pos) in seen or not self.wordnet.listed(base, pos) or base == word:
                    continue
                seen.add((base, pos))
                analysis = Analysis(base, pos, "proposed")
                for sense in self.wordnet.senses(base, pos):
                    if sense.synset.definition:
                        candidate = Candidate(
                            analysis, sense, self.offensive(sense), False,
                            text=with_example(sense.synset.definition, base, sense.synset))
                        candidate.key = (bool(candidate.offensive), -sense.tag_count,
                                         POS.index(pos), sense.number)
                        result.append(candidate)
        result.sort(key=lambda c: c.key)
        return result


# What tools/reviewed-senses.txt may record instead of a sense key.
ITSELF = "itself"  # the best sense of the word's own entry, not of a base
NO_DEFINITION = "none"  # shown with no definition
LEFT_OUT = "out"  # not in the word list at all (tools/make-wordlist.py drops it)
OWN = "own"  # a definition of our own, recorded with its base


@dataclass(frozen=True)
class Review:
    choice: str  # a sense key, or ITSELF, NO_DEFINITION, LEFT_OUT or OWN
    why: str
    base: str = ""  # OWN: the word of the list it is a form of, or "" for none
    definition: str = ""  # OWN: the text shown


class ReviewedSenses:
    """tools/reviewed-senses.txt: the sense a reader chose for a word whose sense the rules could
    not settle. Each line: the word, a sense key or a marker, then why; or the word, "own", its
    base or "-", the definition in double quotes, then why."""

    LINE = re.compile(r"^([a-z]+)\s+(\S+)\s+(\S.*)$")
    # The definition runs to the line's last double quote, so it may quote an example itself.
    OWN_LINE = re.compile(r'^([a-z]+)\s+own\s+([a-z]+|-)\s+"(.*)"\s+([^"\s][^"]*)$')
    KEY = re.compile(r"[a-z0-9_.'-]+%[1-5]:[0-9]{2}:[0-9]{2}:[a-z0-9_.'()-]*:[0-9]*")

    def __init__(self, path):
        self.choices = {}
        for number, raw in enumerate(Path(path).read_text(encoding="ascii").splitlines(), 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            own = self.OWN_LINE.match(line)
            match = self.LINE.match(line)
            if own:
                word, base, definition, why = own.groups()
                review = Review(OWN, why, "" if base == "-" else base, definition)
                broken = definition_breach(definition)
                if broken:
                    raise DataError(f"{path}:{number}: {word}'s own definition {broken}")
            elif match:
                word, choice, why = match.groups()
                if choice == OWN:
                    raise DataError(f"{path}:{number}: not 'word own base \"definition\" why', "
                                    "with no double quote in why")
                if choice not in (ITSELF, NO_DEFINITION, LEFT_OUT) \
                        and not self.KEY.fullmatch(choice):
                    raise DataError(f"{path}:{number}: {choice!r} is no sense key or marker")
                review = Review(choice, why)
            else:
                raise DataError(f"{path}:{number}: not 'word choice why'")
            if word in self.choices:
                raise DataError(f"{path}:{number}: {word} is reviewed twice")
            self.choices[word] = review


def definition_breach(text):
    """What makes text no definition the file may hold, or "": it is printable ASCII without
    tabs, at most MAX_DEFINITION characters, with no blank at either end or run of blanks."""
    if not text:
        return "is empty"
    if not all(" " <= c <= "~" for c in text):
        return "is not printable ASCII"
    if len(text) > MAX_DEFINITION:
        return f"is longer than {MAX_DEFINITION} characters"
    if "  " in text or text.strip() != text:
        return "has a blank at an end or a run of blanks"
    return ""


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
    by_pos = {pos: 0 for pos in POS + (OWN,)}
    for choice in choices.values():
        by_pos[choice.pos] += 1
    offensive_skipped = circular_replaced = 0
    for choice in choices.values():
        # What would have been shown without each rule.
        if choice.reviewed:
            continue
        without_offensive = min(choice.candidates, key=lambda c: c.key[1:])
        if without_offensive.offensive and not choice.chosen.offensive:
            offensive_skipped += 1
        without_circular = min(choice.candidates,
                               key=lambda c: c.key[:CIRCULAR] + c.key[CIRCULAR + 1:])
        if without_circular.circular and not choice.chosen.circular:
            circular_replaced += 1
    inflected = sum(1 for c in choices.values() if c.base is not None)
    pointers = sum(1 for t in lines.values() if t.startswith("="))
    covered = sum(1 for w in sevens if w in choices)
    covered_inflected = sum(1 for w in sevens if w in choices and choices[w].base is not None)
    left_offensive = sorted(w for w, c in choices.items()
                            if c.chosen is not None and c.chosen.offensive)
    report = [
        f"words defined: {len(choices)} of {len(words)}",
        f"of which through their base: {inflected} ({pointers} lines are pointers)",
        "by part of speech: " + ", ".join(f"{pos} {by_pos[pos]}" for pos in POS)
        + f"; our own definitions {by_pos[OWN]}",
        f"offensive senses skipped: {offensive_skipped} words",
        f"circular glosses replaced: {circular_replaced} words",
        f"seven-letter words defined: {covered} of {len(sevens)} "
        f"({100 * covered / len(sevens):.1f}%), {covered_inflected} through their base",
        f"words with no sense but an offensive one: {len(left_offensive)} "
        f"({' '.join(left_offensive)})",
        f"size: {size} bytes",
    ]
    return "\n".join(report)


def check_reviewed_words(reviewed, in_list):
    """Every reviewed word is in the list, but those reviewed out, which are not."""
    for word, review in reviewed.items():
        if (review.choice == LEFT_OUT) == (word in in_list):
            raise DataError(f"reviewed-senses.txt: {word} is marked {review.choice} but is "
                            + ("still in" if word in in_list else "not in") + " the word list")


def build(wordnet_dir, words_path, offensive_path, reviewed_path=None):
    wordnet = WordNet(wordnet_dir)
    reviewed = ReviewedSenses(reviewed_path) if reviewed_path else None
    words = read_words(words_path)
    chooser = Chooser(wordnet, OffensiveList(offensive_path, wordnet), reviewed, set(words))
    check_reviewed_words(chooser.reviewed, set(words))
    choices = {}
    for word in words:
        choice = chooser.choose(word)
        if choice is not None:
            choices[word] = choice
    return words, chooser, choices


# Why a dealt word's sense is left for a reader to settle, by the name the candidate file gives.
CANDIDATE_KINDS = {
    "tie": "chosen by the tie rules: no tag count or rule of form set it apart",
    "es-rule": "the base comes from the verb rule -es while the word less its s is a noun",
    "er-est-rule": "the base comes from a comparative rule while the word itself is a noun",
    "listed-form": "a plural or irregular form that WordNet lists in its own right",
    "ungradable": "a comparative whose chosen sense takes no degrees",
    "joined": "the gloss's first part says little alone, so the next part follows it",
    "one-word": "the definition is one word",
    "manner": "an 'in a ... manner' definition",
    "adverb": "an adverb in -ly explained by its adjective",
    "homograph": "a regular past of a verb that also has an irregular one (lied, ringed)",
    "noun-verb": "a verb form of a noun whose verb no tagged text met (prawned); 'out' may suit",
    "none": "no definition",
}
MANNER = re.compile(r"in an? .*\b(manner|way|fashion)\b.*")


def candidate_kinds(chooser, word, choice):
    """The kinds of doubt (CANDIDATE_KINDS) over the sense word is shown with."""
    wordnet = chooser.wordnet
    analyses = wordnet.analyses(word)
    if choice is None:
        return ["none"]
    chosen = choice.chosen
    via = chosen.analysis.via
    kinds = []
    rivals = [c for c in choice.candidates if c.text != chosen.text]
    if rivals and rivals[0].key[:TIE] == chosen.key[:TIE]:
        kinds.append("tie")
    if via in ("-es", "-es +e") and wordnet.listed(word[:-1], "noun"):
        kinds.append("es-rule")
    comparative = chosen.analysis.pos == "adj" and chosen.analysis.inflected and via != "-ly"
    if comparative and word.endswith(("er", "est")) and wordnet.listed(word, "noun"):
        kinds.append("er-est-rule")
    itself = any(not a.inflected for a in analyses)
    if itself and any(a.via == "exception" for a in analyses) or any(
            chooser.listed_form(word, a, analyses) for a in analyses):
        kinds.append("listed-form")
    if comparative and not chosen.sense.gradable:
        kinds.append("ungradable")
    if chosen.text.split(AS_IN)[0] != chosen.sense.synset.first_part \
            or chosen.sense.synset.explains_nothing:
        kinds.append("joined")
    if len(chosen.text.split(AS_IN)[0].split()) == 1:
        kinds.append("one-word")
    if MANNER.fullmatch(chosen.text):
        kinds.append("manner")
    if via == "-ly":
        kinds.append("adverb")
    if chosen.analysis.pos == "verb" and via.startswith("-ed") and any(
            chosen.analysis.lemma in bases and not form.startswith(chosen.analysis.lemma[:-1])
            for form, bases in wordnet.exceptions["verb"].items()):
        kinds.append("homograph")  # lied or lay, ringed or rang: not "learned" or "learnt"
    lemma = chosen.analysis.lemma
    if chosen.analysis.pos == "verb" and chosen.analysis.inflected and word.endswith(
            ("ed", "ing")) and not itself and not any(
            s.tag_count for s in wordnet.senses(lemma, "verb")) and any(
            s.tag_count for s in wordnet.senses(lemma, "noun")):
        kinds.append("noun-verb")
    return kinds


# The kinds only the file of every word gives: one for a word the rules did settle, and two
# marks that go with any other kind.
ALL_KINDS = {
    "settled": "the rules settled the sense: none of the kinds above applies, though the two "
               "below may",
    "circular": "the chosen definition names the word or its base, or begins a word with their "
                "stem (CONCOCT 'make a concoction', MATURED 'reach maturity', JUGGLER 'someone "
                "who juggles')",
    "comparative": "an -er or -est form, with a sense that reads it as a degree of an adjective "
                   "or adverb",
}
# A stem shorter than this, cut from the word or its base, would begin too many other words.
MIN_STEM = 4
# The endings a word's stem is taken without, the first that it has: JUGGLER "someone who
# juggles", DEBATER "someone who engages in debate", BOMBING "an attack by dropping bombs".
STEM_ENDINGS = ("ing", "ers", "est", "ed", "er", "es", "s", "e", "y")


def stems(word, base):
    """What a circular definition may begin a word with: the word and its base themselves, the
    letters they share ("matured", "mature": "mature"), either less a last e or y ("matur", as
    in "maturity"), and the word less its ending ("juggl", as in "juggles"); a cut stem only
    where at least MIN_STEM letters long."""
    shared = 0
    while shared < min(len(word), len(base)) and word[shared] == base[shared]:
        shared += 1
    cut_stems = {word[:shared]}
    for lemma in (word, base):
        cut_stems.add(lemma[:-1] if lemma.endswith(("e", "y")) else lemma)
    ending = next((e for e in STEM_ENDINGS if word.endswith(e)), "")
    cut_stems.add(word[:len(word) - len(ending)])
    return {word, base} | {s for s in cut_stems if len(s) >= MIN_STEM}


def names_itself(chooser, word, chosen):
    """Whether the chosen definition explains word by itself, its base or their stem: "COMPETE:
    compete for something", "ANNOYED: cause annoyance in", "MATURED: reach maturity". An
    example joined to a one-word definition names the word, as it should, and is not read."""
    text = chosen.text.split(AS_IN, 1)[0].lower()
    base = chosen.analysis.lemma
    if chooser.circular(text, word, base):
        return True
    return any(re.search(rf"\b{re.escape(stem)}", text) for stem in stems(word, base))


def comparative_form(word, rows):
    """Whether word is an -er or -est form some row reads as a degree of an adjective or
    adverb: CLEANER, HARDEST."""
    return word.endswith(("er", "est")) and any(
        c is not None and c.sense.pos in ("adj", "adv") and c.analysis.inflected
        and c.analysis.via != "-ly" for _, c in rows)


def candidate_rows(chooser, words, every=False):
    """The candidate file's lines: every seven-letter word, the kind a deal draws, whose sense
    the rules could not settle, with each sense a reader may choose from. With every, each
    seven-letter word tools/reviewed-senses.txt does not record, the settled ones too, with
    the marks of ALL_KINDS."""
    if every:
        opening = ["# Every seven-letter word that tools/reviewed-senses.txt does not record, "
                   "settled by the rules or not,",
                   "# for review into it. Not shipped; made by tools/make-definitions.sh "
                   "--candidates-all FILE."]
        kind_names = {**CANDIDATE_KINDS, **ALL_KINDS}
    else:
        opening = ["# Seven-letter words whose sense the rules could not settle, for review into",
                   "# tools/reviewed-senses.txt. Not shipped; made by tools/make-definitions.sh "
                   "--candidates FILE."]
        kind_names = CANDIDATE_KINDS
    out = [*opening,
           *(f"# Kind {k}: {v}." for k, v in kind_names.items()),
           "# Rows: 'chosen' is the sense shown now, 'other' another sense the rules allow, "
           "'proposal' a sense of a",
           "# base no rule reaches (a reviewer may still choose it). Choose a row by its sense "
           "key; 'itself' is the",
           "# best sense of the word's own entry.",
           "\t".join(("word", "kinds", "row", "sense_key", "pos", "base", "tags", "definition"))]
    counts = {kind: 0 for kind in kind_names}
    for word in words:
        if len(word) != 7 or word in chooser.reviewed:
            continue
        choice = chooser.choose(word)
        kinds = candidate_kinds(chooser, word, choice)
        if not kinds and not every:
            continue
        rows = []
        if choice is None:
            rows.append(("none", None))
            rows += [("proposal", c) for c in chooser.proposals(word) if not chooser.obscene(c)]
        else:
            rows.append(("chosen", choice.chosen))
            rows += [("other", c) for c in choice.candidates if c is not choice.chosen]
        if every:
            if not kinds:
                kinds.append("settled")
            if choice is not None and names_itself(chooser, word, choice.chosen):
                kinds.append("circular")
            if comparative_form(word, rows):
                kinds.append("comparative")
        for kind in kinds:
            counts[kind] += 1
        label = ",".join(kinds)
        for row, c in rows:
            if c is None:
                out.append("\t".join((word, label, row, "-", "-", "-", "-", "-")))
                continue
            base = c.analysis.lemma if c.analysis.lemma != word else "-"
            out.append("\t".join((word, label, row, c.sense.key, c.sense.pos, base,
                                   str(c.sense.tag_count), c.text)))
    return "\n".join(out) + "\n", counts


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("wordnet", help="WordNet's database folder")
    parser.add_argument("words", help="the word list, data/words.dat")
    parser.add_argument("offensive", help="tools/offensive-senses.txt")
    parser.add_argument("output", help="where to write the definitions")
    parser.add_argument("--reviewed", help="tools/reviewed-senses.txt")
    parser.add_argument("--candidates", help="also write the words left for review here")
    parser.add_argument("--candidates-all", help="also write every seven-letter word not yet "
                        "reviewed here, settled or not, in the candidate file's form")
    args = parser.parse_args(argv)
    try:
        words, chooser, choices = build(args.wordnet, args.words, args.offensive, args.reviewed)
        if args.candidates:
            text, counts = candidate_rows(chooser, words)
        if args.candidates_all:
            all_text, all_counts = candidate_rows(chooser, words, every=True)
    except (DataError, OSError, UnicodeDecodeError) as error:
        print(f"make-definitions: {error}", file=sys.stderr)
        return 1
    lines = entries(choices)
    data = render(lines)
    Path(args.output).write_bytes(data)
    print(figures(words, choices, lines, len(data)))
    print(f"reviewed choices applied: {sum(1 for c in choices.values() if c.reviewed)}")
    kinds = {"sense key": 0, ITSELF: 0, OWN: 0, NO_DEFINITION: 0, LEFT_OUT: 0}
    for review in chooser.reviewed.values():
        kinds[review.choice if review.choice in kinds else "sense key"] += 1
    print("reviewed entries: " + ", ".join(f"{kind} {n}" for kind, n in kinds.items()))
    if args.candidates:
        Path(args.candidates).write_text(text, encoding="ascii")
        print(f"candidates for review written to {args.candidates}: "
              + ", ".join(f"{kind} {n}" for kind, n in counts.items()))
    if args.candidates_all:
        Path(args.candidates_all).write_text(all_text, encoding="ascii")
        rows = [line for line in all_text.splitlines() if not line.startswith("#")][1:]
        listed = len({row.split("\t", 1)[0] for row in rows})
        print(f"every unreviewed seven-letter word written to {args.candidates_all}: {listed} "
              "words; " + ", ".join(f"{kind} {n}" for kind, n in all_counts.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
