// The record in record.sqlite: one row per deal, written in a transaction of its own, in
// write-ahead-log mode so that other games read while one writes.
#include "sqliterecordstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

using record::RecordTrouble;

const QString kFileName = QStringLiteral("record.sqlite");
const QString kCopySuffix = QStringLiteral(".unparsable");

// SQLite's primary result codes that the store tells apart.
enum SqliteCode {
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADatabase = 26,
};

// The log's index grows 32 KiB at a time: less room than twice that is a full disk to SQLite.
constexpr qint64 kFullDiskBytes = qint64{64} * 1024;

int sqliteCode(const QSqlError& error) {
    // Extended codes keep the primary one in their low byte.
    return error.nativeErrorCode().toInt() & 0xff;
}

// "dealt1, dealt2, ..., dealt5", each followed by what the declaration says of it.
QString columns(const char* name, const QString& declared = {}) {
    QStringList list;
    for (int r = 1; r <= record::kRows; ++r)
        list << QLatin1StringView(name) + QString::number(r) + declared;
    return list.join(QStringLiteral(", "));
}

// What the player is told of a failure: what it means for them where SQLite's words would not.
QString causeOf(const QSqlError& error, const QString& folder, const QString& file) {
    const int code = sqliteCode(error);
    const QFileInfo info(file);
    // SQLite says only "disk I/O error" when its shared-memory index finds no room.
    if (code == kFull ||
        (code == kIoError && QStorageInfo(folder).bytesAvailable() < kFullDiskBytes))
        return QStringLiteral("the disk is full");
    if ((code == kReadOnly || code == kCantOpen) && !QFileInfo(folder).isWritable())
        return QStringLiteral("its folder is read-only");
    if (code == kReadOnly || (code == kCantOpen && info.exists() && !info.isWritable()))
        return kFileName + QStringLiteral(" is read-only");
    if (code == kBusy || code == kLocked)
        return QStringLiteral("another game kept it busy");
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// A stored number as an int, a hand-edited one beyond an int's range at its nearest end. Read as
// the 64-bit integer SQLite hands over, which costs nothing to convert.
int clampedInt(const QVariant& stored) {
    return int(std::clamp<qlonglong>(stored.toLongLong(), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

bool isNotADatabase(const QSqlError& error) {
    const int code = sqliteCode(error);
    return code == kNotADatabase || code == kCorrupt;
}

// The deal's time where it was played, with its offset from UTC, which SQLite's date functions
// read: 2026-12-15T12:34:56+01:00.
QString storedTime(const QDateTime& time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

struct SqliteRecordStore::Opening {
    enum State { Ready, Empty, NotOurs, Failed };
    State state = Failed;
    QString cause;
};

SqliteRecordStore::SqliteRecordStore(QString folder)
    : folder_(std::move(folder))
    , file_(folder_ + u'/' + kFileName)
    , connection_(QStringLiteral("record-%1").arg(quintptr(this), 0, 16)) {}

SqliteRecordStore::~SqliteRecordStore() {
    disconnect();
}

void SqliteRecordStore::note(RecordTrouble::Kind kind, const QString& cause) {
    if (!trouble_ && !troubleNoted_)
        trouble_ = RecordTrouble{kind, folder_, cause};
}

std::optional<record::RecordTrouble> SqliteRecordStore::takeTrouble() {
    if (!trouble_)
        return std::nullopt;
    troubleNoted_ = true;
    return std::exchange(trouble_, std::nullopt);
}

bool SqliteRecordStore::open(RecordTrouble::Kind failure) {
    if (open_)
        return true;
    if (folder_.isEmpty()) {
        note(failure, QStringLiteral("neither XDG_DATA_HOME nor HOME names a folder"));
        return false;
    }
    if (!QDir().mkpath(folder_)) {
        note(failure, QStringLiteral("the folder cannot be made"));
        return false;
    }
    const QFileInfo info(file_);
    if (info.exists() && !info.isFile()) {
        // SQLite would fail on a folder, and read a device or a pipe for ever.
        note(failure, kFileName + QStringLiteral(" is not a regular file"));
        return false;
    }
    const Opening opening = connect();
    if (opening.state == Opening::NotOurs)
        return recover(failure);
    if (opening.state != Opening::Ready) {
        note(failure, opening.cause);
        disconnect();
        return false;
    }
    open_ = true;
    return true;
}

bool SqliteRecordStore::recover(RecordTrouble::Kind failure) {
    disconnect();
    QString cause;
    if (!setAside(cause)) {
        note(failure, cause);
        return false;
    }
    if (!cause.isEmpty())
        note(RecordTrouble::CopiedAside, cause);
    const Opening opening = connect();
    if (opening.state != Opening::Ready) {
        note(failure, opening.cause.isEmpty() ? QStringLiteral("it is damaged") : opening.cause);
        disconnect();
        return false;
    }
    open_ = true;
    return true;
}

SqliteRecordStore::Opening SqliteRecordStore::failed(const QSqlError& error) const {
    if (isNotADatabase(error))
        return {Opening::NotOurs, {}};
    return {Opening::Failed, causeOf(error, folder_, file_)};
}

SqliteRecordStore::Opening SqliteRecordStore::judge(QSqlQuery& query) const {
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(query.lastError());
    const int version = query.value(0).toInt();
    if (version > kVersion)
        return {Opening::Failed, QStringLiteral("it was written by a newer Quandril")};
    if (version == kVersion)
        return {Opening::Ready, {}};
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")) || !query.next())
        return failed(query.lastError());
    if (query.value(0).toInt() > 0)
        return {Opening::NotOurs, {}}; // another program's database
    return {Opening::Empty, {}};
}

SqliteRecordStore::Opening SqliteRecordStore::makeTable(QSqlQuery& query) const {
    // Judged again under the write lock, so that two games finding no tables do not both make
    // them.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed(query.lastError());
    Opening opening = judge(query);
    bool made = false;
    if (opening.state == Opening::Empty) {
        const QString text = QStringLiteral(" TEXT NOT NULL");
        // What the record reads of each deal, worked out once as it is written: the day where
        // it was played as its Julian day number, which date() turns back into a day, and the
        // answers of seven letters, which used all of their row's.
        const QString create =
            QStringLiteral(
                "CREATE TABLE deal (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, "
                "score INTEGER NOT NULL, best INTEGER NOT NULL, %1, %2, %3, "
                "day INTEGER GENERATED ALWAYS AS "
                "(CAST(julianday(substr(finished, 1, 10)) + 0.5 AS INTEGER)) STORED, "
                "seven_letter_words INTEGER GENERATED ALWAYS AS ((length(answer1) = 7) + "
                "(length(answer2) = 7) + (length(answer3) = 7) + (length(answer4) = 7) + "
                "(length(answer5) = 7)) STORED)")
                .arg(columns("dealt", text), columns("bonus", text), columns("answer", text));
        made = query.exec(create) &&
               query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion)) &&
               query.exec(QStringLiteral("COMMIT"));
        opening = made ? Opening{Opening::Ready, {}} : failed(query.lastError());
    }
    if (!made)
        query.exec(QStringLiteral("ROLLBACK")); // nothing written, or nothing to be kept
    return opening;
}

SqliteRecordStore::Opening SqliteRecordStore::connect() {
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid())
        return {Opening::Failed, QStringLiteral("Qt's SQLite driver is not installed")};
    db.setDatabaseName(file_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
    if (!db.open())
        return failed(db.lastError());

    QSqlQuery query(db);
    // Judged before anything is written, so that a file that is not a record of ours is left as
    // it was found. Empty means no tables at all: a file just made.
    Opening opening = judge(query);
    if (opening.state != Opening::Ready && opening.state != Opening::Empty)
        return opening;
    // The log lets other games read while one writes; a game killed mid-write leaves its
    // transaction in the log unfinished, and the next opening leaves it out.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) ||
        !query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return failed(query.lastError());
    return opening.state == Opening::Ready ? opening : makeTable(query);
}

void SqliteRecordStore::disconnect() {
    open_ = false;
    // Read again in full through the next connection, which may find another file.
    stored_.clear();
    lastRead_ = 0;
    if (!QSqlDatabase::contains(connection_))
        return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

bool SqliteRecordStore::setAside(QString& cause) {
    // Held while the file is judged again and moved, so that two games finding it damaged at
    // once move it only once, and never the new record the first one began.
    QLockFile lock(file_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kBusyMs)) {
        cause = QStringLiteral("another game kept it busy");
        return false;
    }
    // A file a write or a read found damaged may look whole from its first page: check it all.
    const Opening again = connect();
    bool damaged = again.state == Opening::NotOurs;
    if (again.state == Opening::Ready) {
        QSqlQuery check(QSqlDatabase::database(connection_, false));
        damaged = !check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next() ||
                  check.value(0).toString() != u"ok";
    }
    disconnect();
    if (!damaged) {
        cause.clear(); // whole, or another game set it aside first
        return true;
    }
    // Its log goes with it, under the name SQLite looks for beside the copy; a log an older copy
    // left would be read into this one, and goes.
    const QString copy = file_ + kCopySuffix;
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile::remove(copy + suffix);
        if (QFile::exists(file_ + suffix) &&
            std::rename(QFile::encodeName(file_ + suffix).constData(),
                        QFile::encodeName(copy + suffix).constData()) != 0) {
            cause = QStringLiteral("it is damaged, and cannot be moved aside");
            return false;
        }
    }
    // One step that replaces an older copy: the file is always either here or there.
    if (std::rename(QFile::encodeName(file_).constData(), QFile::encodeName(copy).constData()) !=
        0) {
        cause = QStringLiteral("it is damaged, and cannot be moved aside");
        return false;
    }
    QFile::remove(file_ + QStringLiteral("-shm"));
    QFile::remove(copy + QStringLiteral("-shm"));
    cause = kFileName + kCopySuffix;
    return true;
}

bool SqliteRecordStore::add(const record::RecordedDeal& deal) {
    unsaved_ << deal;
    if (!open(RecordTrouble::NotSaved))
        return false;
    bool recovered = false;
    while (!unsaved_.isEmpty()) {
        const Write written = write(unsaved_.first());
        if (written == Write::Damaged && !recovered) {
            recovered = true;
            if (recover(RecordTrouble::NotSaved))
                continue;
        }
        if (written != Write::Saved)
            return false;
        unsaved_.removeFirst();
    }
    return true;
}

SqliteRecordStore::Write SqliteRecordStore::write(const record::RecordedDeal& deal) {
    QSqlError error;
    {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        if (query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            query.prepare(QStringLiteral("INSERT INTO deal (finished, score, best, %1, %2, %3) "
                                         "VALUES (?%4)")
                              .arg(columns("dealt"), columns("bonus"), columns("answer"),
                                   QStringLiteral(", ?").repeated(3 + 3 * record::kRows - 1)));
            query.addBindValue(storedTime(deal.finished));
            query.addBindValue(deal.score);
            query.addBindValue(deal.best);
            for (const auto* texts : {&deal.dealtWords, &deal.bonusCodes, &deal.answers}) {
                for (const QString& text : *texts)
                    query.addBindValue(text.isNull() ? QStringLiteral("") : text); // not NULL
            }
            if (query.exec() && query.exec(QStringLiteral("COMMIT")))
                return Write::Saved;
        }
        error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
    }
    // Opened afresh for the next deal, which looks at the file again.
    disconnect();
    if (isNotADatabase(error))
        return Write::Damaged;
    note(RecordTrouble::NotSaved, causeOf(error, folder_, file_));
    return Write::Failed;
}

QList<record::PlayedDeal> SqliteRecordStore::playedDeals() {
    if (open(RecordTrouble::NotRead)) {
        QSqlError error;
        {
            QSqlQuery query(QSqlDatabase::database(connection_, false));
            query.setForwardOnly(true);
            // Only the deals written since the last look, by this game or another: a deal's id
            // is above every earlier one's. Numbers only, worked out as each deal was written:
            // text, and SQL's functions over it, would cost several times as much a deal.
            query.prepare(QStringLiteral("SELECT id, day, score, best, seven_letter_words FROM "
                                         "deal WHERE id > ? ORDER BY id"));
            query.addBindValue(lastRead_);
            bool read = query.exec();
            while (read && query.next()) {
                const QVariant day = query.value(1);
                lastRead_ = query.value(0).toLongLong();
                stored_.append({day.isNull() ? QDate() : QDate::fromJulianDay(day.toLongLong()),
                                clampedInt(query.value(2)), clampedInt(query.value(3)),
                                clampedInt(query.value(4))});
            }
            read = read && !query.lastError().isValid();
            if (!read)
                error = query.lastError();
        }
        if (error.isValid()) {
            disconnect();
            // A damaged file is set aside, and the record begins again.
            if (!isNotADatabase(error) || !recover(RecordTrouble::NotRead))
                note(RecordTrouble::NotRead, causeOf(error, folder_, file_));
        }
    }
    QList<record::PlayedDeal> deals = open_ ? stored_ : QList<record::PlayedDeal>();
    for (const record::RecordedDeal& deal : std::as_const(unsaved_))
        deals.append(record::playedDeal(deal));
    return deals;
}

} // namespace platform
