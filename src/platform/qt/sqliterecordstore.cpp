// SPDX-License-Identifier: GPL-3.0-or-later
// The record in record.sqlite: one row per deal, written in a transaction of its own, in
// write-ahead-log mode so that other games read while one writes.
#include "sqliterecordstore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using record::RecordTrouble;

const QString kFileName = QStringLiteral("record.sqlite");
const QString kCopySuffix = QStringLiteral(".unparsable");
const QString kLockSuffix = QStringLiteral(".lock");
// The files SQLite keeps beside a database, and opens as it needs them.
const QStringList kSideSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                QStringLiteral("-journal")};

// SQLite's primary result codes that the store tells apart.
enum SqliteCode {
    kPermission = 3,
    kBusy = 5,
    kLocked = 6,
    kNoMemory = 7,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADatabase = 26,
};

// The log's index grows 32 KiB at a time: less room than twice that is a full disk to SQLite.
constexpr qint64 kFullDiskBytes = qint64{64} * 1024;

// How many times one call opens the file again after finding it replaced while in use.
constexpr int kReopenings = 3;

// The day and the count of seven-letter answers as version 1 declared them, worked out by SQLite;
// and as the game now writes them itself.
const QString kVersion1Day =
    QStringLiteral("day INTEGER GENERATED ALWAYS AS (CAST(julianday(substr(finished, 1, 10)) + "
                   "0.5 AS INTEGER)) STORED");
const QString kVersion1Sevens = QStringLiteral(
    "seven_letter_words INTEGER GENERATED ALWAYS AS ((length(answer1) = 7) + (length(answer2) = "
    "7) + (length(answer3) = 7) + (length(answer4) = 7) + (length(answer5) = 7)) STORED");
const QString kDay = QStringLiteral("day INTEGER");
const QString kSevens = QStringLiteral("seven_letter_words INTEGER NOT NULL DEFAULT 0");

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

// Every column the game writes, in the table's order: a table without one of them is not ours.
QStringList writtenColumns() {
    QStringList list{QStringLiteral("finished"), QStringLiteral("score"), QStringLiteral("best")};
    for (const char* name : {"dealt", "bonus", "answer"})
        list << columns(name).split(QStringLiteral(", "));
    return list << QStringLiteral("day") << QStringLiteral("seven_letter_words");
}

