// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the record, judging it ours, and writing and reading its deals.
#include "recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <sys/statvfs.h>

namespace platform {

namespace {

const QString kFileName = QStringLiteral("record.sqlite");
// Every column the game writes, in the table's order: a table without one of them is not ours.
const QStringList kColumns =
    QStringLiteral("finished score best dealt1 dealt2 dealt3 dealt4 dealt5 bonus1 bonus2 bonus3 "
                   "bonus4 bonus5 answer1 answer2 answer3 answer4 answer5 day seven_letter_words")
        .split(u' ');
// How each deal ended, kept since version 3: a table without it is brought up to date as it is
// first written, every deal in it played, as every deal then was.
const QByteArray kEnding = "ending TEXT NOT NULL DEFAULT 'played'";
const QByteArray kVersionNow = "PRAGMA user_version = " + QByteArray::number(RecordFile::kVersion);
const QByteArray kTable = "CREATE TABLE deal (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, "
                          "score INTEGER NOT NULL, best INTEGER NOT NULL, " +
                          kColumns.mid(3, 15).join(QStringLiteral(" TEXT NOT NULL, ")).toUtf8() +
                          " TEXT NOT NULL, day INTEGER, seven_letter_words INTEGER NOT NULL "
                          "DEFAULT 0, " +
                          kEnding + "); " + kVersionNow;

// One connection, closed however the call ends, waiting for other programs until a deadline.
class Database {
public:
    Database(const QString& name, int flags, QDeadlineTimer& deadline) {
        code_ = sqlite3_open_v2(name.toUtf8().constData(), &db_, flags, nullptr);
        sqlite3_busy_handler(db_, &wait, &deadline);
    }
    ~Database() { close(); }
    Q_DISABLE_COPY_MOVE(Database)

