#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Audits data/definitions.dat against WordNet 3.0, without the generator's code.

For every word of the file it finds the WordNet senses its definition came from, then checks:
  - the file's form: header, order, one line a word, the characters allowed, and every pointer
    one step to a line that is not a pointer;
  - morphology: a line with a base names a base WordNet's morphology reaches from the word, and a
    sense of that base in a part of speech the morphology allows; a line without one, a sense of
    the word itself;
  - offensive senses: no sense WordNet marks as disparaging, an ethnic slur or obscene, or that
    tools/offensive-senses.txt lists, where the word has another sense, and no obscene sense at
    all;
  - circular glosses: no gloss that uses the word, its base or an inflection of the base where the
    word has another sense that does not;
  - the word list itself: no word that tools/wordlist-blocklist.txt blocks, nor any inflection of
    one (unless the blocklist keeps it by name), and no letter but "a" and "i", nor a letter's
    plural ("cs").

Prints the counts and exits 1 on any breach, 77 when WordNet is not installed at all.
A word that tools/reviewed-senses.txt records is checked against that record instead: the line
gives the recorded sense (a sense key names its lemma and synset), our own definition and base
exactly as recorded, which must not use the word or its base, or no line for "none".

Usage: tools/audit-definitions.py [--wordnet DIR]
                                  [DEFINITIONS [WORDS [OFFENSIVE [BLOCKLIST [REVIEWED]]]]]