QString createTable() {
    const QString text = QStringLiteral(" TEXT NOT NULL");
    return QStringLiteral("CREATE TABLE deal (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, "
                          "score INTEGER NOT NULL, best INTEGER NOT NULL, %1, %2, %3, %4, %5)")
        .arg(columns("dealt", text), columns("bonus", text), columns("answer", text), kDay,
             kSevens);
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
    // Another game, or the player's own sqlite3: it cannot be told which.
    if (code == kBusy || code == kLocked)
        return QStringLiteral("another program is using it");
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// A failure that concerns the file, and so every deal, rather than the one being written.
bool concernsTheFile(int code) {
    switch (code) {
    case kPermission:
    case kBusy:
    case kLocked:
    case kNoMemory:
    case kReadOnly:
    case kIoError:
    case kFull:
    case kCantOpen:
        return true;
    default:
        return false;
    }
}

// A stored number as an int, a hand-edited one beyond an int's range at its nearest end. Read as
// the 64-bit integer SQLite hands over, which costs nothing to convert.
int clampedInt(const QVariant& stored) {
    return int(std::clamp<qlonglong>(stored.toLongLong(), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

// Which file a path names: another put in its place has another.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};

// The file at path, links followed as SQLite follows them; nullopt when there is none.
std::optional<Identity> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

bool isThere(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Why a file the store or SQLite would open at file, or beside it, cannot be opened: SQLite fails
// on a folder, and reads or writes a pipe or a device for ever. "" when each is a regular file or
// not there at all.
QString notRegular(const QString& file) {
    for (const QString& suffix : QStringList{QString()} + kSideSuffixes) {
        struct stat status {};
        if (::stat(QFile::encodeName(file + suffix).constData(), &status) == 0 &&
            !S_ISREG(status.st_mode))
            return QFileInfo(file + suffix).fileName() + QStringLiteral(" is not a regular file");
    }
    return {};
}

// Moves from to to in one step, never over a file already there: false, errno EEXIST, when there
// is one.
bool moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A filesystem that cannot promise it: looked at first, under the lock every game takes.
    if (isThere(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(source.constData(), target.constData()) == 0;
}

// Moves file aside, with its log, under the first of record.sqlite.unparsable,
// record.sqlite.unparsable.2, .3 ... that neither a copy nor a file of one's has: an earlier copy
// is never replaced. The name of the copy, or "" when it could not be moved.
QString moveAside(const QString& file) {
    // The log goes first, so that SQLite finds it beside the copy and a record begun here never
    // reads it; the index of it SQLite rebuilds.
    const QStringList logs{QStringLiteral("-wal"), QStringLiteral("-journal")};
    for (int n = 1; n <= 1000; ++n) {
        const QString copy = file + kCopySuffix + (n == 1 ? QString() : u'.' + QString::number(n));
        if (isThere(copy) || std::any_of(kSideSuffixes.begin(), kSideSuffixes.end(),
                                         [&copy](const QString& s) { return isThere(copy + s); }))
            continue;
        QStringList moved;
        bool done = true;
        for (const QString& log : logs) {
            if (!isThere(file + log))
                continue;
            done = moveWithoutReplacing(file + log, copy + log);
            if (!done)
                break;
            moved << log;
        }
        done = done && moveWithoutReplacing(file, copy);
        if (done) {
            QFile::remove(file + QStringLiteral("-shm"));
            return QFileInfo(copy).fileName();
        }
        const bool taken = errno == EEXIST; // by another file since it was looked at: the next
        for (const QString& log : std::as_const(moved))
            (void)moveWithoutReplacing(copy + log, file + log);
        if (!taken)
            return {};
    }
    return {};
}

// Held while a record found damaged is judged again and moved aside, so that two games finding it
// at once move it only once, and never the new record the first one began. The system lets go of
// it however the game ends.
class AsideLock {
public:
    explicit AsideLock(QString path)
        : path_(std::move(path)) {}
    ~AsideLock() {
        if (fd_ < 0)
            return;
        // Removed while still held, so that no game takes a lock on a file that is going.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
    Q_DISABLE_COPY_MOVE(AsideLock)

    // "" once held, else why not.
    QString take(int waitMs) {
        const QByteArray name = QFile::encodeName(path_);
        QString notAFile = QFileInfo(path_).fileName() + QStringLiteral(" is not a regular file");
        const QDeadlineTimer deadline(waitMs);
        for (;;) {
            // Judged before it is opened, and again once open: it may have been swapped between.
            // Never blocks: a pipe opened for reading and writing does not wait for a writer.
            struct stat status {};
            if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
                return notAFile;
            const int fd = ::open(name.constData(),
                                  O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
            if (fd < 0)
                return QStringLiteral("%1 cannot be made (%2)")
                    .arg(QFileInfo(path_).fileName(), QString::fromLocal8Bit(std::strerror(errno)));
            struct stat opened {};
            if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
                ::close(fd);
                return notAFile;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                // Still the lock's file: the one another game removed as it let go is none.
                if (identityOf(path_) == Identity{opened.st_dev, opened.st_ino}) {
                    fd_ = fd;
                    return {};
                }
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                ::close(fd);
                return QStringLiteral("%1 cannot be locked (%2)")
                    .arg(QFileInfo(path_).fileName(), QString::fromLocal8Bit(std::strerror(errno)));
            }
            ::close(fd);
            if (deadline.hasExpired())
                return QStringLiteral("another program is using it");
            QThread::msleep(20);
        }
    }

private:
    QString path_;
    int fd_ = -1;
};

// One connection to the record, made, used and removed within one call, on the thread that makes
// the call: Qt SQL's connections belong to the thread that made them.
class Connection {
public:
    // How the file is opened: to read and write, to read, or to read as a file that will not
    // change, for which SQLite writes no index of its log beside it.
    enum Access { ReadWrite, ReadOnly, Immutable };

    Connection()
        : name_(QStringLiteral("record-%1").arg(++count_)) {}
    ~Connection() { close(); }
    Q_DISABLE_COPY_MOVE(Connection)

    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

    bool open(const QString& file, Access access, QSqlError& error) {
        QSqlDatabase db = QSqlDatabase::contains(name_)
                              ? database()
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        if (!db.isValid()) {
            error = QSqlError(QStringLiteral("Qt's SQLite driver is not installed"), {},
                              QSqlError::ConnectionError);
            return false;
        }
        db.close();
        QStringList options{
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteRecordStore::kBusyMs)};
        if (access == ReadWrite) {
            db.setDatabaseName(file);
        } else {
            options << QStringLiteral("QSQLITE_OPEN_READONLY")
                    << QStringLiteral("QSQLITE_OPEN_URI");
            db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                               (access == Immutable ? QStringLiteral("?immutable=1")
                                                    : QStringLiteral("?mode=ro")));
        }
        db.setConnectOptions(options.join(u';'));
        if (db.open())
            return true;
        error = db.lastError();
        return false;
    }

    void close() {
        if (!QSqlDatabase::contains(name_))
            return;
        database().close();
        QSqlDatabase::removeDatabase(name_);
    }

private:
    static inline std::atomic<quint64> count_{0};
    QString name_;
};

// What opening the file found.
struct Opening {
    enum State {
        Ready,   // a record of this version: to read, and to write when opened for it
        Older,   // a record of an earlier version, or adopted: the same columns, to be updated
        Empty,   // no tables at all: a file just made
        NotOurs, // damaged, or not a record: to be moved aside
        Failed,  // not to be used now: cause says why
    };
    State state = Failed;
    QString cause;
    int code = 0; // SQLite's, when it failed
    std::optional<Identity> file;
};

Opening failed(const QSqlError& error, const QString& folder, const QString& file) {
    const int code = sqliteCode(error);
    if (code == kNotADatabase)
        return {Opening::NotOurs, QStringLiteral("it is not an SQLite database"), code, {}};
    if (code == kCorrupt)
        return {Opening::NotOurs, QStringLiteral("it is damaged"), code, {}};
    return {Opening::Failed, causeOf(error, folder, file), code, {}};
}

// Whether the file is a record, and of which version. Any file with a deal table of every column
// the game writes is one, whatever its version says: a record restored from sqlite3's .dump has
// version 0.
Opening judge(QSqlQuery& query, const QString& folder, const QString& file) {
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(query.lastError(), folder, file);
    const qint64 version = query.value(0).toLongLong();
    if (version > SqliteRecordStore::kVersion)
        return {Opening::Failed, QStringLiteral("it was written by a newer Quandril"), 0, {}};
    if (!query.exec(QStringLiteral("SELECT count(*), total(type = 'table' AND name = 'deal' "
                                   "COLLATE NOCASE) FROM sqlite_schema")) ||
        !query.next())
        return failed(query.lastError(), folder, file);
    if (query.value(1).toDouble() == 0) {
        if (query.value(0).toLongLong() == 0 && version == 0)
            return {Opening::Empty, {}, 0, {}};
        return {Opening::NotOurs, QStringLiteral("its deal table is missing"), 0, {}};
    }
    if (!query.exec(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo('deal')")))
        return failed(query.lastError(), folder, file);
    QHash<QString, bool> worked; // each column's name, and whether SQLite works it out
    while (query.next())
        worked.insert(query.value(0).toString().toLower(), query.value(1).toInt() != 0);
    if (query.lastError().isValid())
        return failed(query.lastError(), folder, file);
    bool current = version == SqliteRecordStore::kVersion;
    for (const QString& column : QStringList{QStringLiteral("id")} + writtenColumns()) {
        const auto found = worked.constFind(column);
        if (found == worked.constEnd())
            return {
                Opening::NotOurs, QStringLiteral("its deal table has no column ") + column, 0, {}};
        current = current && !*found;
    }
    return {current ? Opening::Ready : Opening::Older, {}, 0, {}};
}

// The columns SQLite works out turned into plain ones that keep the values they hold, in the
// transaction that is open. The error, invalid once done.
QSqlError makePlain(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND "
                                   "name = 'deal' COLLATE NOCASE")) ||
        !query.next())
        return query.lastError();
    const QString declared = query.value(0).toString();
    if (declared.count(kVersion1Day) == 1 && declared.count(kVersion1Sevens) == 1) {
        // Version 1 as the game made it. Its two columns are stored in each row as plain ones
        // are: only the table's declaration changes, as SQLite's documentation shows for such a
        // change, and not one row is rewritten, however many deals there are.
        QString plain = declared;
        plain.replace(kVersion1Day, kDay).replace(kVersion1Sevens, kSevens);
        if (!query.exec(QStringLiteral("PRAGMA schema_version")) || !query.next())
            return query.lastError();
        const qint64 schema = query.value(0).toLongLong();
        bool done = query.exec(QStringLiteral("PRAGMA writable_schema = ON")) &&
                    query.prepare(QStringLiteral("UPDATE sqlite_schema SET sql = ? WHERE type = "
                                                 "'table' AND name = 'deal' COLLATE NOCASE"));
        if (done) {
            query.addBindValue(plain);
            done = query.exec() &&
                   query.exec(QStringLiteral("PRAGMA schema_version = %1").arg(schema + 1));
        }
        QSqlError error = done ? QSqlError() : query.lastError();
        query.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
        return error;
    }
    // Made some other way: each column of the game's that SQLite works out is copied into a plain
    // one, which then takes its place. The player's own are left as they are.
    QStringList worked; // name, declared type, name, declared type...
    if (!query.exec(QStringLiteral("SELECT name, type FROM pragma_table_xinfo('deal') WHERE "
                                   "hidden <> 0")))
        return query.lastError();
    const QStringList written = writtenColumns();
    while (query.next()) {
        if (written.contains(query.value(0).toString(), Qt::CaseInsensitive))
            worked << query.value(0).toString() << query.value(1).toString();
    }
    for (qsizetype i = 0; i < worked.size(); i += 2) {
        const QString& name = worked[i];
        const QString plain = name + QStringLiteral("_plain");
        const QString type =
            name.compare(QStringLiteral("seven_letter_words"), Qt::CaseInsensitive) == 0
                ? kSevens.mid(kSevens.indexOf(u' ') + 1)
                : worked[i + 1];
        if (!query.exec(QStringLiteral("ALTER TABLE deal ADD COLUMN %1 %2").arg(plain, type)) ||
            !query.exec(QStringLiteral("UPDATE deal SET %1 = %2").arg(plain, name)) ||
            !query.exec(QStringLiteral("ALTER TABLE deal DROP COLUMN %1").arg(name)) ||
            !query.exec(QStringLiteral("ALTER TABLE deal RENAME COLUMN %1 TO %2").arg(plain, name)))
            return query.lastError();
    }
    return {};
}

// The table made, or an older record brought up to this version, in one transaction: judged
// again under the write lock, so that two games finding the same file do not both change it.
Opening update(const QSqlDatabase& db, const QString& folder, const QString& file) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed(query.lastError(), folder, file);
    Opening found = judge(query, folder, file);
    QSqlError error;
    if (found.state == Opening::Empty && !query.exec(createTable()))
        error = query.lastError();
    else if (found.state == Opening::Older)
        error = makePlain(db);
    const bool changing = found.state == Opening::Empty || found.state == Opening::Older;
    if (changing && !error.isValid() &&
        (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SqliteRecordStore::kVersion)) ||
         !query.exec(QStringLiteral("COMMIT"))))
        error = query.lastError();
    if (changing && !error.isValid())
        return {Opening::Ready, {}, 0, {}};
    query.exec(QStringLiteral("ROLLBACK")); // nothing written, or nothing kept
    if (!changing)
        return found; // made by another game first, or found not to be ours
    Opening opening = failed(error, folder, file);
    if (found.state == Opening::Older && opening.state == Opening::Failed)
        opening.cause =
            QStringLiteral("it could not be brought up to date (%1)").arg(opening.cause);
    return opening;
}

enum class Purpose { Write, Read };

// Opens the file with access, and judges it; to write, makes its table or brings it up to date.
Opening connect(Connection& connection, Connection::Access access, Purpose purpose,
                const QString& folder, const QString& file) {
    QSqlError error;
    if (!connection.open(file, access, error))
        return failed(error, folder, file);
    Opening found;
    {
        QSqlQuery query(connection.database());
        // Judged before anything is written, so that a file that is not a record of ours is left
        // as it was found.
        found = judge(query, folder, file);
        if (access != Connection::ReadWrite || found.state == Opening::NotOurs ||
            found.state == Opening::Failed)
            return found;
        // The log lets other games read while one writes; a game killed mid-write leaves its
        // transaction in the log unfinished, and the next opening leaves it out.
        if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) ||
            !query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
            return failed(query.lastError(), folder, file);
        if (found.state == Opening::Ready)
            return found;
    }
    Opening updated = update(connection.database(), folder, file);
    if (found.state == Opening::Older && updated.state == Opening::Ready) {
        // Opened afresh: a connection does not see the declaration it changed itself.
        connection.close();
        return connect(connection, access, purpose, folder, file);
    }
    // An older record that cannot be brought up to date now is read as it is: its columns have
    // the same names and meanings.
    if (purpose == Purpose::Read && found.state == Opening::Older &&
        updated.state == Opening::Failed)
        return found;
    return updated;
}

