// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares a record for the responsiveness benchmark: `fill FOLDER N` makes record.sqlite in
// FOLDER hold N deals; `hold FOLDER immediate|exclusive` keeps it busy, as another program
// might, until standard input closes.
#include "platform/qt/recordfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <string>

namespace {

// Always 1, so that a caller can report and set the exit status in one return.
int fail(const QString& what) {
    std::fprintf(stderr, "record_maker: %s\n", qPrintable(what));
    return 1;
}

// Hands the connection to the caller, who closes it. A lock held elsewhere is waited out for up to
// five seconds before a statement fails as busy.
sqlite3* open(const QString& folder) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(folder + QStringLiteral("/record.sqlite")).constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// One deal written the game's way, then copied in SQL until there are count.
int fill(const QString& folder, qlonglong count) {
    record::RecordedDeal deal;
    deal.finished = QDateTime(QDate(2026, 12, 1), QTime(12, 0));
    deal.score = 150;
    deal.best = 300;
    deal.dealtWords = {QStringLiteral("EXAMPLE"), QStringLiteral("EXAMPLE"),
                       QStringLiteral("EXAMPLE"), QStringLiteral("EXAMPLE"),
                       QStringLiteral("EXAMPLE")};
    deal.bonusCodes = {QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"),
                       QStringLiteral("---"), QStringLiteral("---")};
    deal.answers = deal.dealtWords;
    QList<record::RecordedDeal> deals{deal};
    // Saving through RecordFile comes first because the SQL below needs the deal table and a row
    // to copy. An empty cause means it was saved.
    if (const auto saved = platform::RecordFile(folder).save(deals, QDeadlineTimer(5000));
        !saved.cause.isEmpty())
        return fail(QStringLiteral("cannot write a deal in %1: %2").arg(folder, saved.cause));
    sqlite3* db = open(folder);
    // One list serves both INSERT and SELECT, so the columns stay in step. The id is left out, as
    // copies must not repeat the first row's.
    const QByteArray columns =
        "finished, score, best, dealt1, dealt2, dealt3, dealt4, dealt5, bonus1, bonus2, bonus3, "
        "bonus4, bonus5, answer1, answer2, answer3, answer4, answer5, day, seven_letter_words";
    // The join pairs each row already in deal with each i. From one row and a count of 1000, i
    // runs from 1 to 999: 999 copies and the original. The sum holds only if the folder had no
    // deals before.
    const QByteArray sql = "BEGIN; INSERT INTO deal (" + columns + ") SELECT " + columns +
                           " FROM deal, (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                           "FROM n WHERE i < " +
                           QByteArray::number(count - 1) + ") SELECT i FROM n); COMMIT";
    const bool made = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read before the close, which frees the connection and its message.
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return made ? 0 : fail(why);
}

int hold(const QString& folder, const QString& how) {
    sqlite3* db = open(folder);
    const bool exclusive = how == QStringLiteral("exclusive");
    // IMMEDIATE takes the write lock at once but still lets others read; EXCLUSIVE is meant to
    // shut readers out too. The UPDATE leaves the score as it was, yet gives the open transaction
    // a write. Any word but "exclusive" means immediate.
    const QByteArray sql =
        QByteArray(exclusive ? "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                             : "BEGIN IMMEDIATE; ") +
        "UPDATE deal SET score = score WHERE id = 1";
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(db)));
    // Printed only once the lock is held, and flushed because a pipe would otherwise buffer it
    // while this process waits.
    std::puts("held");
    std::fflush(stdout);
    std::string line;
    // Lines are read and dropped; only the end of input ends the wait.
    while (std::getline(std::cin, line)) {
    }
    // Nothing was committed, so closing rolls the transaction back and frees the lock.
    sqlite3_close(db);
    return 0;
}

} // namespace
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Four counts the program's own name.
    if (args.size() == 4 && args[1] == QStringLiteral("fill"))
        return fill(args[2], args[3].toLongLong());
    if (args.size() == 4 && args[1] == QStringLiteral("hold"))
        return hold(args[2], args[3]);
    return fail(
        QStringLiteral("usage: record_maker fill FOLDER N | hold FOLDER immediate|exclusive"));
}
