# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays one deal of Quandril through the accessibility bus, as a screen reader would."""
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

TILE = re.compile(r"^([A-Z]), (\d+) points?$")
VALUES = {"E": 1, "X": 8, "A": 1, "M": 3, "P": 3, "L": 1}


# A pressed button clicks a moment later, and the game answers when it gets to it; a loaded
# machine may take long, so give it this many seconds before calling it a failure.
DEADLINE = 10.0


def wait_until(condition, failure):
    """Lets AT-SPI events reach their listeners until condition() holds; if it still does not
    after DEADLINE seconds, fails with failure() describing what was seen instead."""
    context = GLib.MainContext.default()
    end = time.monotonic() + DEADLINE
    while True:
        while context.pending():
            context.iteration(False)
        if condition():
            return
        if time.monotonic() > end:
            raise SystemExit(f"FAIL: after {DEADLINE:g} s, {failure()}")
        time.sleep(0.02)


def find_game(pid):
    """The game started as process pid, once its window is built in full."""
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.name == "Quandril" and app.get_process_id() == pid \
                    and app.childCount > 0:
                window = app.getChildAtIndex(0)
                # Built in full: its last control, the status bar, is there.
                if window is not None and window.childCount > 0 and \
                        window.getChildAtIndex(window.childCount - 1).getRole() == \
                        pyatspi.ROLE_STATUS_BAR:
                    return app
        time.sleep(0.2)
    seen = [f"{a.name!r} (process {a.get_process_id()})" for a in desktop if a is not None]
    raise SystemExit(f"FAIL: the game (process {pid}) never appeared on the accessibility bus, "
                     f"which holds {', '.join(seen) or 'no application'}")


def walk(node):
    yield node
    try:
        children = [child for child in node if child is not None]
    except GLib.GError:
        # Gone since it was found, as a window that has just closed.
        return
    for child in children:
        yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def named(app, role, pattern):
    found = []
    for node in walk(app):
        try:
            if node.getRole() == role and re.search(pattern, node.name or ""):
                found.append(node)
        except GLib.GError:
            pass  # gone since it was found
    return found


def one(app, role, pattern):
    found = named(app, role, pattern)
    if len(found) != 1:
        raise SystemExit(f"FAIL: expected one {role} matching {pattern!r}, found {len(found)}")
    return found[0]


def check(condition, message):
    if not condition:
        raise SystemExit("FAIL: " + message)


def press(app, caption):
    one(app, pyatspi.ROLE_PUSH_BUTTON, "^" + re.escape(caption) + "$").queryAction().doAction(0)


def print_tree(node, depth=0):
    if depth > 0 and not showing(node) and node.getRole() != pyatspi.ROLE_APPLICATION:
        return
    extra = f"  [{node.description}]" if node.description else ""
    print("  " * depth + f"{node.getRoleName()}: {node.name!r}{extra}")
    for child in node:
        if child is not None:
            print_tree(child, depth + 1)