// Opens the record for one call: judged, made, brought up to date, or found not to be ours.
Opening open(Connection& connection, Purpose purpose, const QString& folder, const QString& file) {
    if (folder.isEmpty())
        return {Opening::Failed,
                QStringLiteral("neither XDG_DATA_HOME nor HOME names a folder"),
                0,
                {}};
    if (!QDir().mkpath(folder))
        return {Opening::Failed, QStringLiteral("the folder cannot be made"), 0, {}};
    if (const QString cause = notRegular(file); !cause.isEmpty())
        return {Opening::Failed, cause, 0, {}};
    // Taken before SQLite opens it, so that a file put in its place since is never taken for it.
    const std::optional<Identity> before = identityOf(file);
    Opening opening = connect(connection, Connection::ReadWrite, purpose, folder, file);
    // On a disk or in a folder that takes no writes, or on a full disk, SQLite cannot make the
    // index of its log beside the file: read it all the same, as a file that cannot change.
    const QList<int> unwritable{kReadOnly, kCantOpen, kIoError, kFull, kPermission};
    if (purpose == Purpose::Read && before && opening.state == Opening::Failed &&
        unwritable.contains(opening.code)) {
        for (const Connection::Access access : {Connection::ReadOnly, Connection::Immutable}) {
            connection.close();
            const Opening readOnly = connect(connection, access, purpose, folder, file);
            if (readOnly.state != Opening::Failed) {
                opening = readOnly;
                break;
            }
        }
    }
    opening.file = before ? before : identityOf(file);
    return opening;
}

