#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The definition generator's own choices, against the installed WordNet.

Runs tools/make-definitions.py's real logic on words whose right definition is known, and checks
the part of speech, base and gloss it picks. Exits 77 (skipped) when WordNet is not installed.
Usage: tests/data/test_make_definitions.py [WORDNET_DIR]
"""

import runpy
import sys
import types
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WORDNET = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet")
SKIPPED = 77


def load_generator():
    """tools/make-definitions.py as a module (its name is no Python identifier)."""
    sys.dont_write_bytecode = True  # no cache files in the source tree
    names = runpy.run_path(str(ROOT / "tools/make-definitions.py"), run_name="make_definitions")
    return types.SimpleNamespace(**names)


md = load_generator()

# word, part of speech, base (None: the word itself), definition, why
CHOICES = [
    ("awarded", "verb", "award", "give, especially as an honor or reward",
     "-ed reaches only the verb; the noun award is no analysis of it"),
    ("stating", "verb", "state", "express in words",
     "-ing reaches only the verb; WordNet does not list stating"),
    ("tallied", "verb", "tally", "be compatible, similar or consistent",
     "from verb.exc; tally's commonest sense"),
    ("bridled", "verb", "bridle", "anger or take offense",
     "-ed +e: the verb bridle, not the noun"),
    ("phoned", "verb", "phone",
     "get or try to get into communication (with someone) by telephone",
     "-ed +e: the verb phone, not the noun"),
    ("winched", "verb", "winch", "pull or lift up with or as if with a winch",
     "circular, but the verb's only sense"),
    ("queered", "verb", "queer", "hinder or prevent (the efforts, plans, or desires) of",
     "-ed: the verb only; the noun's slur is out of reach"),
    ("queerer", "adj", "queer", "beyond or deviating from the usual or expected",
     "-er: the adjective only, its most tagged sense"),
    ("pussier", "adj", "pussy", "containing pus",
     "from adj.exc; the obscene noun is no analysis of it"),
    ("shrimps", "noun", "shrimp", "any of various edible decapod crustaceans",
     "untagged; the noun has more senses; its sense 1 is listed as offensive"),
    ("variety", "noun", None, "noticeable heterogeneity",
     "the most tagged sense uses the word itself"),
    ("extend", "verb", None, "stretch out over a distance, space, time, or scope",
     "sense 1 'extend in scope or range or area' is circular"),
    ("found", "verb", "find", "come upon, as if by accident",
     "find (159 tags) outweighs the verb found (9 tags, and circular)"),
    ("leaves", "verb", "leave", "go away from a place",
     "leave (146 tags) outweighs leaf from noun.exc (20 tags)"),
    ("gallant", "adj", None, "unflinching in battle or action",
     "1 tag each; the adjective has 4 senses to the noun's 2"),
    ("mongrel", "noun", None, "an inferior dog or one of mixed breed",
     "the 'derogatory term' sense is listed as offensive"),
    ("balmier", "adj", "balmy", "mild and pleasant",
     "the 'slang terms for mentally irregular' sense is listed as offensive"),
    ("butches", "noun", "butch", "(slang) offensive term for a lesbian who is noticeably masculine",
     "WordNet marks it disparaging, but -es reaches no other sense: the blocklist keeps it out"),
    ("screwed", "verb", "screw", "cause to penetrate, as with a circular motion",
     "the crude sense is listed as offensive"),
    ("thawing", "verb", "thaw", "become or cause to become soft or liquid",
     "-ing: the verb's 5 tags beat the noun thawing's 1"),
    ("evening", "noun", None,
     "the latter part of the day (the period of decreasing daylight from late afternoon until "
     "nightfall)",
     "-ing, but the noun evening has 38 tags to the verb even's none"),
    ("bemused", "verb", "bemuse", "cause to be confused emotionally",
     "untagged: an -ed tie falls to the verb, though the adjective has more senses"),
    ("cloning", "verb", "clone", "make multiple identical copies of",
     "untagged: an -ing tie falls to the verb, not the noun cloning"),
    ("bluffer", "noun", None, "a person who tries to bluff other people",
     "untagged: an -er word WordNet lists itself keeps the tie from the adjective bluff"),
    ("spiting", "verb", "spite", "hurt the feelings of",
     "the first rule that finds a word, -ing +e, gives spite, not spit"),
    ("axes", "noun", "axis",
     "a straight line through a body or figure that satisfies certain conditions",
     "noun.exc gives ax and axis, so the rules (axe) are not tried"),
    ("better", "adj", "good",
     "having desirable or positive qualities especially those suitable for a thing specified",
     "adj.exc: good's 190 tags beat every sense of better itself"),
    ("baptist", "noun", None, "follower of Baptistic doctrines",
     "WordNet spells it only Baptist, a common noun, not one person's name"),
    ("wellington", "noun", None, "(19th century) a man's high tasseled boot",
     "WordNet spells it only Wellington; the general is one person's name, the boot is not"),
    ("china", "noun", None, "dishware made of high quality porcelain",
     "small letters before the country; 'porcelain originally made only in China' is circular"),
    ("comics", "noun", "comic",
     "a professional performer who tells jokes and performs comical acts",
     "noun.exc's comic_strip cannot be shown as a base"),
]

# word: the (lemma, part of speech) readings WordNet's morphology gives
READINGS = [
    ("axes", {("ax", "noun"), ("axis", "noun"), ("axe", "verb")}),
    ("striped", {("striped", "adj"), ("stripe", "verb")}),
    ("discuss", {("discuss", "verb")}),
    ("leaves", {("leaf", "noun"), ("leave", "noun"), ("leave", "verb")}),
    ("glasses", {("glasses", "noun"), ("glass", "noun"), ("glass", "verb")}),
    ("cupsful", {("cupful", "noun")}),
    ("stating", {("state", "verb")}),
    ("queerer", {("queer", "adj")}),
]


class Generator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wordnet = md.WordNet(WORDNET)
        cls.chooser = md.Chooser(cls.wordnet,
                                 md.OffensiveList(ROOT / "tools/offensive-senses.txt", cls.wordnet))

    def test_choices(self):
        for word, pos, base, definition, why in CHOICES:
            with self.subTest(word=word, why=why):
                choice = self.chooser.choose(word)
                self.assertIsNotNone(choice)
                self.assertEqual((choice.pos, choice.base, choice.definition),
                                 (pos, base, definition))

    def test_readings(self):
        for word, expected in READINGS:
            with self.subTest(word=word):
                self.assertEqual({(a.lemma, a.pos) for a in self.wordnet.analyses(word)},
                                 expected)

    def test_no_reading_no_definition(self):
        # No rule reaches a base; not in WordNet; and only an obscene sense, which is never shown.
        for word in ("phonied", "whether", "bitcoin", "peters"):
            with self.subTest(word=word):
                self.assertIsNone(self.chooser.choose(word))


def choice(base, definition):
    """A stand-in for a chosen sense: only what the file's lines are made from."""
    class Stub:
        pass
    stub = Stub()
    stub.base, stub.definition = base, definition
    return stub