    void close() {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // SQLite's primary result code of the last call.
    int code() const { return code_; }
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    bool exec(const QByteArray& sql) {
        return (code_ = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) & 0xff) ==
               SQLITE_OK;
    }
    // Leaves code() as the failure that made it needed.
    void rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
    // The rows of a statement with values bound to it; nullopt when it fails.
    std::optional<QList<QVariantList>> rows(const QByteArray& sql,
                                            const QVariantList& values = {}) {
        sqlite3_stmt* statement = nullptr;
        code_ = sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr);
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            if (value.isNull())
                sqlite3_bind_null(statement, i + 1);
            else if (value.typeId() == QMetaType::QString)
                sqlite3_bind_text(statement, i + 1, value.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        }
        QList<QVariantList> rows;
        while (code_ == SQLITE_OK && (code_ = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row << (sqlite3_column_type(statement, c) == SQLITE_NULL ? QVariant()
                        : sqlite3_column_type(statement, c) == SQLITE_TEXT
                            ? QVariant(QString::fromUtf8(
                                  reinterpret_cast<const char*>(sqlite3_column_text(statement, c))))
                            : QVariant(qint64(sqlite3_column_int64(statement, c))));
            rows << row;
            code_ = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        code_ = code_ == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_) & 0xff;
        return code_ == SQLITE_OK ? std::optional(rows) : std::nullopt;
    }
    QVariant value(const char* sql) {
        return rows(sql).value_or(QList<QVariantList>()).value(0).value(0);
    }

private:
    static int wait(void* deadline, int tries) {
        if (static_cast<QDeadlineTimer*>(deadline)->hasExpired())
            return 0;
        QThread::msleep(tries < 10 ? 2 : 20);
        return 1;
    }
    sqlite3* db_ = nullptr;
    int code_ = SQLITE_OK;
};

// What the player is told of a failure: what it means for them where SQLite's words would not.
files::Outcome failure(int code, const QString& message, const QString& folder,
                       Failure::Kind kind) {
    const bool held = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    const QFileInfo file(folder + u'/' + kFileName);
    struct statvfs disk {};
    // SQLite says only "disk I/O error" when the index of its log finds no room.
    const bool full =
        code == SQLITE_FULL ||
        (code == SQLITE_IOERR && ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 &&
         qint64(disk.f_bavail) * qint64(disk.f_frsize) < qint64{64} * 1024);
    QString cause = message;
    if (full)
        cause = QStringLiteral("the disk is full");
    else if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN)
        cause = files::writeTrouble(folder, file.exists() && !file.isWritable()
                                                ? kFileName + QStringLiteral(" is read-only")
                                                : message);
    else if (held) // another game, or the player's own sqlite3: it cannot be told which
        cause = QStringLiteral("another program is using it");
    return {cause, kind, held, {}, {}};
}

enum class State { Ours, Empty, NotOurs, Failed };

// Whether the open file is a record: any with a deal table of every column the game writes is,
// whatever its version says (one restored from sqlite3's .dump has version 0). why says what is
// wrong with one that is not, or why it could not be told.
State judge(Database& db, QString& why, bool* ended = nullptr) {
    const auto version = db.rows("PRAGMA user_version");
    const auto tables = db.rows("SELECT count(*) FROM sqlite_schema");
    const auto columns = db.rows("SELECT lower(name) FROM pragma_table_info('deal')");
    if (!version || !tables || !columns) {
        const bool damaged = db.code() == SQLITE_NOTADB || db.code() == SQLITE_CORRUPT;
        why = !damaged                     ? db.message()
              : db.code() == SQLITE_NOTADB ? QStringLiteral("it is not an SQLite database")
                                           : QStringLiteral("it is damaged");
        return damaged ? State::NotOurs : State::Failed;
    }
    if (version->value(0).value(0).toLongLong() > RecordFile::kVersion) {
        why = QStringLiteral("it was written by a newer Quandril");
        return State::Failed;
    }
    for (const QString& name : kColumns) {
        if (std::none_of(columns->begin(), columns->end(),
                         [&name](const QVariantList& row) { return row.value(0) == name; })) {
            why = columns->isEmpty() ? QStringLiteral("its deal table is missing")
                                     : QStringLiteral("its deal table has no column ") + name;
            const bool empty = columns->isEmpty() && tables->value(0).value(0) == 0 &&
                               version->value(0).value(0) == 0;
            return empty ? State::Empty : State::NotOurs;
        }
    }
    if (ended)
        *ended = std::any_of(columns->begin(), columns->end(), [](const QVariantList& row) {
            return row.value(0).toString() == u"ending";
        });
    return State::Ours;
}

// The record opened to write; the whole file checked when damage was met.
State openToWrite(Database& db, QString& why, bool& damageMet) {
    bool ended = true;
    State state = db.code() == SQLITE_OK ? judge(db, why, &ended) : State::Failed;
    // An empty file is made a record, and one of an older layout brought up to date, judged again
    // under the lock, so that two games do not both do it.
    if (state == State::Empty || (state == State::Ours && !ended)) {
        if (!db.exec("BEGIN IMMEDIATE") ||
            ((state = judge(db, why, &ended)) == State::Empty && !db.exec(kTable)) ||
            (state == State::Ours && !ended &&
             !db.exec("ALTER TABLE deal ADD COLUMN " + kEnding + "; " + kVersionNow)) ||
            !db.exec("COMMIT")) {
            why = db.message();
            db.rollback();
            return State::Failed;
        }
        state = state == State::Empty ? State::Ours : state;
    }
    if (state == State::Ours && damageMet) {
        damageMet = db.value("PRAGMA quick_check").toString() != u"ok";
        why = QStringLiteral("it is damaged");
        state = damageMet ? State::NotOurs : state;
    }
    // The log lets other games read while one writes; a game killed mid-write leaves its
    // transaction in the log unfinished, and the next opening leaves it out.
    if (state == State::Ours &&
        !db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) {
        why = db.message();
        return State::Failed;
    }
    return state;
}

// Each deal in a transaction of its own, removing those written; a constraint the player added
// refuses one deal alone, and anything else every one.
void write(Database& db, QList<record::RecordedDeal>& deals, files::Outcome& outcome,
           const QString& folder, bool& damageMet) {
    for (qsizetype i = 0; i < deals.size();) {
        const record::RecordedDeal& deal = deals[i];
        // The day and the count of seven-letter answers worked out by the game, as for the deals
        // it shows before they are written.
        const record::PlayedDeal played = record::playedDeal(deal);
        QVariantList values{record::finishedText(deal.finished), deal.score, deal.best};
        for (const auto* texts : {&deal.dealtWords, &deal.bonusCodes, &deal.answers}) {
            for (const QString& text : *texts)
                values << text;
        }
        values << (played.date.isValid() ? QVariant(played.date.toJulianDay()) : QVariant())
               << played.sevenLetterWords << record::endingText(deal.ending);
        const QByteArray insert = "INSERT INTO deal (" + kColumns.join(u',').toUtf8() +
                                  ",ending) VALUES (?" + QByteArray(",?").repeated(20) + ')';
        if (db.exec("BEGIN IMMEDIATE") && db.rows(insert, values) && db.exec("COMMIT")) {
            deals.removeAt(i);
            continue;
        }
        const int code = db.code();
        const files::Outcome failed = failure(code, db.message(), folder, Failure::NotSaved);
        db.rollback();
        outcome.cause = failed.cause;
        outcome.held = failed.held;
        damageMet = damageMet || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        if (code != SQLITE_CONSTRAINT)
            return;
        ++i;
    }
}

// Why SQLite cannot be let near the record or a file beside it: it fails on a folder, and reads
// or writes a pipe or a device for ever. "" when each is a regular file or not there at all.
QString notAFile(const QString& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (const files::Found found = files::judge(file + QLatin1StringView(suffix));
            found.kind == files::Found::Refused)
            return found.cause;
    }
    return {};
}

} // namespace