// What writing one deal came to.
enum class Written {
    Saved,
    Refused,  // this deal, by the file: the next may be taken
    Failed,   // by the file, whatever the deal
    Damaged,  // the file is not a record that can be used
    Replaced, // another file is at the record's name now: to be opened, and the deal written there
};

Written write(Connection& connection, const record::RecordedDeal& deal, const Opening& opened,
              QString& cause, const QString& folder, const QString& file) {
    QSqlQuery query(connection.database());
    const auto fail = [&] {
        const QSqlError error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        const Opening found = failed(error, folder, file);
        cause = found.cause;
        if (found.state == Opening::NotOurs)
            return Written::Damaged;
        return concernsTheFile(found.code) ? Written::Failed : Written::Refused;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail();
    // Still the file opened: another program may have moved it since, and put another in its
    // place.
    if (identityOf(file) != opened.file) {
        query.exec(QStringLiteral("ROLLBACK"));
        return Written::Replaced;
    }
    const QStringList names = writtenColumns();
    query.prepare(QStringLiteral("INSERT INTO deal (%1) VALUES (?%2)")
                      .arg(names.join(QStringLiteral(", ")),
                           QStringLiteral(", ?").repeated(names.size() - 1)));
    const QString finished = record::finishedText(deal.finished);
    query.addBindValue(finished.isNull() ? QStringLiteral("") : finished); // never NULL
    query.addBindValue(deal.score);
    query.addBindValue(deal.best);
    for (const auto* texts : {&deal.dealtWords, &deal.bonusCodes, &deal.answers}) {
        for (const QString& text : *texts)
            query.addBindValue(text.isNull() ? QStringLiteral("") : text); // not NULL
    }
    // Worked out by the game, as it does for the deals it shows before they are written.
    const record::PlayedDeal played = record::playedDeal(deal);
    query.addBindValue(played.date.isValid() ? QVariant(played.date.toJulianDay())
                                             : QVariant(QMetaType::fromType<qint64>()));
    query.addBindValue(played.sevenLetterWords);
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT")))
        return fail();
    // Copied from the log into the file itself, where a program deleting the log cannot take it.
    // Should a reader hold it up past the wait, the log keeps it.
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(FULL)"));
    // Committed to a file moved away since: written again to the one there now.
    return identityOf(file) == opened.file ? Written::Saved : Written::Replaced;
}

// Every deal the file holds, oldest first, into deals: Ready once read, else what kept them.
Opening readDeals(Connection& connection, QList<record::PlayedDeal>& deals, const QString& folder,
                  const QString& file) {
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // Every deal, whatever its id: past the largest, SQLite gives ids at random. Numbers only,
    // worked out as each deal was written: text, and SQL's functions over it, would cost several
    // times as much a deal.
    if (query.exec(QStringLiteral("SELECT day, score, best, seven_letter_words FROM deal ORDER BY "
                                  "id"))) {
        while (query.next()) {
            const QVariant day = query.value(0);
            deals.append({day.isNull() ? QDate() : QDate::fromJulianDay(day.toLongLong()),
                          clampedInt(query.value(1)), clampedInt(query.value(2)),
                          clampedInt(query.value(3))});
        }
    }
    if (query.lastError().isValid())
        return failed(query.lastError(), folder, file);
    return {Opening::Ready, {}, 0, {}};
}

} // namespace