"""

import argparse
import re
import sys
from pathlib import Path

SKIPPED = 77
ROOT = Path(__file__).resolve().parent.parent
FILES = ("index.noun", "index.verb", "index.adj", "index.adv", "data.noun", "data.verb",
         "data.adj", "data.adv", "noun.exc", "verb.exc", "adj.exc", "adv.exc")
PARTS = ("noun", "verb", "adj", "adv")
RULES = {
    "noun": ["s:", "ses:s", "xes:x", "zes:z", "ches:ch", "shes:sh", "men:man", "ies:y"],
    "verb": ["s:", "ies:y", "es:e", "es:", "ed:e", "ed:", "ing:e", "ing:"],
    "adj": ["er:", "est:", "er:e", "est:e"],
    "adv": [],
}
# Rules morphy lacks, after its own: a y made i ("partied", "itchier"); a doubled consonant
# ("blogged", "baddest") is undone in Lexicon.bases.
MORE_RULES = {"noun": [], "verb": ["ied:y"], "adj": ["ier:y", "iest:y"], "adv": []}
DOUBLING = {"noun": [], "verb": ["ed", "ing"], "adj": ["er", "est"], "adv": []}
# -es is an ending only after these ("boxes"): "mares" is no form of "mar".
ES_AFTER = ("s", "x", "z", "ch", "sh", "o")
SENSE_KEY_TYPES = {"1": "noun", "2": "verb", "3": "adj", "4": "adv", "5": "adj"}
OFFENSIVE_DOMAIN_WORDS = {"disparagement", "ethnic_slur", "obscenity"}
# Seven-letter words of the list that are none of WordNet's four parts of speech.
FUNCTION_WORDS = {"against", "amongst", "anybody", "because", "herself", "himself", "oneself",
                  "prithee", "thyself", "towards", "whereas", "whereat", "whereby", "wherein",
                  "whereof", "whereon", "whether", "whither", "whoever", "without"}
MAX_LENGTH = 150
# Letters are no words, save these; nor are their plurals, save those that are words.
LETTER_WORDS = {"a", "i"}
LETTER_PLURAL_WORDS = {"as", "is", "us"}


def stems(word):
    """What word may be an inflection of, undoing English spelling's rules: -s, -es, -ies, -ed,
    -ied, -ing, -ying, -er, -ier, -est, -iest, with a dropped e put back, a doubled consonant
    made single and a k after c taken off. Most are no words; the caller looks them up."""
    found = set()
    if word.endswith("s"):
        found.add(word[:-1])
    if word.endswith("es") and word[:-2].endswith(("s", "x", "z", "ch", "sh", "o")):
        found.add(word[:-2])
        if word.endswith("zzes"):  # quizzes
            found.add(word[:-3])
    for suffix in ("ed", "ing", "er", "est"):
        if not word.endswith(suffix):
            continue
        stem = word[:-len(suffix)]
        found |= {stem, stem + "e"}
        if len(stem) > 2 and stem[-1] == stem[-2]:
            found.add(stem[:-1])
        if stem.endswith("ck"):
            found.add(stem[:-1])
        if stem.endswith("i") and suffix != "ing":
            found.add(stem[:-1] + "y")
    if word.endswith(("ies", "ied")):
        found.add(word[:-3] + "y")
    if word.endswith("ying"):
        found.add(word[:-4] + "ie")
    for suffix in ("r", "st", "d"):  # after e: "wider", "widest", "dyked"
        if word.endswith("e" + suffix):
            found.add(word[:-len(suffix)])
    found.discard(word)
    return {s for s in found if s}


def read_blocklist(path):
    """The blocked words, and those kept by name ("keep:word why")."""
    blocked, keep = set(), set()
    for line in path.read_text(encoding="ascii").splitlines():
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        if fields[0].startswith("keep:"):
            keep.add(fields[0][len("keep:"):])
        else:
            blocked.add(fields[0])
    return blocked, keep


def read_reviewed(path):
    """{word: its reviewed choice}: a sense key, "itself", "none" or "out", and {word: (base or
    None, definition)} for our own definitions ("word own base|- "definition" why")."""
    choices = {}
    own = {}
    for line in path.read_text(encoding="ascii").splitlines():
        fields = line.split()
        if fields and not fields[0].startswith("#"):
            choices[fields[0]] = fields[1]
            if fields[1] == "own":
                definition = line[line.index('"') + 1:line.rindex('"')]
                own[fields[0]] = (None if fields[2] == "-" else fields[2], definition)
    return choices, own


def list_breaches(words, blocked, keep):
    """What the word list must not hold: a blocked word or a form of one, a letter."""
    found = []
    for word in words:
        if len(word) == 1 and word not in LETTER_WORDS:
            found.append(f"{word} is a letter, not a word")
        elif len(word) == 2 and word.endswith("s") and word not in LETTER_PLURAL_WORDS:
            found.append(f"{word} is a letter's plural, not a word")
        if word in keep:
            continue
        if word in blocked:
            found.append(f"{word} is in the blocklist")
        else:
            bases = sorted(stems(word) & blocked)
            if bases:
                found.append(f"{word} is a form of the blocked {bases[0]}")
    return found


def plain(text):
    """Text with blanks made one and quotes of every kind left out, as definitions are
    compared."""
    return re.sub(r" ?; ?", "; ", " ".join(re.sub("[\"`']", "", text).split()))


def licence_free(path):
    for raw in path.read_text(encoding="ascii").splitlines():
        if raw and not raw.startswith("  "):
            yield raw


class Lexicon:
    def __init__(self, folder):
        self.index = {}
        for part in PARTS:
            for line in licence_free(folder / f"index.{part}"):
                fields = line.split()
                count = int(fields[2])
                self.index[(fields[0], part)] = fields[-count:]
        self.synsets = {}
        domain_offsets = set()
        obscene_offsets = set()
        for part in PARTS:
            for line in licence_free(folder / f"data.{part}"):
                head, gloss = line.split(" | ", 1)
                fields = head.split()
                words = [re.sub(r"\(.*\)$", "", w) for w in fields[4:4 + 2 * int(fields[3], 16):2]]
                rest = fields[4 + 2 * int(fields[3], 16):]
                pointers = [rest[1 + 4 * k:5 + 4 * k] for k in range(int(rest[0]))]
                self.synsets[(part, fields[0])] = {
                    "words": words,
                    "lex_file": int(fields[1]),
                    "satellite": fields[2] == "s",
                    "head": next((p[1] for p in pointers if p[0] == "&"), None),
                    "lex_ids": [int(i, 16) for i in fields[5:5 + 2 * int(fields[3], 16):2]],
                    # An adverb's "derived from adjective" pointers: (word number, adjective).
                    "pertains": [(int(p[3][:2], 16), p[1], int(p[3][2:], 16)) for p in pointers
                                 if p[0] == "\\" and part == "adv"],
                    "gloss": plain(gloss),
                    "usage": [(p[1], int(p[3][:2], 16)) for p in pointers
                              if p[0] == ";u" and p[2] == "n"],
                    "instance": any(p[0] == "@i" for p in pointers),
                }
                if part == "noun" and OFFENSIVE_DOMAIN_WORDS & set(words):
                    domain_offsets.add(fields[0])
                if part == "noun" and "obscenity" in words:
                    obscene_offsets.add(fields[0])
        self.offensive_domains = domain_offsets
        self.obscene_domains = obscene_offsets
        self.exceptions = {}
        for part in PARTS:
            for line in licence_free(folder / f"{part}.exc"):
                fields = line.split()
                self.exceptions.setdefault((fields[0], part), []).extend(fields[1:])

    def listed(self, lemma, part):
        return (lemma, part) in self.index

    def bases(self, word, part):
        """What morphy(7WN) gives for word in part: the exception list's bases when it has the word,
        else the first rule of detachment that leads to a word WordNet lists."""
        if (word, part) in self.exceptions:
            return [b for b in self.exceptions[(word, part)] if b != word and self.listed(b, part)]
        if part == "noun" and word.endswith("ful"):
            inner = [b + "ful" for b in self.bases(word[:-3], part) if self.listed(b + "ful", part)]
            if inner:
                return inner[:1]
        if part == "noun" and word.endswith("ss"):  # never a plural, as WordNet's own search has it
            return []
        for rule in RULES[part] + MORE_RULES[part]:
            suffix, ending = rule.split(":")
            if word.endswith(suffix) and len(word) > len(suffix):
                base = word[:-len(suffix)] + ending
                if rule == "es:" and not base.endswith(ES_AFTER):
                    continue
                if base != word and self.listed(base, part):
                    return [base]
        for suffix in DOUBLING[part]:
            if word.endswith(suffix):
                stem = word[:-len(suffix)]
                if len(stem) > 2 and stem[-1] == stem[-2] and self.listed(stem[:-1], part):
                    return [stem[:-1]]
        return []

    def adjectives(self, word):
        """The adjectives an adverb in -ly comes from: those its synsets point to, or where WordNet
        lacks the word altogether, the adjective its spelling gives (adeptly, cattily, durably,
        basically, fully)."""
        if not word.endswith("ly"):
            return []
        if self.listed(word, "adv"):
            return list(self.pointed_adjectives(word))
        if any(self.listed(word, part) for part in PARTS):
            return []
        spellings = [word[:-2], word[:-3] + "y", word[:-1] + "e", word[:-1]]
        if word.endswith("ically"):
            spellings.insert(3, word[:-4])
        return [a for a in spellings if len(a) > 2 and self.listed(a, "adj")][:1]

    def readings(self, word):
        """(lemma, part of speech, inflected) for each way WordNet reads word."""
        found = [(word, part, False) for part in PARTS if self.listed(word, part)]
        for part in PARTS:
            for base in self.bases(word, part):
                if (base, part, False) not in found:
                    found.append((base, part, True))
        for adjective in self.adjectives(word):
            if (adjective, "adj", False) not in found:
                found.append((adjective, "adj", True))
        return found

    def pointed_adjectives(self, word):
        """{adjective: its synsets} that the adverb word's synsets say it is derived from."""
        found = {}
        for offset in self.index.get((word, "adv"), []):
            synset = self.synsets[("adv", offset)]
            number = 1 + [w.lower() for w in synset["words"]].index(word)
            for source, target, target_word in synset["pertains"]:
                adjective = self.synsets[("adj", target)]["words"][target_word - 1].lower()
                if source in (0, number):
                    found.setdefault(adjective, set()).add(target)
        return found

    def reading_has(self, word, lemma, part, offset):
        """Whether reading word as lemma may give this sense: an adverb's adjective gives only
        the senses the adverb points to."""
        pointed = self.pointed_adjectives(word) if part == "adj" and word != lemma else {}
        return lemma not in pointed or offset in pointed[lemma]

    def sense_by_key(self, key):
        """(lemma, part of speech, offset, synset) for a sense key such as "mare%1:05:00::"."""
        match = re.fullmatch(r"([^%]+)%([1-5]):([0-9]{2}):([0-9]{2}):([^:]*):([0-9]*)", key)
        if not match:
            return None
        lemma, kind, lex_file, lex_id, head_word, head_id = match.groups()
        part = SENSE_KEY_TYPES[kind]
        for offset in self.index.get((lemma, part), []):
            synset = self.synsets[(part, offset)]
            if synset["lex_file"] != int(lex_file) or synset["satellite"] != (kind == "5"):
                continue
            if kind == "5":  # a satellite's key names its head synset's first word
                head = self.synsets[("adj", synset["head"])]
                # as written there, with any adjective marker: "afraid(p)"
                head_word = re.sub(r"\(.*\)$", "", head_word)
                if (head["words"][0].lower(), head["lex_ids"][0]) != (head_word, int(head_id)):
                    continue
            for word, number in zip(synset["words"], synset["lex_ids"]):
                if word.lower() == lemma and number == int(lex_id):
                    return lemma, part, offset, synset
        return None

    def senses(self, lemma, part):
        """(offset, synset, capitalised only) for each sense that may explain lemma: one that spells
        it in small letters, or a capitalised common word that names no single thing."""
        result = []
        for offset in self.index.get((lemma, part), []):
            synset = self.synsets[(part, offset)]
            spelt = [w for w in synset["words"] if w.lower() == lemma]
            if lemma in spelt:
                result.append((offset, synset, False))
            elif not synset["instance"] and any(len(w) > 2 and w[0].isupper() and w[1:].islower()
                                                for w in spelt):
                result.append((offset, synset, True))
        return result