RecordFile::RecordFile(QString folder)
    : folder_(std::move(folder))
    , file_(folder_ + u'/' + kFileName) {}

files::Outcome RecordFile::save(QList<record::RecordedDeal>& deals, QDeadlineTimer deadline) {
    files::Outcome outcome; // what was set aside, and why the deals are not all written
    const auto fail = [&](int code, const QString& why) {
        const files::Outcome failed = failure(code, why, folder_, Failure::NotSaved);
        outcome.cause = failed.cause;
        outcome.held = failed.held;
        return outcome;
    };
    // Opened again once, after a file that was no record of ours was set aside.
    for (int opening = 0;; ++opening) {
        if (folder_.isEmpty())
            return fail(SQLITE_ERROR,
                        QStringLiteral("neither XDG_DATA_HOME nor HOME is an absolute path"));
        if (!QDir().mkpath(folder_))
            return fail(SQLITE_ERROR,
                        files::writeTrouble(QFileInfo(folder_).absolutePath(),
                                            QStringLiteral("its folder cannot be made")));
        if (const QString why = notAFile(file_); !why.isEmpty())
            return fail(SQLITE_ERROR, why);
        const files::Found opened = files::judge(file_);
        Database db(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, deadline);
        QString why;
        const State state = openToWrite(db, why, damageMet_);
        if (state == State::Ours)
            write(db, deals, outcome, folder_, damageMet_);
        if (state == State::Ours || state == State::Failed)
            return state == State::Ours ? outcome : fail(db.code(), why);
        // Still the file judged: another game may have set it aside first.
        db.close();
        QString moveWhy;
        if (opening > 0 || !files::judge(file_).sameFile(opened))
            return fail(SQLITE_ERROR, why);
        outcome.setAside = files::moveAside(file_, QStringLiteral(".unparsable"), moveWhy,
                                            {QStringLiteral("-wal"), QStringLiteral("-journal")});
        if (outcome.setAside.isEmpty())
            return fail(SQLITE_ERROR,
                        why + QStringLiteral(", and cannot be moved aside: ") + moveWhy);
        QFile::remove(file_ + QStringLiteral("-shm"));
        outcome.setAsideCause = why;
    }
}

files::Outcome RecordFile::read(QList<record::PlayedDeal>& deals, QDeadlineTimer deadline) {
    deals.clear();
    if (const QString why = notAFile(file_);
        !why.isEmpty() || folder_.isEmpty() || !QFileInfo::exists(file_))
        return {why, Failure::NotRead, false, {}, {}}; // "": nothing kept yet
    // On a disk or in a folder that takes no writes, or on a full disk, SQLite cannot make the
    // index of its log beside the file: it is read all the same, as a file that cannot change.
    std::optional<Database> db(std::in_place, file_, SQLITE_OPEN_READWRITE, deadline);
    QString why;
    bool ended = false;
    State state = db->code() == SQLITE_OK ? judge(*db, why, &ended) : State::Failed;
    if (state == State::Failed && db->code() != SQLITE_BUSY && db->code() != SQLITE_LOCKED) {
        db.emplace(QUrl::fromLocalFile(file_).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?immutable=1"),
                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, deadline);
        state = db->code() == SQLITE_OK ? judge(*db, why = QString(), &ended) : State::Failed;
    }
    // Numbers only, worked out as each deal was written: every deal, whatever its id.
    const auto rows = state == State::Empty ? std::optional(QList<QVariantList>())
                      : state == State::Ours
                          ? db->rows(QByteArray("SELECT day, score, best, seven_letter_words, ") +
                                     (ended ? "ending" : "'played'") + " FROM deal ORDER BY id")
                          : std::nullopt;
    if (!rows) {
        damageMet_ = damageMet_ || db->code() == SQLITE_CORRUPT || db->code() == SQLITE_NOTADB;
        return failure(db->code(), why.isEmpty() ? db->message() : why, folder_, Failure::NotRead);
    }
    const auto number = [](const QVariant& value) {
        return int(std::clamp<qint64>(value.toLongLong(), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    };
    for (const QVariantList& row : *rows)
        deals.append({row[0].isNull() ? QDate() : QDate::fromJulianDay(row[0].toLongLong()),
                      number(row[1]), number(row[2]), number(row[3]),
                      record::endingFromText(row[4].toString())});
    return {};
}

} // namespace platform