SqliteRecordStore::SqliteRecordStore(QString folder)
    : folder_(std::move(folder))
    , file_(folder_ + u'/' + kFileName) {}

void SqliteRecordStore::note(RecordTrouble::Kind kind, const QString& cause, const QString& copy) {
    if (!trouble_ && !troubleNoted_)
        trouble_ = RecordTrouble{kind, folder_, cause, copy};
}

std::optional<record::RecordTrouble> SqliteRecordStore::takeTrouble() {
    if (!trouble_)
        return std::nullopt;
    troubleNoted_ = true;
    return std::exchange(trouble_, std::nullopt);
}

bool SqliteRecordStore::setAside(const QString& reason, RecordTrouble::Kind failure) {
    AsideLock lock(file_ + kLockSuffix);
    if (const QString cause = lock.take(kBusyMs); !cause.isEmpty()) {
        note(failure, cause);
        return false;
    }
    // Judged again under the lock: another game may have set it aside first. A file a write or a
    // read found damaged may look whole from its first pages: checked all through.
    if (const QString cause = notRegular(file_); !cause.isEmpty()) {
        note(failure, cause);
        return false;
    }
    QString why = reason;
    {
        Connection connection;
        QSqlError error;
        if (!connection.open(file_, Connection::ReadWrite, error)) {
            note(failure, causeOf(error, folder_, file_));
            return false;
        }
        QSqlQuery query(connection.database());
        const Opening again = judge(query, folder_, file_);
        if (again.state == Opening::Failed) {
            note(failure, again.cause);
            return false;
        }
        if (again.state == Opening::Empty)
            return true; // gone: a new record is to be made
        if (again.state != Opening::NotOurs) {
            if (query.exec(QStringLiteral("PRAGMA quick_check")) && query.next() &&
                query.value(0).toString() == u"ok")
                return true;
            why = QStringLiteral("it is damaged");
        } else {
            why = again.cause;
        }
    }
    const QString copy = moveAside(file_);
    if (copy.isEmpty()) {
        note(failure, why + QStringLiteral(", and cannot be moved aside"));
        return false;
    }
    note(RecordTrouble::CopiedAside, why, copy);
    return true;
}