def gloss_gives(gloss, definition):
    """Whether the generator's short form of gloss can be definition: the text up to a ';' (or
    up to a later one), or its start cut at a word boundary and ended with '...'; a one-word
    definition may end with an example that the gloss gives."""
    definition = plain(definition)
    head, as_in, example = definition.partition(", as in ")
    if as_in and len(head.split()) == 1 and not gloss.startswith(definition):
        return gloss_gives(gloss, head) and f"; {example}" in gloss
    if definition.endswith("..."):
        return gloss.startswith(definition[:-3].rstrip(",:;-( ")) and len(gloss) > MAX_LENGTH - 3
    if not gloss.startswith(definition):
        return False
    rest = gloss[len(definition):].lstrip()
    return rest == "" or rest.startswith(";")


def why_missing(lexicon, word):
    """Why WordNet's rules give word no definition, for the figures."""
    def listed(lemma, parts=PARTS):
        return any(lexicon.listed(lemma, part) for part in parts)

    if word in FUNCTION_WORDS:
        return "not a noun, verb, adjective or adverb"
    for suffix in ("ied", "ier", "iest"):
        if word.endswith(suffix) and listed(word[:-len(suffix)] + "y"):
            return "y turned to i, of a word WordNet has only as another part of speech"
    for suffix in ("ing", "ed", "er", "est"):
        stem = word[:-len(suffix)]
        if word.endswith(suffix) and stem[-1:] == stem[-2:-1] and listed(stem[:-1]):
            return "a doubled last letter, of a word WordNet has only as another part of speech"
    if word.endswith("ly") and (listed(word[:-2], ["adj"]) or listed(word[:-3] + "y", ["adj"])
                                or listed(word[:-1] + "e", ["adj"])):
        return "an adverb in -ly of an adjective WordNet has; adverbs have no rules"
    # A plural or verb form of a word WordNet has, but not as a noun or verb (-er words are
    # more often nouns of their own, "birther", than comparatives).
    for part in ("noun", "verb"):
        for rule in RULES[part]:
            suffix, ending = rule.split(":")
            if word.endswith(suffix) and listed(word[:-len(suffix)] + ending):
                return "a form of a word WordNet has only as another part of speech"
    readings = lexicon.readings(word)
    if word.endswith("er") and readings and all(part == "adj" and inflected
                                                for _, part, inflected in readings):
        return "read only as a comparative, with no superlative in the list"
    if readings:
        return "WordNet has it only as a name"
    return "neither it nor a base is in WordNet"


