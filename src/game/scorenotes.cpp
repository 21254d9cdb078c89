// SPDX-License-Identifier: GPL-3.0-or-later
// The score column's notes, as plain text.
#include "scorenotes.h"

#include "record/share.h"

#include <QStringList>

namespace game {

namespace {

// "row 3", "rows 2 and 4", "rows 1, 2 and 4", counted from 1 as the player reads them.
QString rowList(const QList<int>& rows) {
    QStringList numbers;
    for (const int row : rows)
        numbers << QString::number(row + 1);
    if (numbers.size() == 1)
        return QStringLiteral("row ") + numbers.first();
    // takeLast() needs at least one number, so rows must not be empty; callers test that first.
    // For rows 0, 1 and 3 it takes "4" and leaves "1, 2", giving "rows 1, 2 and 4".
    const QString last = numbers.takeLast();
    return QStringLiteral("rows ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           last;
}

// "Row 3 has changed since", "Rows 2 and 4 have changed since".
QString changedSince(const QList<int>& rows) {
    QString list = rowList(rows);
    list[0] = list[0].toUpper();
    return list + (rows.size() == 1 ? QStringLiteral(" has changed since")
                                    : QStringLiteral(" have changed since"));
}

} // namespace

bool boxChanged(const std::optional<QString>& scored, const QString& box) {
    if (!scored)
        return !box.isEmpty();
    // Only the box is upper-cased, so scored must already be in capitals: "maple" still matches
    // MAPLE.
    return box.toUpper() != *scored;
}

QString rowScoreNote(const std::optional<QString>& scored, const QString& working,
                     const QStringList& glosses, const QString& box) {
    // Without a passing check the working and the glosses are ignored.
    if (!scored) {
        return boxChanged(scored, box)
                   ? QStringLiteral("Not scored yet: check your words to score it.")
                   : QString();
    }
    QStringList lines;
    if (!boxChanged(scored, box)) {
        // Here the box matches the scored answer, so an empty answer means the box is empty now as
        // well.
        lines << (scored->isEmpty()
                      ? QStringLiteral("Nothing scored: the box was empty at the last check.")
                      : working);
    } else {
        const QString what = scored->isEmpty() ? QStringLiteral("an empty box") : *scored;
        // An empty answer has no working, so this reads "Scored an empty box: 0."
        const QString how = working.isEmpty() ? QStringLiteral("0") : working;
        lines << QStringLiteral("Scored %1: %2.").arg(what, how)
              << QStringLiteral("The box has changed since: check again to score it.");
    }
    // The definitions come last, each on a line of its own, apart from what is said of the score.
    return (lines + glosses).join(u'\n');
}

QString staleRowScoreTold(const std::optional<QString>& scored, const QString& box) {
    // A word typed before any passing check counts as changed, but there is no score yet to call
    // stale, hence the separate test.
    if (!scored || !boxChanged(scored, box))
        return {};
    const QString what = scored->isEmpty() ? QStringLiteral("an empty box") : *scored;
    return QStringLiteral(", for %1; the box has changed since").arg(what);
}

QString staleFinalScoreTold(bool checked, const QList<int>& changedRows) {
    if (!checked || changedRows.isEmpty())
        return {};
    QString changed = changedSince(changedRows);
    // changedSince() starts with a capital for use as a sentence; here it follows a semicolon.
    changed[0] = changed[0].toLower();
    return QStringLiteral(", from the last check; ") + changed;
}

QString answerBoxName(int row, const QString& shownScore, const std::optional<QString>& scored,
                      const QString& box) {
    if (scored) {
        // The stale part is empty while the box still matches, so the name then ends with the
        // score. shownScore is used only in this branch.
        return QStringLiteral("Row %1 scored %2%3")
            .arg(row + 1)
            .arg(shownScore, staleRowScoreTold(scored, box));
    }
    const QString name = QStringLiteral("Row %1 word").arg(row + 1);
    return box.isEmpty() ? name : name + QStringLiteral(", not scored yet");
}

QString giveUpTold(std::optional<int> checked, const QList<int>& changedRows) {
    // Tests whether a check has passed, not its total: a passed check worth 0 still reads "Offers
    // 0, the last check's final score."
    QString told = checked
                       ? QStringLiteral("Offers %1, the last check's final score.").arg(*checked)
                       : QStringLiteral("Offers 0: no check has passed.");
    if (!changedRows.isEmpty())
        told += u' ' + changedSince(changedRows) + QStringLiteral(": check first.");
    return told;
}

QString lastCheckTold(std::optional<int> checked, int best, const QList<int>& changedRows) {
    if (!checked)
        return {};
    // With a best of 0 there is nothing to take a share of, so the total stands alone.
    QString told = best > 0 ? QStringLiteral("Last check: %1 of %2 possible, %3%.")
                                  .arg(*checked)
                                  .arg(best)
                                  .arg(record::sharePercent(*checked, best))
                            : QStringLiteral("Last check: %1.").arg(*checked);
    if (!changedRows.isEmpty())
        told += u' ' + changedSince(changedRows) + u'.';
    return told;
}

QString finalScoreNote(std::optional<int> checked, int best, const QList<int>& changedRows) {
    QStringList lines;
    if (!checked) {
        // Before a passing check, changed rows are those with a word typed in. With none, the note
        // stays empty.
        if (!changedRows.isEmpty())
            lines << QStringLiteral("No check has passed since the deal: a give-up now offers 0.");
        return lines.join(u'\n');
    }
    // The offer stays at the last check's total whatever the boxes hold now, so this line comes
    // before the comparison with the best.
    if (!changedRows.isEmpty()) {
        lines << QStringLiteral(
                     "A give-up now offers %1, from the last check: %2 %3 changed since.")
                     .arg(*checked)
                     .arg(rowList(changedRows),
                          changedRows.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    }
    // If best is 0 and no row has changed, neither line is added and the note is empty even after
    // a passed check.
    if (best > 0) {
        lines << QStringLiteral("%1 of %2 possible (%3%)")
                     .arg(*checked)
                     .arg(best)
                     .arg(record::sharePercent(*checked, best));
    }
    return lines.join(u'\n');
}

} // namespace game
