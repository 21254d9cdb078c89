// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares a record for the responsiveness benchmark: `fill FOLDER N` makes record.sqlite in
// FOLDER hold N deals; `hold FOLDER immediate|exclusive` keeps it busy, as another program
// might, until standard input closes.
#include "platform/qt/sqliterecordstore.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int fail(const QString& what) {
    // Returns 1 so that a caller can report and leave in one statement; main passes the value on
    // as the exit status.
    std::fprintf(stderr, "record_maker: %s\n", qPrintable(what));
    return 1;
}

QSqlDatabase open(const QString& folder) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(folder + QStringLiteral("/record.sqlite"));
    // The outcome is not looked at here: on a database that did not open, the caller's first
    // statement fails, and both callers test that one.
    db.open();
    return db;
}

// One deal written the game's way, then copied in SQL until there are count: whatever the
// table's columns are.
int fill(const QString& folder, qlonglong count) {
    {
        // The store lives only in this block, so it is gone before open() makes another connection
        // to the same file.
        platform::SqliteRecordStore store(folder);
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
        if (!store.add(deal))
            return fail(QStringLiteral("cannot write a deal in ") + folder);
    }
    QSqlDatabase db = open(folder);
    QSqlQuery query(db);
    QStringList columns;
    if (!query.exec(QStringLiteral("PRAGMA table_xinfo(deal)")))
        return fail(query.lastError().text());
    while (query.next()) {
        const QString name = query.value(1).toString();
        // Field 6 is the hidden flag, nonzero for generated columns, which an INSERT may not name.
        // The id is left out so that the copies do not carry the original's.
        if (query.value(6).toInt() == 0 && name != QStringLiteral("id"))
            columns << name;
    }
    const QString list = columns.join(QStringLiteral(", "));
    // Pairs each row of deal with the numbers 1 to N - 1: with N = 1000 and one stored deal, 999
    // copies join the original. Deals already in the folder would be multiplied too, so the count
    // comes out as N only for a record that started empty.
    const bool made =
        query.exec(QStringLiteral("BEGIN")) &&
        query.exec(QStringLiteral("INSERT INTO deal (%1) SELECT %1 FROM deal, "
                                  "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                  "FROM n WHERE i < %2) SELECT i FROM n)")
                       .arg(list)
                       .arg(count - 1)) &&
        query.exec(QStringLiteral("COMMIT"));
    // The && chain stops at the first failure, so lastError() belongs to that statement.
    return made ? 0 : fail(query.lastError().text());
}

int hold(const QString& folder, const QString& how) {
    QSqlDatabase db = open(folder);
    QSqlQuery query(db);
    // The locking mode comes first because in WAL mode BEGIN EXCLUSIVE alone still lets others
    // read. Any word but exclusive gets the immediate lock, which keeps out other writers. The
    // UPDATE leaves the score as it was, and nothing commits it.
    const bool held =
        (how != QStringLiteral("exclusive") ||
         query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))) &&
        query.exec(how == QStringLiteral("exclusive") ? QStringLiteral("BEGIN EXCLUSIVE")
                                                      : QStringLiteral("BEGIN IMMEDIATE")) &&
        query.exec(QStringLiteral("UPDATE deal SET score = score WHERE id = 1"));
    if (!held)
        return fail(query.lastError().text());
    // Printed only once the lock is held, and flushed because a pipe would otherwise keep the line
    // back until exit.
    std::puts("held");
    std::fflush(stdout);
    std::string line;
    // Lines are read and dropped; db and query stay alive meanwhile, and the lock with them.
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("fill"))
        return fill(args[2], args[3].toLongLong());
    if (args.size() == 4 && args[1] == QStringLiteral("hold"))
        return hold(args[2], args[3]);
    return fail(
        QStringLiteral("usage: record_maker fill FOLDER N | hold FOLDER immediate|exclusive"));
}
