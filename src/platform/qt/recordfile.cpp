// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the record, judging it ours, and writing and reading its deals.
#include "recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <sys/statvfs.h>

namespace platform {

namespace {

const QString kFileName = QStringLiteral("record.sqlite");

QStringList writtenColumns() {
    QStringList list{QStringLiteral("finished"), QStringLiteral("score"), QStringLiteral("best")};
    for (const char* name : {"dealt", "bonus", "answer"}) {
        for (int r = 1; r <= record::kRows; ++r)
            list << QLatin1StringView(name) + QString::number(r);
    }
    return list << QStringLiteral("day") << QStringLiteral("seven_letter_words");
}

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

    // SQLite's primary result code of the last call, or of the opening.
    int code() const { return code_ != SQLITE_OK ? code_ : sqlite3_errcode(db_) & 0xff; }
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    bool exec(const QByteArray& sql) {
        return (code_ = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) & 0xff) ==
               SQLITE_OK;
    }
    // The first column of each row of a query, as text; nullopt when it fails.
    std::optional<QStringList> column(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        QStringList values;
        code_ = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (code_ == SQLITE_OK && (code_ = sqlite3_step(statement)) == SQLITE_ROW) {
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            code_ = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        code_ = code_ == SQLITE_DONE ? SQLITE_OK : code_ & 0xff;
        return code_ == SQLITE_OK ? std::optional(values) : std::nullopt;
    }
    // Leaves code() as the failure that made it needed.
    void rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
    sqlite3* handle() const { return db_; }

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
    files::Outcome outcome{message, kind, code == SQLITE_BUSY || code == SQLITE_LOCKED, {}, {}};
    struct statvfs disk {};
    // SQLite says only "disk I/O error" when the index of its log finds no room.
    if (code == SQLITE_FULL ||
        (code == SQLITE_IOERR && ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 &&
         qint64(disk.f_bavail) * qint64(disk.f_frsize) < qint64{64} * 1024))
        outcome.cause = QStringLiteral("the disk is full");
    else if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN)
        outcome.cause =
            files::writeTrouble(folder, QFileInfo(folder + u'/' + kFileName).isWritable() ||
                                                !QFileInfo::exists(folder + u'/' + kFileName)
                                            ? message
                                            : kFileName + QStringLiteral(" is read-only"));
    // Another game, or the player's own sqlite3: it cannot be told which.
    else if (outcome.held)
        outcome.cause = QStringLiteral("another program is using it");
    return outcome;
}

enum class State { Ours, Empty, NotOurs, Failed };

// Whether the open file is a record: any with a deal table of every column the game writes is,
// whatever its version says (one restored from sqlite3's .dump has version 0). why says what is
// wrong with one that is not, or why it could not be told.
State judge(Database& db, QString& why) {
    const auto version = db.column("PRAGMA user_version");
    const auto tables = db.column("SELECT count(*) FROM sqlite_schema");
    const auto columns = db.column("SELECT lower(name) FROM pragma_table_info('deal')");
    if (!version || !tables || !columns) {
        const bool damaged = db.code() == SQLITE_NOTADB || db.code() == SQLITE_CORRUPT;
        why = db.code() == SQLITE_NOTADB    ? QStringLiteral("it is not an SQLite database")
              : db.code() == SQLITE_CORRUPT ? QStringLiteral("it is damaged")
                                            : db.message();
        return damaged ? State::NotOurs : State::Failed;
    }
    if (version->value(0).toLongLong() > RecordFile::kVersion) {
        why = QStringLiteral("it was written by a newer Quandril");
        return State::Failed;
    }
    for (const QString& name : writtenColumns()) {
        if (!columns->contains(name)) {
            why = columns->isEmpty() ? QStringLiteral("its deal table is missing")
                                     : QStringLiteral("its deal table has no column ") + name;
            return columns->isEmpty() && tables->value(0) == u"0" && version->value(0) == u"0"
                       ? State::Empty
                       : State::NotOurs;
        }
    }
    return State::Ours;
}

int insert(Database& db, const record::RecordedDeal& deal) {
    const QStringList names = writtenColumns();
    const QByteArray sql =
        QStringLiteral("INSERT INTO deal (%1) VALUES (?%2)")
            .arg(names.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(names.size() - 1))
            .toUtf8();
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &statement, nullptr);
    int column = 0;
    const auto text = [&](const QString& value) {
        sqlite3_bind_text(statement, ++column, value.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    };
    text(record::finishedText(deal.finished));
    sqlite3_bind_int(statement, ++column, deal.score);
    sqlite3_bind_int(statement, ++column, deal.best);
    for (const auto* texts : {&deal.dealtWords, &deal.bonusCodes, &deal.answers}) {
        for (const QString& value : *texts)
            text(value);
    }
    // Worked out by the game, as it does for the deals it shows before they are written.
    const record::PlayedDeal played = record::playedDeal(deal);
    if (played.date.isValid())
        sqlite3_bind_int64(statement, ++column, played.date.toJulianDay());
    else
        sqlite3_bind_null(statement, ++column);
    sqlite3_bind_int(statement, ++column, played.sevenLetterWords);
    if (code == SQLITE_OK)
        code = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db.handle());
    sqlite3_finalize(statement);
    return code & 0xff;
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