bool SqliteRecordStore::add(const record::RecordedDeal& deal) {
    unsaved_ << deal;
    writeUnsaved();
    return unsaved_.isEmpty();
}

void SqliteRecordStore::writeUnsaved() {
    bool setAsideOnce = false;
    int reopenings = 0;
    for (;;) {
        QString damage;      // why the file is to be set aside
        bool reopen = false; // another file is there now
        {
            Connection connection;
            const Opening opening = open(connection, Purpose::Write, folder_, file_);
            if (opening.state == Opening::NotOurs) {
                damage = opening.cause;
            } else if (opening.state != Opening::Ready) {
                note(RecordTrouble::NotSaved, opening.cause);
                return;
            }
            // Each deal on its own: one the file refuses never holds up another.
            for (qsizetype i = 0; damage.isEmpty() && !reopen && i < unsaved_.size();) {
                QString cause;
                switch (write(connection, unsaved_[i], opening, cause, folder_, file_)) {
                case Written::Saved:
                    unsaved_.removeAt(i);
                    break;
                case Written::Refused:
                    note(RecordTrouble::NotSaved, cause);
                    ++i;
                    break;
                case Written::Failed:
                    note(RecordTrouble::NotSaved, cause);
                    return;
                case Written::Damaged:
                    damage = cause;
                    break;
                case Written::Replaced:
                    reopen = true;
                    break;
                }
            }
        }
        if (reopen && ++reopenings > kReopenings) {
            note(RecordTrouble::NotSaved, QStringLiteral("it was replaced as it was written"));
            return;
        }
        if (reopen)
            continue;
        if (damage.isEmpty())
            return;
        if (setAsideOnce) {
            note(RecordTrouble::NotSaved, damage);
            return;
        }
        setAsideOnce = true;
        if (!setAside(damage, RecordTrouble::NotSaved))
            return;
    }
}