def main():
    app = find_game(int(os.environ["QUANDRIL_GAME_PID"]))
    # First, a control the player sees, by its name: else every check below would look at nothing.
    buttons = [n for n in named(app, pyatspi.ROLE_PUSH_BUTTON, "^Check my words$") if showing(n)]
    check(len(buttons) == 1,
          f"the game's button 'Check my words' is not on the bus ({len(buttons)} showing)")
    print_tree(app)
    # Screen readers look for a window's title and status bar in a frame.
    window = app.getChildAtIndex(0)
    check(window.getRole() == pyatspi.ROLE_FRAME and window.name == "Quandril",
          f"the window reads as {window.getRoleName()} {window.name!r}, not frame 'Quandril'")

    # The tiles: 35 spoken names in row order, each row the letters of EXAMPLE with their values.
    tiles = [n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_LABEL and showing(n)
             and TILE.match(n.name or "")]
    check(len(tiles) == 35, f"35 tiles expected, found {len(tiles)}")
    rows = ["".join(TILE.match(t).group(1) for t in tiles[r * 7:r * 7 + 7]) for r in range(5)]
    for row in rows:
        check(sorted(row) == sorted("EXAMPLE"), f"row {row} is not a shuffle of EXAMPLE")
    for name in tiles:
        letter, value = TILE.match(name).groups()
        check(VALUES[letter] == int(value), f"tile {name!r} has the wrong value")
    # Tile backgrounds and the repeated corner values are not read out.
    bare_values = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_LABEL and showing(n)
                   and re.fullmatch(r"\d+", n.name or "") and not n.name.startswith("Row")]
    check(not bare_values, f"{len(bare_values)} bare numbers are still read out")

    # Each box is named by its row, the bonus and the row's letters after.
    boxes = named(app, pyatspi.ROLE_TEXT, r"^Row \d word$")
    check(len(boxes) == 5, f"5 answer boxes expected, found {len(boxes)}")
    check(re.fullmatch(r"[A-Z][a-z ]+\. Letters: " + ", ".join(rows[0]), boxes[0].description),
          f"row 1 box describes {boxes[0].description!r}")

    # Orca ignores a label whose name changes; what it speaks is a notification as it is shown,
    # its text a label inside it, which Orca keeps in its message history.
    announcements = []

    def on_shown(event):
        if event.detail1 and event.source is not None \
                and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            texts = [c.name for c in event.source if c is not None and c.name]
            check(len(texts) == 1, f"the notification holds {texts!r}, not one text")
            announcements.append(texts[0])

    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")

    # A word that cannot be formed: the status bar says so, and the message is announced.
    status = one(app, pyatspi.ROLE_STATUS_BAR, "").getChildAtIndex(0)
    boxes[0].queryEditableText().setTextContents("meets")
    press(app, "Check my words")
    expected = f"'MEETS' cannot be formed from '{rows[0]}'"
    wait_until(lambda: status.name == expected, lambda: f"status bar reads {status.name!r}")
    # The reason first, then the word spelled, never read as a made-up word, and the letter the
    # row lacks.
    spoken = "Cannot be formed, row 1: M, E, E, T, S. No T in this row."
    wait_until(lambda: spoken in announcements,
               lambda: f"the message was not announced: {announcements!r}")

    # Valid words: the row scores and the final score are read back.
    boxes[0].queryEditableText().setTextContents("maple")
    boxes[1].queryEditableText().setTextContents("example")
    total = one(app, pyatspi.ROLE_LABEL, r"^Final Score: ")
    unscored = total.name
    press(app, "Check my words")
    # The final score is written last, after the status bar is cleared and each row scored.
    wait_until(lambda: total.name != unscored, lambda: f"final score still reads {unscored!r}")
    check(status.name == "", f"status bar still reads {status.name!r}")
    check(boxes[0].queryText().getText(0, -1) == "MAPLE", "the answer was not upper-cased")
    # Each a list: the score, then its working and definitions, line by line in a review.
    scores = named(app, pyatspi.ROLE_LIST, r"^Row \d score: \d+$")
    check(len(scores) == 5, f"5 row scores expected, found {len(scores)}")
    row1 = int(scores[0].name.rsplit(" ", 1)[1])
    row2 = int(scores[1].name.rsplit(" ", 1)[1])
    check(row1 in (9, 12, 11, 18, 27, 13, 15, 10), f"row 1 scored {row1}")
    check(row2 >= 68, f"row 2 scored {row2}")
    check(total.name == f"Final Score: {row1 + row2}", f"final score reads {total.name!r}")
    summary = f"Final Score: {row1 + row2}. Row scores: {row1}, {row2}, 0, 0, 0."
    wait_until(lambda: summary in announcements,
               lambda: f"the scores were not announced: {announcements!r}")
    print(f"announcements: {announcements!r}")
    print(f"scores: {[s.name for s in scores]}, {total.name}")

    # The hall of fame reads as a table of places.
    press(app, "Hi Scores")
    tables = []

    def table_shown():
        tables[:] = named(app, pyatspi.ROLE_TABLE, "^Hall of fame$")
        return len(tables) == 1 and tables[0].queryTable().nRows == 10

    wait_until(table_shown, lambda: f"found {len(tables)} hall-of-fame tables, not one of 10 rows")
    table = tables[0].queryTable()
    check(table.nRows == 10 and table.nColumns == 3, f"table is {table.nRows}x{table.nColumns}")
    check(table.getColumnDescription(1) == "Name", "second column is not Name")
    first = [table.getAccessibleAt(0, c).name for c in range(3)]
    check(first == ["1.", "Guest", "30"], f"first place reads {first!r}")
    check(table.getAccessibleAt(9, 0).name == "10.", "tenth place missing")
    press(app, "OK")
    wait_until(lambda: not named(app, pyatspi.ROLE_TABLE, "^Hall of fame$"),
               lambda: "the hall of fame did not close")

    # A new game empties the boxes from the button: none tells of its text or caret as the game
    # changes it, since a screen reader takes what changes in a box for the box come into focus;
    # the first box, focused anew, does once the player types in it.
    changes = []

    def on_changed(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_TEXT:
            changes.append((event.type, event.source.name))

    for kind in ("object:text-changed", "object:text-caret-moved", "object:text-selection-changed"):
        pyatspi.Registry.registerEventListener(on_changed, kind)
    check(any(box.queryText().characterCount for box in boxes), "no box holds a word to clear")
    press(app, "New Game")
    wait_until(lambda: all(box.queryText().characterCount == 0 for box in boxes) and
               boxes[0].getState().contains(pyatspi.STATE_FOCUSED),
               lambda: "the boxes were not emptied, with the focus in the first")
    time.sleep(0.5)
    wait_until(lambda: True, lambda: "")
    check(not changes, f"boxes the game emptied told of it: {changes!r}")
    boxes[0].queryEditableText().insertText(0, "map", 3)
    wait_until(lambda: any(kind.startswith("object:text-changed") and name.startswith("Row 1 word")
                           for kind, name in changes),
               lambda: f"the focused box told nothing of its new text: {changes!r}")
    print("accessibility: tiles, answer boxes, check, status, scores and hall of fame all read")
    return 0


if __name__ == "__main__":
    sys.exit(main())