def read_offensive_list(path):
    """The listed senses, and of them those listed as obscene."""
    listed = set()
    obscene = set()
    for line in path.read_text(encoding="ascii").splitlines():
        fields = line.split()
        if fields and not fields[0].startswith("#"):
            sense = (fields[0], {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}[fields[1]],
                     fields[2])
            listed.add(sense)
            if len(fields) > 3 and fields[3] in ("obscene:", "demeaning:"):
                obscene.add(sense)
    return listed, obscene


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wordnet", default="/usr/share/wordnet", type=Path)
    parser.add_argument("definitions", nargs="?", default=ROOT / "data/definitions.dat", type=Path)
    parser.add_argument("words", nargs="?", default=ROOT / "data/words.dat", type=Path)
    parser.add_argument("offensive", nargs="?", default=ROOT / "tools/offensive-senses.txt",
                        type=Path)
    parser.add_argument("blocklist", nargs="?", default=ROOT / "tools/wordlist-blocklist.txt",
                        type=Path)
    parser.add_argument("reviewed", nargs="?", default=ROOT / "tools/reviewed-senses.txt",
                        type=Path)
    args = parser.parse_args(argv)

    present = [name for name in FILES if (args.wordnet / name).is_file()]
    if not present:
        print(f"audit-definitions: WordNet not found in {args.wordnet} (package wordnet-base); "
              "skipped")
        return SKIPPED
    if len(present) < len(FILES):  # a broken installation fails rather than skips
        print(f"audit-definitions: {args.wordnet} lacks "
              f"{', '.join(sorted(set(FILES) - set(present)))}", file=sys.stderr)
        return 1

    breaches = []

    def breach(message):
        breaches.append(message)
        if len(breaches) <= 40:
            print("BREACH:", message)

    raw = args.definitions.read_bytes()
    text = raw.decode("ascii", errors="replace")
    lines = text.split("\n")
    if lines[0] != "quandril-definitions 2":
        breach("the first line is not the header 'quandril-definitions 2'")
    if not raw.endswith(b"\n") or lines[-1] != "":
        breach("the last line does not end with LF")
    body = lines[1:-1]
    entries = {}
    previous = None
    for line in body:
        fields = line.split("\t")
        word = fields[0]
        if not re.fullmatch(r"[a-z]+", word):
            breach(f"bad word in line {line!r}")
            continue
        if previous is not None and word.encode() <= previous.encode():
            breach(f"{word} is out of order or repeated")
        previous = word
        if len(fields) == 2 and fields[1].startswith("="):
            entries[word] = ("=", fields[1][1:])
        elif len(fields) == 2:
            entries[word] = (None, fields[1])
        elif len(fields) == 3 and re.fullmatch(r"[a-z]+", fields[1]) and fields[1] != word:
            entries[word] = (fields[1], fields[2])
        else:
            breach(f"malformed line {line!r}")
            continue
        definition = entries[word][1]
        if entries[word][0] != "=" and not (
                definition and len(definition) <= MAX_LENGTH
                and all(" " <= c <= "~" for c in definition)):
            breach(f"{word}: definition empty, too long or not printable ASCII")

    resolved = {}
    pointers = 0
    for word, (base, definition) in entries.items():
        if base != "=":
            resolved[word] = (base, definition)
            continue
        pointers += 1
        target = entries.get(definition)
        if target is None or target[0] == "=":
            breach(f"{word}: pointer to {definition}, which is missing or itself a pointer")
            continue
        resolved[word] = (target[0] or definition, target[1])

    listed_words = [w for w in args.words.read_bytes().decode("ascii").split("\r\n") if w]
    in_list = set(listed_words)
    blocked, keep = read_blocklist(args.blocklist)
    for message in list_breaches(listed_words, blocked, keep):
        breach("word list: " + message)
    targets = {d for b, d in entries.values() if b == "="}
    for word in entries:
        if word not in in_list and word not in targets:
            breach(f"{word} is not a word of the list and no pointer needs it")

    lexicon = Lexicon(args.wordnet)
    offensive_list, obscene_list = read_offensive_list(args.offensive)

    def marked(lemma, synset, domains):
        return any(domain in domains and (number == 0 or synset["words"][number - 1].lower() == lemma)
                   for domain, number in synset["usage"])

    def offensive(lemma, part, offset, synset):
        return (lemma, part, offset) in offensive_list or \
            marked(lemma, synset, lexicon.offensive_domains)

    def obscene(lemma, part, offset, synset):
        return (lemma, part, offset) in obscene_list or \
            marked(lemma, synset, lexicon.obscene_domains)

    def circular(definition, word, base):
        definition = definition.split(", as in ")[0]  # an example names the word, as it should
        for token in re.findall(r"[a-z]+", definition.lower()):
            if token in (word, base):
                return True
            if any(base in lexicon.bases(token, part) for part in PARTS):
                return True
        return False

    def short(gloss):
        """What a gloss shows: up to its first ';', at most MAX_LENGTH characters."""
        text = gloss.split(";")[0].strip()
        return text if len(text) <= MAX_LENGTH else text[:MAX_LENGTH - 3].rsplit(" ", 1)[0]

    counts = {"defined": 0, "with a base": 0, "reviewed": 0, "our own": 0, "pointers": pointers,
              "inflected seven-letter": 0,
              "offensive, no other sense": 0, "circular, no other sense": 0}
    reviewed, own = read_reviewed(args.reviewed)
    for word, choice in reviewed.items():
        if choice == "out" and word in in_list:
            breach(f"{word} is reviewed out of the list but is in it")
        if choice not in ("out", "none", "itself", "own") and lexicon.sense_by_key(choice) is None:
            breach(f"{word}: reviewed sense {choice} is no sense of WordNet")
    for word, (base, definition) in own.items():
        if resolved.get(word) != (base, definition):
            breach(f"{word}: the line is not our own definition as recorded")
        if base is not None and base not in in_list:
            breach(f"{word}: the base {base} of our own definition is not in the list")
        if circular(definition, word, base or word):
            breach(f"{word}: our own definition {definition!r} uses the word or its base")

    for word in listed_words:
        if word not in resolved:
            continue
        counts["defined"] += 1
        base, definition = resolved[word]
        lemma = base or word
        choice = reviewed.get(word, "itself")
        if choice == "none":
            breach(f"{word} is reviewed to have no definition but has a line")
            continue
        if choice == "own":
            counts["our own"] += 1
            continue
        if choice != "itself":
            found = lexicon.sense_by_key(choice)
            if found is None:
                continue
            key_lemma, _part, key_offset, synset = found
            if key_lemma != lemma or not gloss_gives(synset["gloss"], definition):
                breach(f"{word}: the line is not the reviewed sense {choice}")
            elif obscene(key_lemma, _part, key_offset, synset):
                breach(f"{word}: the reviewed sense {choice} is obscene or demeaning")
            if base:
                counts["with a base"] += 1
            counts["reviewed"] += 1
            continue
        readings = lexicon.readings(word)
        allowed = {part for (l, part, inflected) in readings
                   if l == lemma and inflected == bool(base)}
        if base:
            counts["with a base"] += 1
            if len(word) == 7:
                counts["inflected seven-letter"] += 1
        if not allowed:
            breach(f"{word}: WordNet's morphology does not lead to {lemma}"
                   + (" as its base" if base else " itself"))
            continue
        sources = [(part, offset, synset, capital)
                   for part in allowed for offset, synset, capital in lexicon.senses(lemma, part)
                   if gloss_gives(synset["gloss"], definition)]
        if not sources:
            breach(f"{word}: {definition!r} is no sense of {lemma} as "
                   + " or ".join(sorted(allowed)))
            continue

        # Everything else the word could have been explained by.
        others = [(l, part, offset, synset, capital)
                  for (l, part, _) in readings if re.fullmatch(r"[a-z]+", l)
                  for offset, synset, capital in lexicon.senses(l, part)
                  if short(synset["gloss"]) and lexicon.reading_has(word, l, part, offset)]
        if all(obscene(lemma, part, offset, synset) for part, offset, synset, _ in sources):
            breach(f"{word}: {definition!r} is an obscene sense, which no word is shown with")
            continue
        chosen_offensive = all(offensive(lemma, part, offset, synset)
                               for part, offset, synset, _ in sources)
        if chosen_offensive:
            if any(not offensive(l, part, offset, synset) for l, part, offset, synset, _ in others):
                breach(f"{word}: {definition!r} is an offensive sense, and it has another")
            else:
                counts["offensive, no other sense"] += 1
            continue
        if circular(definition, word, lemma):
            capital = all(c for *_, c in sources)
            better = [(l, synset) for l, part, offset, synset, c in others
                      if not offensive(l, part, offset, synset) and (capital or not c)
                      and not circular(short(synset["gloss"]), word, l)]
            if better:
                breach(f"{word}: {definition!r} is circular, and {better[0][0]} has "
                       f"{short(better[0][1]['gloss'])!r}")
            else:
                counts["circular, no other sense"] += 1

    # Coverage of the words a deal can show: one WordNet can explain must have its line.
    missing = {}
    for word in listed_words:
        if len(word) != 7 or word in resolved or word in reviewed:
            continue
        readings = lexicon.readings(word)
        # An -er word read only as a comparative, with no superlative in the list, is no
        # comparative ("wounder"): the generator may leave it without a line.
        if word.endswith("er") and word[:-2] + "est" not in in_list \
                and all(part == "adj" and inflected for _, part, inflected in readings):
            readings = []
        if any(not obscene(l, part, offset, synset)
               for l, part, _ in readings
               for offset, synset, _ in lexicon.senses(l, part)):
            breach(f"{word} has no line, but WordNet explains it")
        missing.setdefault(why_missing(lexicon, word), []).append(word)
    sevens = sum(1 for w in listed_words if len(w) == 7)
    print(f"seven-letter words without a definition: {sum(map(len, missing.values()))} "
          f"of {sevens}")
    for why, words in sorted(missing.items(), key=lambda item: -len(item[1])):
        print(f"  {len(words):4} {why}: {' '.join(words[:8])}")

    for name, value in counts.items():
        print(f"{name}: {value}")
    print(f"breaches: {len(breaches)}")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
