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
    const QString last = numbers.takeLast();
    return QStringLiteral("rows ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           last;
}

} // namespace

bool boxChanged(const std::optional<QString>& scored, const QString& box) {
    if (!scored)
        return !box.isEmpty();
    return box.toUpper() != *scored;
}

QString rowScoreNote(const std::optional<QString>& scored, const QString& working,
                     const QStringList& glosses, const QString& box) {
    if (!scored) {
        return boxChanged(scored, box)
                   ? QStringLiteral("Not scored yet: check your words to score it.")
                   : QString();
    }
    QStringList lines;
    if (!boxChanged(scored, box)) {
        lines << (scored->isEmpty()
                      ? QStringLiteral("Nothing scored: the box was empty at the last check.")
                      : working);
    } else {
        const QString what = scored->isEmpty() ? QStringLiteral("an empty box") : *scored;
        const QString how = working.isEmpty() ? QStringLiteral("0") : working;
        lines << QStringLiteral("Scored %1: %2.").arg(what, how)
              << QStringLiteral("The box has changed since: check again to score it.");
    }
    // The definitions come last, each on a line of its own, apart from what is said of the score.
    return (lines + glosses).join(u'\n');
}

QString finalScoreNote(std::optional<int> checked, int best, const QList<int>& changedRows) {
    QStringList lines;
    if (!checked) {
        if (!changedRows.isEmpty())
            lines << QStringLiteral("No check has passed since the deal: a give-up now offers 0.");
        return lines.join(u'\n');
    }
    if (!changedRows.isEmpty()) {
        lines << QStringLiteral(
                     "A give-up now offers %1, from the last check: %2 %3 changed since.")
                     .arg(*checked)
                     .arg(rowList(changedRows),
                          changedRows.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    }
    if (best > 0) {
        lines << QStringLiteral("%1 of %2 possible (%3%)")
                     .arg(*checked)
                     .arg(best)
                     .arg(record::sharePercent(*checked, best));
    }
    return lines.join(u'\n');
}

} // namespace game