std::optional<QList<record::PlayedDeal>> SqliteRecordStore::read() {
    bool setAsideOnce = false;
    for (int opening = 0; opening <= kReopenings; ++opening) {
        QString damage;
        {
            Connection connection;
            const Opening opened = open(connection, Purpose::Read, folder_, file_);
            if (opened.state == Opening::Empty)
                return QList<record::PlayedDeal>(); // read-only, and nothing in it yet
            if (opened.state == Opening::Failed) {
                note(RecordTrouble::NotRead, opened.cause);
                return std::nullopt;
            }
            QList<record::PlayedDeal> deals;
            const Opening found = opened.state == Opening::NotOurs
                                      ? opened
                                      : readDeals(connection, deals, folder_, file_);
            if (found.state == Opening::Failed) {
                note(RecordTrouble::NotRead, found.cause);
                return std::nullopt;
            }
            damage = found.cause;
            // Read from the file opened: one put in its place since is read in its turn.
            if (damage.isEmpty() && identityOf(file_) == opened.file)
                return deals;
        }
        if (damage.isEmpty())
            continue;
        if (setAsideOnce) {
            note(RecordTrouble::NotRead, damage);
            return std::nullopt;
        }
        setAsideOnce = true;
        if (!setAside(damage, RecordTrouble::NotRead))
            return std::nullopt;
    }
    note(RecordTrouble::NotRead, QStringLiteral("it was replaced as it was read"));
    return std::nullopt;
}

QList<record::PlayedDeal> SqliteRecordStore::playedDeals() {
    QList<record::PlayedDeal> deals = read().value_or(QList<record::PlayedDeal>());
    for (const record::RecordedDeal& deal : std::as_const(unsaved_))
        deals.append(record::playedDeal(deal));
    return deals;
}

} // namespace platform