class Lines(unittest.TestCase):
    """How the chosen senses become lines, pointers where the result is the same."""

    CASES = [
        ("base's own line is the same sense",
         {"award": (None, "a prize"), "awards": ("award", "a prize")},
         {"award": "a prize", "awards": "=award"}),
        ("base's own line is another sense",
         {"award": (None, "a prize"), "awarded": ("award", "give"), "awarding": ("award", "give")},
         {"award": "a prize", "awarded": "award\tgive", "awarding": "=awarded"}),
        ("base not in the list: the shortest form carries it",
         {"pussier": ("pussy", "containing pus"), "pussiest": ("pussy", "containing pus")},
         {"pussier": "pussy\tcontaining pus", "pussiest": "=pussier"}),
        ("same base, different senses: no pointer",
         {"leaves": ("leave", "go away"), "leaving": ("leave", "the act of departing")},
         {"leaves": "leave\tgo away", "leaving": "leave\tthe act of departing"}),
        ("a word defined as itself is never a pointer",
         {"state": (None, "a nation"), "states": (None, "a nation")},
         {"state": "a nation", "states": "a nation"}),
    ]

    def test_lines(self):
        for name, chosen, expected in self.CASES:
            with self.subTest(name):
                lines = md.entries({w: choice(b, d) for w, (b, d) in chosen.items()})
                self.assertEqual(lines, expected)
                for text in lines.values():  # one step, to a line that is no pointer
                    if text.startswith("="):
                        self.assertFalse(lines[text[1:]].startswith("="))


if __name__ == "__main__":
    if not (WORDNET / "data.noun").is_file():
        print(f"WordNet not found in {WORDNET} (package wordnet-base); skipped")
        sys.exit(SKIPPED)
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    sys.exit(0 if result.wasSuccessful() else 1)
