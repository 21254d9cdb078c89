// SPDX-License-Identifier: GPL-3.0-or-later
// What the score column says of itself when asked, worked out from how things stand at that
// moment: whether a row's box still holds the word its score is for, what a give-up would offer,
// and how the last check compares with the best the deal allows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace game {

// A row score's tooltip and description. scored is the answer the deal's last passing check
// scored in the row (none before such a check), working that score's working, glosses the lines
// defining the word scored, box what the box holds now. While the box holds that answer,
// upper-cased or not, the working (or that nothing was scored, for an empty box); once it holds
// another: "Scored MAPLE: M 3 + A 1 + P 3 + L 1 + E 1 = 9." and on a line of its own "The box
// has changed since: check again to score it."; the glosses under either. Before any passing
// check, a note only for a box with a word in it.
QString rowScoreNote(const std::optional<QString>& scored, const QString& working,
                     const QStringList& glosses, const QString& box);

// Whether a box no longer holds the answer its row score is for: the rows rowScoreNote() warns
// of. Before any passing check, a box with a word in it.
bool boxChanged(const std::optional<QString>& scored, const QString& box);

// What a screen reader says of a row's score wherever it says it, so that a score no longer for
// what the box holds is never heard as a fresh one: "" while the box holds what was scored (or
// nothing was ever scored); ", for MAPLE; the box has changed since" once it holds another.
QString staleRowScoreTold(const std::optional<QString>& scored, const QString& box);

// The same for the final score: "" unless a check has passed and rows changed since, then ",
// from the last check; rows 2 and 4 have changed since".
QString staleFinalScoreTold(bool checked, const QList<int>& changedRows);

// An answer box's name, its row and how its word stands, the score said as soon as can be, since
// a player tabs on within a second or two: "Row 1 scored 27" while the box holds what was scored;
// "Row 1 scored 27, for MAPLE; the box has changed since" once it holds another; "Row 1 word, not
// scored yet" for a word typed before any check passed; "Row 1 word" for an empty box before
// that. row counts from 0.
QString answerBoxName(int row, const QString& shownScore, const std::optional<QString>& scored,
                      const QString& box);

// What a give-up offers, as the button that gives up tells it: "Offers 86, the last check's final
// score." once a check has passed, "Offers 0: no check has passed." before; either way followed
// by the rows changed since, "Rows 2 and 4 have changed since: check first."
QString giveUpTold(std::optional<int> checked, const QList<int>& changedRows);

// The last check as the button that checks tells it: "Last check: 86 of 304 possible, 28%." and
// " Rows 2 and 4 have changed since." where they have; "" before any check passed.
QString lastCheckTold(std::optional<int> checked, int best, const QList<int>& changedRows);

// The final score's tooltip and description. checked is the total of the deal's last passing
// check (none before one), best the best final score the deal allows, changedRows the rows
// (from 0) whose boxes changed since. "A give-up now offers 193, from the last check: rows 2
// and 4 have changed since." when rows changed, then "193 of 412 possible (47%)".
QString finalScoreNote(std::optional<int> checked, int best, const QList<int>& changedRows);

} // namespace game
