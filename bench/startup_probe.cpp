// SPDX-License-Identifier: GPL-3.0-or-later
// The game's start-up and nothing more: the game started as main() starts it, up to the first
// dealt board painted; then it reports and exits instead of waiting for the player. With
// QUANDRIL_BENCH_BOARD set, it writes there what the deal shows, for replica_window to show the
// same board.
#include "buildconfig.h"
#include "game/form1.h"
#include "game/lettervalues.h"
#include "game/rungame.h"
#include "idle_report.h"

#include <QFile>
#include <QLabel>

#include <cstdio>

namespace {

// A probe that timed a start-up without a board, or without its icon, would flatter it.
bool startedInFull(const game::Form1& form) {
    if (form.quandrilWords()[game::kRows - 1].size() != game::kColumns) {
        std::fputs("startup_probe: no board was dealt\n", stderr);
        return false;
    }
    if (!QFile::exists(QStringLiteral(":/icons/%1.png").arg(buildconfig::kIconSizes[0]))) {
        std::fputs("startup_probe: the icon is not in the resources\n", stderr);
        return false;
    }
    return true;
}

// The letters, their values, the bonus lines and the status message, one line each but the
// bonuses, which take a line a row. Cheap enough to leave the counted start-up as it is.
bool writeBoard(const game::Form1& form, const QString& path) {
    QString letters;
    QStringList values;
    for (const QString& row : form.quandrilWords()) {
        letters += row;
        for (const QChar letter : row)
            values << QString::number(game::letterValue(form.tileScores(), letter));
    }
    QStringList lines{letters, values.join(u' ')};
    for (int r = 0; r < game::kRows; ++r) {
        const auto* bonus = form.findChild<QLabel*>(QStringLiteral("lblInfo(%1)").arg(r),
                                                    Qt::FindDirectChildrenOnly);
        lines << (bonus ? bonus->text() : QString());
    }
    lines << form.statusText();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(lines.join(u'\n').toUtf8() + '\n') >= 0 &&
           file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    return game::runGame(argc, argv, [](game::Form1& form) {
        if (!startedInFull(form))
            return false;
        if (const QString board = qEnvironmentVariable("QUANDRIL_BENCH_BOARD");
            !board.isEmpty() && !writeBoard(form, board)) {
            std::fputs("startup_probe: cannot write the board\n", stderr);
            return false;
        }
        // The dealt board is painted in the event loop, as in the game.
        bench::reportWhenIdle(form);
        return true;
    });
}
