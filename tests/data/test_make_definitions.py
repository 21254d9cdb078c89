#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The definition generator's own choices, against the installed WordNet.

Runs tools/make-definitions.py's real logic on words whose right definition is known, and checks
the part of speech, base and gloss it picks. Exits 77 (skipped) when WordNet is not installed.
Usage: tests/data/test_make_definitions.py [WORDNET_DIR]
"""

import contextlib
import io
import runpy
import sys
import tempfile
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
_wordnet = []


def shared_wordnet():
    """WordNet as the generator reads it, read once for all the tests."""
    if not _wordnet:
        _wordnet.append(md.WordNet(WORDNET))
    return _wordnet[0]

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
    # A reading the form cannot have.
    ("mares", "noun", "mare", "female equine animal",
     "-es is an ending only after s, x, z, ch, sh or o: mares is no form of the verb mar"),
    ("runes", "noun", "rune",
     "any character from an ancient Germanic alphabet used in Scandinavia from the 3rd century "
     "to the Middle Ages", "nor runes of the verb run"),
    ("broker", "noun", None,
     "a businessman who buys or sells for another in exchange for a commission",
     "-er on a noun WordNet lists: broke, lacking funds, takes no degrees"),
    ("fiver", "noun", None, "a United States bill worth 5 dollars",
     "five's 103 tags do not make fiver a comparative"),
    # A form WordNet lists in its own right.
    ("jitters", "noun", None, "extreme nervousness",
     "untagged on both sides: the plural's own entry comes first"),
    ("details", "noun", "detail", "an isolated fact that is considered separately from the whole",
     "the own entry's 2 tags ('true confidential information') lose to detail's 26"),
    ("stamina", "noun", None, "enduring strength and energy",
     "an irregular plural's own entry wins: stamen's tag is a botanist's"),
    # A comparative takes a sense with degrees.
    ("crosser", "adj", "cross", "annoyed and irritable",
     "'extending or lying across' (4 tags) has no derived noun of quality"),
    ("evenest", "adj", "even", "equal in degree or extent or amount",
     "'divisible by two' (4 tags) takes no degrees"),
    ("baldest", "adj", "bald", "lacking hair on all or most of the scalp",
     "baldness; 'with no effort to conceal' has no noun"),
    # A gloss that would explain nothing on its own.
    ("hot", "adj", None,
     "used of physical heat; having a high or higher than desirable temperature or giving off "
     "heat or feeling or causing a sensation of heat or burning",
     "a usage note takes the next part of the gloss"),
    ("acetone", "noun", None,
     "the simplest ketone; a highly inflammable liquid widely used as an organic solvent and as "
     "material for making plastics", "a short noun phrase takes the next part"),
    ("symphony", "noun", None, "a large orchestra",
     "the joined part 'can perform symphonies' names the word, so the short part stands alone"),
    ("bearing", "verb", "bear", 'have, as in "bear a resemblance"',
     "a one-word gloss takes the first example that uses the word"),
    ("anoraks", "noun", "anorak", 'a kind of heavy jacket ("windcheater" is a British term)',
     "WordNet's `windcheater' quotes made plain"),
    # An adverb in -ly through its adjective.
    ("sulkily", "adj", "sulky", "sullen or moody",
     "the adverb's 'in a sulky manner' names its adjective, which explains it instead"),
    ("adeptly", "adj", "adept", "having or showing knowledge and skill and aptitude",
     "WordNet lacks the adverb; its spelling leads to the adjective"),
    # Forms morphy does not undo.
    ("partied", "verb", "party", "have or participate in a party",
     "y made i before -ed"),
    ("blogged", "verb", "blog", "read, write, or edit a shared on-line journal",
     "a doubled last consonant"),
    # Everyday before obscure, and nothing that demeans.
    ("bananas", "noun", "banana", "elongated crescent-shaped yellow fruit with soft sweet flesh",
     "a tie between the fruit and its plant falls to the fruit"),
    ("mansion", "noun", None, "a large and imposing house",
     "a tie passes over a field's term, '(astrology) one of 12 equal areas'"),
    ("savages", "noun", "savage", "a cruelly rapacious person",
     "'a member of an uncivilized people' demeans and is never shown"),
]

# Reviewed choices in tools/reviewed-senses.txt, one of each kind of doubt the rules leave:
# word, part of speech, base, definition, why.
REVIEWED = [
    ("lied", "verb", "lie", "tell an untruth",
     "homograph: the past of lie, be located, is lay; the rules chose it by 88 tags"),
    ("ringed", "verb", "ring", "extend on all sides of simultaneously",
     "homograph: a bell rang"),
    ("wrought", "verb", "work", "shape, form, or improve a material",
     "an irregular form for one sense of its verb"),
    ("pants", "noun", "pant",
     "(usually in the plural) a garment extending from the waist to the knee or ankle, covering "
     "each leg separately", "a plural listed in its own right with a by-sense"),
    ("shorts", "noun", None, "trousers that end at or above the knee",
     "the own entry, not a baseball position"),
    ("glasses", "noun", None,
     "optical instrument consisting of a frame that holds a pair of lenses for correcting "
     "defective vision", "the own entry's 4 tags lose to the brittle solid's 22"),
    ("cubicle", "noun", None, "small area set off by walls for special use",
     "a tie the rules gave to a monk's cell"),
    ("tardily", "adj", "tardy", "after the expected or usual time",
     "an adverb explained by its adjective over its own weak glosses"),
    ("emptied", "verb", "empty", "make void or empty of contents",
     "a one-word gloss passed over"),
    ("hanged", "verb", "hang", "kill by hanging",
     "circular, but the only sense hanged has"),
    ("bitcoin", "own", None, "a digital currency made and exchanged online without a central bank",
     "our own: WordNet lacks the word"),
    ("texting", "own", "text", "send a short written message from one mobile phone to another",
     "our own, with its base: WordNet has only the noun text"),
    ("runt", "own", None, "the smallest and weakest animal of a litter",
     "our own: WordNet's only gloss disparages small people"),
    ("clammed", "own", "clam", 'become silent and refuse to talk, as in "clam up"',
     "our own, naming its base only in the example"),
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
        cls.wordnet = shared_wordnet()
        cls.chooser = md.Chooser(cls.wordnet,
                                 md.OffensiveList(ROOT / "tools/offensive-senses.txt", cls.wordnet))

    def test_choices(self):
        for word, pos, base, definition, why in CHOICES:
            with self.subTest(word=word, why=why):
                choice = self.chooser.choose(word)
                self.assertIsNotNone(choice)
                self.assertEqual((choice.pos, choice.base, choice.definition),
                                 (pos, base, definition))

    def test_no_comparative(self):
        # An -er word whose adjective takes no degrees is a comparative only if the list has
        # the superlative too: WOUNDER is no degree of wound, "put in a coil".
        for words, defined in (({"wounder"}, False), ({"wounder", "woundest"}, True)):
            with self.subTest(words=sorted(words)):
                chooser = md.Chooser(self.wordnet, self.chooser.offensive_list, None, words)
                self.assertEqual(chooser.choose("wounder") is not None, defined)

    def test_readings(self):
        for word, expected in READINGS:
            with self.subTest(word=word):
                self.assertEqual({(a.lemma, a.pos) for a in self.wordnet.analyses(word)},
                                 expected)

    def test_no_reading_no_definition(self):
        # No rule reaches a base; not in WordNet; only an obscene sense, or only a demeaning
        # one: neither is ever shown.
        for word in ("phonied", "whether", "bitcoin", "peters", "moronic"):
            with self.subTest(word=word):
                self.assertIsNone(self.chooser.choose(word))


# The longest definition a line may hold, 150 characters.
LONGEST = "in large amounts" + ", more than enough" * 7 + " for all"


class Reviewed(unittest.TestCase):
    """tools/reviewed-senses.txt: the shipped choices, and how a bad entry fails."""

    @classmethod
    def setUpClass(cls):
        cls.wordnet = shared_wordnet()
        cls.offensive = md.OffensiveList(ROOT / "tools/offensive-senses.txt", cls.wordnet)
        cls.chooser = md.Chooser(cls.wordnet, cls.offensive,
                                 md.ReviewedSenses(ROOT / "tools/reviewed-senses.txt"))

    def test_choices(self):
        for word, pos, base, definition, why in REVIEWED:
            with self.subTest(word=word, why=why):
                choice = self.chooser.choose(word)
                self.assertIsNotNone(choice)
                self.assertEqual((choice.pos, choice.base, choice.definition),
                                 (pos, base, definition))
                self.assertTrue(choice.reviewed)

    def test_none(self):
        self.assertIsNone(self.chooser.choose("moronic"))

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def chooser_with(self, text):
        path = Path(self.tmp.name) / "reviewed-senses.txt"
        path.write_text(text, encoding="ascii")
        return md.Chooser(self.wordnet, self.offensive, md.ReviewedSenses(path))

    def test_bad_entries(self):
        cases = [
            ("a sense of another word", "lied mare%1:05:00:: a mare is no lie\n", "lied"),
            ("a sense key no sense has", "lied lie%2:99:00:: no such sense\n", "lied"),
            ("no own entry to take", "partied itself only the verb party has one\n",
             "partied"),
        ]
        for name, text, word in cases:
            with self.subTest(name):
                chooser = self.chooser_with(text)
                with self.assertRaises(md.DataError):
                    chooser.choose(word)
        for name, text in [("no reason", "lied lie%2:32:00::\n"),
                           ("twice", "lied itself why\nlied itself why\n"),
                           ("no key", "lied lie-2-32 why\n")]:
            with self.subTest(name):
                with self.assertRaises(md.DataError):
                    self.chooser_with(text)

    # Own definitions the file's rules do not allow, each a line of the file.
    BAD_OWN = [
        ("a tab", 'bitcoin own - "a digital\tcurrency" why'),
        ("a control character", 'bitcoin own - "a digital\x7fcurrency" why'),
        ("over 150 characters", 'bitcoin own - "a digital currency' + " mined" * 22 + 's" why'),
        ("empty", 'bitcoin own - "" why'),
        ("a run of blanks", 'bitcoin own - "a digital  currency" why'),
        ("a blank at the end", 'bitcoin own - "a digital currency " why'),
        ("no closing quote", 'bitcoin own - "a digital currency why'),
        ("no why", 'bitcoin own - "a digital currency"'),
        ("a quote in the why", 'bitcoin own - "a digital currency" not "coin"'),
        ("a base that is no word", 'texting own Text "send a message by phone" why'),
        ("no base", 'texting own "send a message by phone" why'),
    ]
    # An own definition that explains the word by itself or by its base, or that names a base
    # it cannot have: word, base, definition.
    CIRCULAR_OWN = [
        ("the word itself", "bitcoin", "-", "a bitcoin of the internet"),
        ("its base", "texting", "text", "send a text"),
        ("a form of its base", "texting", "text", "send texts from a phone"),
        ("itself as its base", "texting", "texting", "send a message from a phone"),
    ]

    def test_bad_own(self):
        for name, line in self.BAD_OWN:
            with self.subTest(name):
                with self.assertRaises(md.DataError):
                    self.chooser_with(line + "\n")
        for name, word, base, definition in self.CIRCULAR_OWN:
            with self.subTest(name):
                chooser = self.chooser_with(f'{word} own {base} "{definition}" why\n')
                with self.assertRaises(md.DataError):
                    chooser.choose(word)

    def test_own(self):
        # Shown exactly as recorded, with its base or without; an example after ", as in "
        # may name the word.
        text = ('texting    own text    "send a short message by phone"  WordNet lacks it\n'
                'clammed    own clam    "become silent, as in "clam up""  clam up\n'
                'bitcoin    own -       "a digital currency"  WordNet lacks it\n'
                f'aplenty    own -       "{LONGEST}"  150 characters, the most a line holds\n')
        chooser = self.chooser_with(text)
        for word, base, definition in [("texting", "text", "send a short message by phone"),
                                       ("clammed", "clam", 'become silent, as in "clam up"'),
                                       ("bitcoin", None, "a digital currency"),
                                       ("aplenty", None, LONGEST)]:
            with self.subTest(word=word):
                choice = chooser.choose(word)
                self.assertEqual((choice.pos, choice.base, choice.definition),
                                 ("own", base, definition))

    def test_own_base_in_list(self):
        path = Path(self.tmp.name) / "own.txt"
        path.write_text('texting own text "send a short message by phone" why\n',
                        encoding="ascii")
        for words, fails in (({"text", "texting"}, False), ({"texting"}, True)):
            with self.subTest(words=sorted(words)):
                chooser = md.Chooser(self.wordnet, self.offensive, md.ReviewedSenses(path),
                                     words)
                if fails:
                    with self.assertRaises(md.DataError):
                        chooser.choose("texting")
                else:
                    self.assertEqual(chooser.choose("texting").base, "text")

    def test_reviewed_words_in_list(self):
        # Every reviewed word is a word of the list, but for those reviewed out.
        cases = [
            ("own, in the list", 'bitcoin own - "a digital currency" why\n', False),
            ("own, not in the list", 'selfies own - "photographs of oneself" why\n', True),
            ("a sense, not in the list", "leid itself why\n", True),
            ("out, not in the list", "gloving out a rare verb\n", False),
            ("out, still in the list", "bitcoin out a new word\n", True),
        ]
        for name, text, fails in cases:
            with self.subTest(name):
                path = Path(self.tmp.name) / "reviewed.txt"
                path.write_text(text, encoding="ascii")
                reviewed = md.ReviewedSenses(path).choices
                if fails:
                    with self.assertRaises(md.DataError):
                        md.check_reviewed_words(reviewed, {"bitcoin", "lied"})
                else:
                    md.check_reviewed_words(reviewed, {"bitcoin", "lied"})

    def test_proposal(self):
        # A sense no rule reaches may still be chosen: kneeing, the noun knee's verb form.
        chooser = self.chooser_with("kneeing knee%1:08:00:: the joint the kick is made with\n")
        choice = chooser.choose("kneeing")
        self.assertEqual((choice.base, choice.pos), ("knee", "noun"))


class Candidates(unittest.TestCase):
    """Which seven-letter words the candidate file lists for review, and why."""

    # word, a kind it must be listed under
    CASES = [
        ("cubicle", "tie"),
        ("annexes", "es-rule"),
        ("cleaner", "er-est-rule"),
        ("glasses", "listed-form"),
        ("stamina", "listed-form"),
        ("leftest", "ungradable"),
        ("acetone", "joined"),
        ("bearing", "one-word"),
        ("amiably", "manner"),
        ("adeptly", "adverb"),
        ("lied", "homograph"),
        ("corning", "noun-verb"),
        ("bitcoin", "none"),
    ]

    @classmethod
    def setUpClass(cls):
        wordnet = shared_wordnet()
        cls.chooser = md.Chooser(
            wordnet, md.OffensiveList(ROOT / "tools/offensive-senses.txt", wordnet))

    def test_kinds(self):
        for word, kind in self.CASES:
            with self.subTest(word=word):
                kinds = md.candidate_kinds(self.chooser, word, self.chooser.choose(word))
                self.assertIn(kind, kinds)

    def test_settled_words_are_no_candidates(self):
        # Tagged and unambiguous: nothing to review.
        for word in ("awarded", "stating", "extend"):
            with self.subTest(word=word):
                self.assertEqual(md.candidate_kinds(self.chooser, word,
                                                    self.chooser.choose(word)), [])

    def test_rows(self):
        text, counts = md.candidate_rows(self.chooser, ["cubicle", "bitcoin", "awarded"])
        rows = [line.split("\t") for line in text.splitlines() if not line.startswith("#")]
        self.assertEqual(rows[0][0], "word")
        cubicle = [r for r in rows if r[0] == "cubicle"]
        self.assertEqual([r[2] for r in cubicle], ["chosen", "other", "other"])
        self.assertIn("cubicle%1:06:00::", [r[3] for r in cubicle])
        self.assertEqual([r[2] for r in rows if r[0] == "bitcoin"], ["none"])
        self.assertFalse([r for r in rows if r[0] == "awarded"])
        self.assertEqual((counts["tie"], counts["none"]), (1, 1))

    def test_every_word(self):
        words = ["cubicle", "bitcoin", "awarded", "compete", "annoyed", "concoct", "matured",
                 "juggler", "firmest", "extends"]
        text, counts = md.candidate_rows(self.chooser, words, every=True)
        rows = [line.split("\t") for line in text.splitlines() if not line.startswith("#")]
        self.assertEqual(rows[0][0], "word")
        kinds = {r[0]: r[1].split(",") for r in rows[1:]}
        self.assertEqual(list(kinds), words)
        self.assertEqual(kinds["cubicle"], ["tie"])
        self.assertEqual(kinds["bitcoin"], ["none"])
        self.assertEqual(kinds["awarded"], ["settled"])
        for word in ("compete", "annoyed", "concoct", "matured", "juggler"):
            with self.subTest(word=word):
                self.assertIn("circular", kinds[word])
        self.assertIn("comparative", kinds["firmest"])
        self.assertNotIn("comparative", kinds["awarded"])
        for word in words:
            with self.subTest(word=word):
                first = [r[2] for r in rows if r[0] == word][0]
                self.assertEqual(first, "none" if word == "bitcoin" else "chosen")
        self.assertEqual(counts["settled"], sum(1 for k in kinds.values() if "settled" in k))
        # The file of the doubtful words alone lists no settled word and no mark.
        alone, _ = md.candidate_rows(self.chooser, words)
        self.assertNotIn("settled", alone)
        self.assertFalse([line for line in alone.splitlines() if line.startswith("awarded\t")])


class AuditOfOwnDefinitions(unittest.TestCase):
    """tools/audit-definitions.py holds the shipped file to our own definitions as recorded."""

    # word, its line in a tampered copy of the shipped file (None: no line)
    TAMPERED = [
        ("bitcoin", "bitcoin\ta digital coin"),  # another definition
        ("texting", "texting\tsend a short written message from one mobile phone to another"),
        ("babysit", None),  # babysat points to it
        ("babysat", "babysat\tbabysits\tlook after a child while the parents are out"),
    ]
    # Our own definition recorded and shown as it stands, but naming the word it defines.
    CIRCULAR = ("barista", "a barista in a cafe")

    def test_tampered(self):
        audit = types.SimpleNamespace(**runpy.run_path(str(ROOT / "tools/audit-definitions.py"),
                                                       run_name="audit_definitions"))
        lines = (ROOT / "data/definitions.dat").read_text(encoding="ascii").split("\n")
        for word, line in self.TAMPERED:
            at = next(i for i, old in enumerate(lines) if old.startswith(word + "\t"))
            if line is None:
                del lines[at]
            else:
                lines[at] = line
        named, definition = self.CIRCULAR
        lines = [f"{named}\t{definition}" if old.startswith(named + "\t") else old
                 for old in lines]
        reviewed = [f'{named} own - "{definition}"  why' if old.startswith(named + " ") else old
                    for old in (ROOT / "tools/reviewed-senses.txt").read_text(
                        encoding="ascii").splitlines()]
        with tempfile.TemporaryDirectory() as folder:
            files = [Path(folder) / name for name in ("definitions.dat", "reviewed-senses.txt")]
            files[0].write_text("\n".join(lines), encoding="ascii")
            files[1].write_text("\n".join(reviewed) + "\n", encoding="ascii")
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                status = audit.main(["--wordnet", str(WORDNET), str(files[0]),
                                     str(ROOT / "data/words.dat"),
                                     str(ROOT / "tools/offensive-senses.txt"),
                                     str(ROOT / "tools/wordlist-blocklist.txt"), str(files[1])])
        self.assertEqual(status, 1)
        for word, _ in self.TAMPERED:
            with self.subTest(word=word):
                self.assertIn(f"BREACH: {word}: the line is not our own definition as recorded",
                              printed.getvalue())
        self.assertIn(f"BREACH: {named}: our own definition {definition!r} uses the word",
                      printed.getvalue())
        self.assertNotIn(f"BREACH: {named}: the line", printed.getvalue())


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
