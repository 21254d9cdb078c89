#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The word list generator's rules, and what the shipped list holds because of them.

Runs tools/make-wordlist.py's own functions on small made-up inputs, checks the shipped
data/words.dat for the words each rule must keep out or let in, and checks that
tools/audit-definitions.py finds a blocked word's form and a letter in a list.
Usage: tests/data/test_make_wordlist.py
"""

import runpy
import sys
import tempfile
import types
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def load(path, name):
    """A tool as a module (its file name is no Python identifier)."""
    sys.dont_write_bytecode = True  # no cache files in the source tree
    return types.SimpleNamespace(**runpy.run_path(str(ROOT / path), run_name=name))


mw = load("tools/make-wordlist.py", "make_wordlist")
audit = load("tools/audit-definitions.py", "audit_definitions")

SHIPPED = {w for w in (ROOT / "data/words.dat").read_bytes().decode("ascii").split("\r\n") if w}


class FakeWordNet:
    """Parts of speech and irregular forms, as WordNetParts gives them."""

    def __init__(self, parts, exceptions=None):
        self._parts = parts
        self.lemmas = {pos: {w for w, p in parts.items() if pos in p}
                       for pos in mw.WordNetParts.POS}
        self.exceptions = {pos: {} for pos in mw.WordNetParts.POS}
        for pos, forms in (exceptions or {}).items():
            self.exceptions[pos].update(forms)

    def parts(self, lemma):
        return self._parts.get(lemma, set())


class Inflections(unittest.TestCase):
    # base: forms English spelling makes of it that the rules must find
    CASES = [
        ("sweat", {"sweats", "sweated", "sweating"}),
        ("chink", {"chinks", "chinked", "chinking"}),
        ("dyke", {"dykes", "dyked", "dyking"}),
        ("gyp", {"gyps", "gypped", "gypping"}),
        ("spaz", {"spazzes", "spazzed", "spazzing"}),
        ("sissy", {"sissies", "sissier", "sissiest"}),
        ("picnic", {"picnics", "picnicked", "picnicking"}),
        ("tie", {"ties", "tied", "tying"}),
        ("crap", {"craps", "crapped", "crapping"}),
    ]

    def test_forms(self):
        for base, forms in self.CASES:
            with self.subTest(base=base):
                self.assertLessEqual(forms, {f for f, _ in mw.inflections(base)})

    def test_blocked_forms(self):
        words = {"chink", "chinks", "chinked", "chinking", "craps", "crap", "crapped", "spiced",
                 "spic", "cheap"}
        blocked = mw.blocked_forms(["chink", "crap", "spic"], {"craps", "spiced"}, words)
        self.assertEqual(set(blocked),
                         {"chink", "chinks", "chinked", "chinking", "crap", "crapped", "spic"})
        self.assertEqual(blocked["chinking"], "chink")


class AddedInflections(unittest.TestCase):
    """Which forms SCOWL grades above 50 join the list as inflections of its words."""

    LIST = {"sweat", "sweats", "sweating", "man", "manned", "dig", "dug", "ball", "balls",
            "eating", "ten", "dotty", "dottier", "prawn", "theme", "vodka", "router", "upload",
            "wive"}
    LATER = {"sweated": 55, "maned": 60, "digged": 70, "ballses": 60, "eatings": 60,
             "tenner": 55, "dottiest": 55, "prawned": 55, "themed": 55, "vodkas": 55,
             "routers": 60, "uploads": 55, "uploaded": 55, "wived": 70, "vodkaed": 80}
    WORDNET = FakeWordNet({
        "sweat": {"noun", "verb"}, "man": {"noun", "verb"}, "dig": {"noun", "verb"},
        "ball": {"noun", "verb"}, "eating": {"noun"}, "ten": {"noun", "adj"},
        "dotty": {"adj"}, "prawn": {"noun", "verb"}, "theme": {"noun", "verb"},
        "vodka": {"noun"}, "router": {"noun"}, "upload": {"verb"}, "wive": {"verb"},
    }, {"verb": {"dug": ["dig"]}})

    CASES = [
        ("sweated", True, "a verb's past, though SCOWL grades it 55"),
        ("themed", True, "theme is a verb in WordNet"),
        ("vodkas", True, "a noun's plural"),
        ("routers", True, "a noun's plural"),
        ("uploads", True, "a verb's third person"),
        ("uploaded", True, "a verb's past"),
        ("dottiest", True, "dottier is in the list: dotty takes degrees"),
        ("maned", False, "man's past is manned, already in the list"),
        ("digged", False, "dig's past is dug: a regular one is archaic"),
        ("ballses", False, "no plural of a plural"),
        ("eatings", False, "a gerund's plural"),
        ("tenner", False, "no tennest: ten is no adjective with degrees"),
        ("prawned", False, "left out on purpose (wordlist-rare.txt)"),
        ("vodkaed", False, "grade 80 is past the grades inflections come from"),
    ]

    def test_cases(self):
        grades = dict.fromkeys(self.LIST, 35) | self.LATER
        added = mw.added_inflections(self.LIST, grades, self.WORDNET, {"prawned"})
        for form, expected, why in self.CASES:
            with self.subTest(form=form, why=why):
                self.assertEqual(form in added, expected)


class ShippedList(unittest.TestCase):
    """What data/words.dat holds because of each rule."""

    IN = [
        ("sweated", "an inflection SCOWL grades 55"), ("uploads", "an inflection at 55"),
        ("routers", "an inflection at 60"), ("themed", "an inflection at 55"),
        ("a", "a letter that is a word"), ("i", "a letter that is a word"),
        ("us", "no letter's plural"), ("craps", "kept: the dice game"),
        ("spiced", "kept: the past of spice"), ("fatty", "kept: fatty food"),
        ("roger", "kept: the radio word"), ("backbiting", "the everyday form of backbite"),
    ]
    OUT = [
        ("chinked", "a form of the blocked chink"), ("chinking", "a form of the blocked chink"),
        ("dyking", "a form of the blocked dyke"), ("retarding", "a form of the blocked retard"),
        ("gypsies", "a slur for a people"), ("midgets", "a slur for a condition"),
        ("cripples", "a slur for a condition, and its verb with it"),
        ("harlots", "demeans women"), ("broads", "demeans women"), ("goddamn", "an oath"),
        ("sodding", "an oath"),
        ("rogered", "crude sexual slang"), ("q", "a letter"), ("z", "a letter"),
        ("ts", "a letter's plural"), ("cs", "a letter's plural"), ("zed", "a letter's name"),
        ("prawned", "a rare verb form of a noun"), ("sweller", "a comparative nobody says"),
        ("backbit", "an archaic past"),
        ("gloving", "reviewed out: a rare verb form of a noun"),
        ("scotchs", "reviewed out: no form of scotch"),
        ("scumbag", "reviewed out: a crude insult"), ("scumbags", "reviewed out with scumbag"),
        ("hooters", "reviewed out: crude slang"), ("boobies", "reviewed out: crude slang"),
        ("harelip", "reviewed out: a hurtful name for a condition"),
        ("harelips", "reviewed out with harelip"),
    ]

    def test_in(self):
        for word, why in self.IN:
            with self.subTest(word=word, why=why):
                self.assertIn(word, SHIPPED)

    def test_out(self):
        for word, why in self.OUT:
            with self.subTest(word=word, why=why):
                self.assertNotIn(word, SHIPPED)

    def test_listed_files(self):
        # Every reviewed addition is in, every rare form and word reviewed out is out.
        everyday, _ = mw.read_list(ROOT / "tools/wordlist-additions.txt", with_reason=True)
        rare, _ = mw.read_list(ROOT / "tools/wordlist-rare.txt", with_reason=True)
        out = mw.reviewed_out(ROOT / "tools/reviewed-senses.txt")
        self.assertTrue(everyday and rare and out)
        self.assertLessEqual(set(everyday), SHIPPED)
        self.assertFalse(set(rare) & SHIPPED)
        self.assertFalse(set(out) & SHIPPED)
        # Their bases stay: only the forms go.
        self.assertLessEqual({"glove", "hooter", "shag", "golly"}, SHIPPED)


class ReviewedOut(unittest.TestCase):
    """Which lines of tools/reviewed-senses.txt take a word out of the list."""

    CASES = [
        ("gloving    out                 a rare verb form", {"gloving"}),
        ("gloving out a rare verb form", {"gloving"}),
        ("bananas    banana%1:13:00::    the fruit, not the plant", set()),
        ("shorts     itself              out of doors", set()),
        ('outage     own -   "a time when power is out"  out of service', set()),
        ('truther    own -   "a doubter"  out of step', set()),
        ("# fannies  out   a comment", set()),
        ("", set()),
    ]

    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "reviewed-senses.txt"
            for line, expected in self.CASES:
                with self.subTest(line=line):
                    path.write_text(line + "\n", encoding="ascii")
                    self.assertEqual(set(mw.reviewed_out(path)), expected)

    def test_audit_passes_the_shipped_list(self):
        blocked, keep = audit.read_blocklist(ROOT / "tools/wordlist-blocklist.txt")
        self.assertEqual(audit.list_breaches(sorted(SHIPPED), blocked, keep), [])


class AuditOfTheList(unittest.TestCase):
    """tools/audit-definitions.py's check of the word list, on lists made to break it."""

    BLOCKED = {"chink", "dyke", "retard", "spaz", "sissy", "crap"}
    KEEP = {"craps"}
    CASES = [
        ("chinked", "a form of the blocked chink"),
        ("chinking", "a form of the blocked chink"),
        ("dyking", "a form of the blocked dyke"),
        ("retarding", "a form of the blocked retard"),
        ("spazzes", "a form of the blocked spaz"),
        ("sissies", "a form of the blocked sissy"),
        ("crappiest", None),  # of crappy, which this list does not block
        ("craps", None),  # kept by name
        ("dyke", "in the blocklist"),
        ("q", "a letter"),
        ("z", "a letter"),
        ("ts", "a letter's plural"),
        ("a", None),
        ("i", None),
        ("us", None),
        ("as", None),
        ("chinaware", None),
    ]

    def test_cases(self):
        for word, expected in self.CASES:
            with self.subTest(word=word):
                found = audit.list_breaches([word], self.BLOCKED, self.KEEP)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1)
                    self.assertIn(expected, found[0])


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    sys.exit(0 if result.wasSuccessful() else 1)