// The record opened to write: its table made when it is empty, the whole file checked when damage
// was met in it.
State openToWrite(Database& db, QString& why, bool& damageMet) {
    State state = db.code() == SQLITE_OK ? judge(db, why) : State::Failed;
    if (state == State::Empty) {
        // Made in a transaction, judged again under its lock: two games finding the file empty do
        // not both make the table.
        const QByteArray table =
            "CREATE TABLE deal (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, score INTEGER NOT "
            "NULL, best INTEGER NOT NULL, " +
            writtenColumns()
                .mid(3, qsizetype{3} * record::kRows)
                .join(QStringLiteral(" TEXT NOT NULL, "))
                .toUtf8() +
            " TEXT NOT NULL, day INTEGER, seven_letter_words INTEGER NOT NULL DEFAULT 0); PRAGMA "
            "user_version = " +
            QByteArray::number(RecordFile::kVersion);
        const bool made = db.exec("BEGIN IMMEDIATE") &&
                          ((state = judge(db, why)) != State::Empty || db.exec(table)) &&
                          db.exec("COMMIT");
        if (!made) {
            why = db.message();
            db.rollback();
            return State::Failed;
        }
        state = state == State::Empty ? State::Ours : state;
    }
    if (state == State::Ours && damageMet) {
        damageMet = db.column("PRAGMA quick_check").value_or(QStringList()).value(0) != u"ok";
        why = QStringLiteral("it is damaged");
        state = damageMet ? State::NotOurs : state;
    }
    // The log lets other games read while one writes; a game killed mid-write leaves its
    // transaction in the log unfinished, and the next opening leaves it out.
    if (state == State::Ours &&
        !db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) {
        why = db.message();
        state = State::Failed;
    }
    return state;
}

// Each deal in a transaction of its own, removing those written.
void write(Database& db, QList<record::RecordedDeal>& deals, files::Outcome& outcome,
           const QString& folder, bool& damageMet) {
    for (qsizetype i = 0; i < deals.size();) {
        int code = db.exec("BEGIN IMMEDIATE") ? insert(db, deals[i]) : db.code();
        if (code == SQLITE_OK && db.exec("COMMIT")) {
            deals.removeAt(i);
            continue;
        }
        code = code == SQLITE_OK ? db.code() : code;
        const files::Outcome failed = failure(code, db.message(), folder, Failure::NotSaved);
        db.rollback();
        outcome.cause = failed.cause;
        outcome.held = failed.held;
        damageMet = damageMet || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        // A constraint the player added refuses this deal alone; anything else, every one.
        if (code != SQLITE_CONSTRAINT)
            return;
        ++i;
    }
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
    const QString uri =
        QUrl::fromLocalFile(file_).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1");
    std::optional<Database> db(std::in_place, file_, SQLITE_OPEN_READWRITE, deadline);
    QString why;
    State state = db->code() == SQLITE_OK ? judge(*db, why) : State::Failed;
    if (state == State::Failed && db->code() != SQLITE_BUSY && db->code() != SQLITE_LOCKED) {
        why.clear();
        db.emplace(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, deadline);
        state = db->code() == SQLITE_OK ? judge(*db, why) : State::Failed;
    }
    if (state != State::Ours && state != State::Empty)
        return failure(db->code(), why.isEmpty() ? db->message() : why, folder_, Failure::NotRead);
    // Numbers only, worked out as each deal was written: every deal, whatever its id.
    sqlite3_stmt* statement = nullptr;
    int code = state == State::Empty
                   ? SQLITE_DONE
                   : sqlite3_prepare_v2(db->handle(),
                                        "SELECT day, score, best, seven_letter_words FROM deal "
                                        "ORDER BY id",
                                        -1, &statement, nullptr);
    const auto number = [&statement](int column) {
        return int(std::clamp<sqlite3_int64>(sqlite3_column_int64(statement, column),
                                             std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
    };
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        const bool dated = sqlite3_column_type(statement, 0) != SQLITE_NULL;
        deals.append({dated ? QDate::fromJulianDay(sqlite3_column_int64(statement, 0)) : QDate(),
                      number(1), number(2), number(3)});
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (code == SQLITE_DONE)
        return {};
    deals.clear();
    damageMet_ = damageMet_ || (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
    return failure(code & 0xff, db->message(), folder_, Failure::NotRead);
}

} // namespace platform
