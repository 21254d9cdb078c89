// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record in a real SQLite file: kept across runs, shared by games running at once,
// and never the end of a game when the file is damaged, full, read-only or killed mid-write.
#include "heldback.h"
#include "platform/qt/sqliterecordstore.h"
#include "record/record.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using record::PlayedDeal;
using record::RecordedDeal;
using record::RecordTrouble;

namespace {

RecordedDeal deal(int score) {
    RecordedDeal deal;
    // Where it was played, an hour east of Greenwich.
    deal.finished = QDateTime(QDate(2026, 12, 15), QTime(20, 15), QTimeZone(3600));
    deal.score = score;
    deal.best = 338;
    deal.dealtWords = {u"HICCUPS"_s, u"FACADES"_s, u"THAWING"_s, u"BATCHED"_s, u"ENAMELS"_s};
    deal.bonusCodes = {u"---"_s, u"DL3"_s, u"TW-"_s, u"TL7"_s, u"DW-"_s};
    deal.answers = {u"HICCUPS"_s, u"FACE"_s, QString(), u"BATCHED"_s, u"LENSES"_s};
    return deal;
}

QList<PlayedDeal> playedDeals(std::initializer_list<int> scores) {
    QList<PlayedDeal> deals;
    for (const int score : scores)
        deals << record::playedDeal(deal(score));
    return deals;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The rows a query gives, each row's values joined by '|', read through a connection of its own.
QStringList rows(const QString& path, const QString& statement) {
    QStringList result;
    const QString name = u"check-%1"_s.arg(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
        QSqlQuery query(db);
        if (!db.open() || !query.exec(statement))
            return {u"<error: %1>"_s.arg(query.lastError().text())};
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            result << values.join(u'|');
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// A database of our own making, for files that are a database but not a record.
void makeDatabase(const QString& path, const QStringList& statements) {
    for (const QString& statement : statements)
        QCOMPARE(rows(path, statement).filter(u"<error"_s), QStringList());
}

// The deal table as version 1 of the record made it: the day and the count of seven-letter answers
// worked out by SQLite.
const QString kVersion1Table =
    u"CREATE TABLE deal (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, score INTEGER NOT NULL, "
    "best INTEGER NOT NULL, dealt1 TEXT NOT NULL, dealt2 TEXT NOT NULL, dealt3 TEXT NOT NULL, "
    "dealt4 TEXT NOT NULL, dealt5 TEXT NOT NULL, bonus1 TEXT NOT NULL, bonus2 TEXT NOT NULL, "
    "bonus3 TEXT NOT NULL, bonus4 TEXT NOT NULL, bonus5 TEXT NOT NULL, answer1 TEXT NOT NULL, "
    "answer2 TEXT NOT NULL, answer3 TEXT NOT NULL, answer4 TEXT NOT NULL, answer5 TEXT NOT NULL, "
    "day INTEGER GENERATED ALWAYS AS (CAST(julianday(substr(finished, 1, 10)) + 0.5 AS INTEGER)) "
    "STORED, seven_letter_words INTEGER GENERATED ALWAYS AS ((length(answer1) = 7) + "
    "(length(answer2) = 7) + (length(answer3) = 7) + (length(answer4) = 7) + "
    "(length(answer5) = 7)) STORED)"_s;

// Three deals as a player's file may hold them: one with a time that is no date, one of
// accented words.
const QStringList kVersion1Deals{
    u"INSERT INTO deal (finished, score, best, dealt1, dealt2, dealt3, dealt4, dealt5, bonus1, "
    "bonus2, bonus3, bonus4, bonus5, answer1, answer2, answer3, answer4, answer5) VALUES "
    "('2026-12-15T20:15:00+01:00', 286, 338, 'HICCUPS', 'FACADES', 'THAWING', 'BATCHED', "
    "'ENAMELS', '---', 'DL3', 'TW-', 'TL7', 'DW-', 'HICCUPS', 'FACE', '', 'BATCHED', 'LENSES'), "
    "('some evening', 50, 100, 'A', 'B', 'C', 'D', 'E', '---', '---', '---', '---', '---', "
    "'SEVENTH', '', '', '', ''), "
    "('2026-12-16T00:30:00+01:00', 200, 338, 'A', 'B', 'C', 'D', 'E', '---', '---', '---', "
    "'---', '---', 'CAFÉ', '', '', '', 'ÉLANCÉS')"_s};

// Each deal as "day|score|best|sevens", the day a Julian day number or "" when unknown: as the
// file holds it, and as the store read it.
QStringList asStored(const QString& path) {
    return rows(path, u"SELECT day, score, best, seven_letter_words FROM deal ORDER BY id"_s);
}
QStringList asStored(const QList<PlayedDeal>& deals) {
    QStringList stored;
    for (const PlayedDeal& deal : deals)
        stored << u"%1|%2|%3|%4"_s
                      .arg(deal.date.isValid() ? QString::number(deal.date.toJulianDay())
                                               : QString())
                      .arg(deal.score)
                      .arg(deal.best)
                      .arg(deal.sevenLetterWords);
    return stored;
}

// The files in folder, for the copies a test expects or forbids.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A record of count deals: the first written by the game, the others copied from it in one
// transaction, since writing each in a transaction of its own, as the game does, takes a while.
void makeRecord(const QString& folder, int count) {
    platform::SqliteRecordStore store(folder);
    QVERIFY(store.add(deal(0)));
    // Those the game writes, whichever the layout.
    const QString columns =
        rows(store.file(), u"SELECT group_concat(name, ', ') FROM pragma_table_xinfo('deal') "
                           "WHERE hidden = 0 AND name NOT IN ('id', 'score')"_s)
            .value(0);
    makeDatabase(store.file(), {u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < %1) INSERT INTO deal (score, %2) SELECT i, %2 FROM "
                                "deal, n"_s.arg(count - 1)
                                    .arg(columns)});
}

struct ToolRun {
    int status = -1;
    QStringList lines;
};

// record_tool, another game over the record in dataHome; the copy tool as user when given.
ToolRun runTool(const QStringList& args, const QString& dataHome, const QString& tool = {},
                const fakes::HeldBack& user = {}, int timeoutMs = 60000) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, dataHome);
    process.setProcessEnvironment(environment);
    user.start(process, tool.isEmpty() ? qEnvironmentVariable("QUANDRIL_RECORD_TOOL") : tool, args);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        qWarning() << "record_tool" << args << "failed:" << process.readAllStandardError();
        return {};
    }
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
}

} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void nothingIsOpenedUntilNeeded();
    void dealsSurviveARestart();
    void anotherGamesDealsAreSeen();
    void everyDealIsReadWhateverItsId();
    void eachDealIsTriedOnItsOwn_data();
    void eachDealIsTriedOnItsOwn();
    void olderRecordsAreBroughtUpToDate_data();
    void olderRecordsAreBroughtUpToDate();
    void damagedFilesAreSetAside_data();
    void damagedFilesAreSetAside();
    void damageFoundByReading();
    void newerRecordIsLeftAlone();
    void notARegularFile_data();
    void notARegularFile();
    void fullDiskKeepsTheDealForLater();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void readOnlyDisk();
    void heldByAnotherProgram();
    void twoGamesAtOnce();
    void killedMidWrite();
    void fileChangedWhileTheGameRuns_data();
    void fileChangedWhileTheGameRuns();
    void usedFromAThreadOfItsOwn();
};

void TestRecordStore::nothingIsOpenedUntilNeeded() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    {
        platform::SqliteRecordStore store(folder);
        QVERIFY(!QFileInfo::exists(folder));
    }
    QVERIFY(!QFileInfo::exists(folder));
    platform::SqliteRecordStore store(folder);
    QCOMPARE(store.playedDeals(), QList<PlayedDeal>());
    QVERIFY(!store.takeTrouble());
    QVERIFY(QFileInfo(store.file()).isFile());
}

void TestRecordStore::dealsSurviveARestart() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    RecordedDeal latin = deal(200);
    // Half past midnight an hour east of Greenwich is still the evening before in UTC: the day
    // is the player's.
    latin.finished = QDateTime(QDate(2026, 12, 16), QTime(0, 30), QTimeZone(3600));
    latin.answers = {u"CAFÉ"_s, QString(), QString(), QString(), u"ÉLANCÉS"_s};
    {
        platform::SqliteRecordStore store(folder);
        QVERIFY(store.add(deal(286)));
        QVERIFY(store.add(latin));
        QVERIFY(store.add(deal(338)));
        QVERIFY(!store.takeTrouble());
    }
    platform::SqliteRecordStore store(folder);
    const QList<PlayedDeal> expected{record::playedDeal(deal(286)),
                                     {QDate(2026, 12, 16), 200, 338, 1},
                                     record::playedDeal(deal(338))};
    QCOMPARE(store.playedDeals(), expected);

    // As a player querying it finds it.
    QCOMPARE(rows(store.file(), u"PRAGMA user_version"_s), QStringList{u"2"_s});
    QCOMPARE(rows(store.file(), u"SELECT id, finished, score, best, dealt1, dealt5, bonus2, "
                                "bonus3, answer1, answer3, answer5 FROM deal ORDER BY id"_s),
             (QStringList{
                 u"1|2026-12-15T20:15:00+01:00|286|338|HICCUPS|ENAMELS|DL3|TW-|HICCUPS||LENSES"_s,
                 u"2|2026-12-16T00:30:00+01:00|200|338|HICCUPS|ENAMELS|DL3|TW-|CAFÉ||ÉLANCÉS"_s,
                 u"3|2026-12-15T20:15:00+01:00|338|338|HICCUPS|ENAMELS|DL3|TW-|HICCUPS||LENSES"_s,
             }));
    // The day and the count of seven-letter answers as the game worked them out: plain values.
    QCOMPARE(asStored(store.file()), asStored(expected));
    QCOMPARE(rows(store.file(), u"SELECT name FROM pragma_table_xinfo('deal') WHERE hidden"_s),
             QStringList());
}

void TestRecordStore::anotherGamesDealsAreSeen() {
    // Each look reads the record as it is now, whichever game added to it.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    platform::SqliteRecordStore one(folder);
    platform::SqliteRecordStore other(folder);
    QVERIFY(one.add(deal(1)));
    QCOMPARE(one.playedDeals(), playedDeals({1}));
    QVERIFY(other.add(deal(2)));
    QVERIFY(one.add(deal(3)));
    QCOMPARE(one.playedDeals(), playedDeals({1, 2, 3}));
    QCOMPARE(one.playedDeals(), playedDeals({1, 2, 3}));
    QCOMPARE(other.playedDeals(), playedDeals({1, 2, 3}));
}

void TestRecordStore::everyDealIsReadWhateverItsId() {
    // Past the largest id, SQLite gives each new deal an id at random: a look that asked only for
    // ids above the last it saw would miss them.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    platform::SqliteRecordStore store(folder);
    QVERIFY(store.add(deal(1)));
    makeDatabase(
        store.file(),
        {u"INSERT INTO deal (id, finished, score, best, dealt1, dealt2, dealt3, dealt4, "
         "dealt5, bonus1, bonus2, bonus3, bonus4, bonus5, answer1, answer2, answer3, "
         "answer4, answer5) SELECT 9223372036854775807, finished, 2, best, dealt1, "
         "dealt2, dealt3, dealt4, dealt5, bonus1, bonus2, bonus3, bonus4, bonus5, answer1, "
         "answer2, answer3, answer4, answer5 FROM deal"_s});
    QCOMPARE(store.playedDeals().size(), 2);
    for (int score = 3; score <= 7; ++score)
        QVERIFY(store.add(deal(score)));
    QCOMPARE(rows(store.file(), u"SELECT count(*) FROM deal"_s), QStringList{u"7"_s});
    QCOMPARE(asStored(store.playedDeals()), asStored(store.file()));
}

void TestRecordStore::eachDealIsTriedOnItsOwn_data() {
    QTest::addColumn<QDateTime>("finished");
    QTest::addColumn<QString>("refusal"); // made by the player before the fifth deal
    QTest::addColumn<QString>("written"); // the scores the file holds
    QTest::addColumn<QString>("cause");
    const QDateTime evening(QDate(2026, 12, 15), QTime(20, 15), QTimeZone(3600));
    QTest::newRow("a trigger refusing the fifth deal")
        << evening
        << u"CREATE TRIGGER refuse BEFORE INSERT ON deal WHEN NEW.score = 5 BEGIN "
           "SELECT RAISE(ABORT, 'the fifth is refused'); END"_s
        << u"1 2 3 4 6 7"_s << u"the fifth is refused"_s;
    // Its time is no date SQLite or the player can read: the deal is kept, its day unknown.
    QTest::newRow("a clock past the year 9999")
        << QDateTime(QDate(10000, 1, 1), QTime(0, 0), QTimeZone(3600)) << QString()
        << u"1 2 3 4 5 6 7"_s << QString();
}

void TestRecordStore::eachDealIsTriedOnItsOwn() {
    QFETCH(QDateTime, finished);
    QFETCH(QString, refusal);
    QFETCH(QString, written);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    platform::SqliteRecordStore store(folder);
    QList<PlayedDeal> kept;
    QList<PlayedDeal> refused;
    for (int score = 1; score <= 7; ++score) {
        if (score == 5 && !refusal.isEmpty())
            makeDatabase(store.file(), {refusal});
        RecordedDeal played = deal(score);
        played.finished = finished;
        const bool writes = written.split(u' ').contains(QString::number(score));
        // False while the refused deal is still unwritten.
        QCOMPARE(store.add(played), refused.isEmpty() && writes);
        (writes ? kept : refused) << record::playedDeal(played);
    }
    QCOMPARE(rows(store.file(), u"SELECT group_concat(score, ' ') FROM deal"_s),
             QStringList{written});
    // Those written, then the one kept for later.
    QCOMPARE(store.playedDeals(), kept + refused);
    const auto trouble = store.takeTrouble();
    QCOMPARE(trouble ? trouble->cause : QString(), cause);
    if (refusal.isEmpty()) {
        QCOMPARE(
            rows(store.file(), u"SELECT count(*) FROM deal WHERE finished = '' AND day IS NULL"_s),
            QStringList{u"7"_s});
        QVERIFY(!store.playedDeals().constFirst().date.isValid());
    }
}

void TestRecordStore::olderRecordsAreBroughtUpToDate_data() {
    QTest::addColumn<QStringList>("statements"); // "game" for a record the game made
    QTest::addColumn<QStringList>("kept");       // besides the deals: the player's own additions
    QTest::addColumn<bool>("addFirst");          // or read it first
    const QString version1 = u"PRAGMA user_version = 1"_s;
    QTest::newRow("version 1") << QStringList{kVersion1Table} + kVersion1Deals +
                                      QStringList{version1}
                               << QStringList() << false;
    // sqlite3's .dump keeps the tables and rows but not user_version.
    QTest::newRow("version 1, restored from a dump")
        << QStringList{kVersion1Table} + kVersion1Deals << QStringList() << true;
    QTest::newRow("this version, restored from a dump")
        << QStringList{u"game"_s, u"PRAGMA user_version = 0"_s} << QStringList() << false;
    QTest::newRow("version 1 with a column, an index, a view and a trigger of the player's")
        << QStringList{kVersion1Table, u"ALTER TABLE deal ADD COLUMN note TEXT"_s,
                       u"CREATE INDEX by_day ON deal (day, seven_letter_words)"_s,
                       u"CREATE VIEW days AS SELECT DISTINCT day FROM deal"_s,
                       u"CREATE TRIGGER noted AFTER INSERT ON deal BEGIN UPDATE deal SET note = "
                       "'mine' WHERE id = NEW.id; END"_s} +
               kVersion1Deals + QStringList{version1}
        << QStringList{u"index|by_day"_s, u"view|days"_s, u"trigger|noted"_s} << true;
    QTest::newRow("worked out by SQLite otherwise, and not stored")
        << QStringList{QString(kVersion1Table)
                           .replace(u"+ 0.5 AS INTEGER)) STORED"_s, u"+ 0.5 AS INTEGER)) VIRTUAL"_s)
                           .replace(u"(length(answer5) = 7)) STORED"_s,
                                    u"(length(answer5) = 7)) VIRTUAL"_s)} +
               kVersion1Deals + QStringList{version1}
        << QStringList() << false;
}

void TestRecordStore::olderRecordsAreBroughtUpToDate() {
    QFETCH(QStringList, statements);
    QFETCH(QStringList, kept);
    QFETCH(bool, addFirst);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    platform::SqliteRecordStore store(folder);
    if (statements.value(0) == u"game") {
        makeRecord(folder, 3);
        statements.removeFirst();
    }
    makeDatabase(store.file(), statements);
    const QStringList before = asStored(store.file());
    const QStringList ids = rows(store.file(), u"SELECT id FROM deal ORDER BY id"_s);
    QCOMPARE(before.size(), 3);
    const QStringList added = asStored(playedDeals({4}));

    if (addFirst)
        QVERIFY(store.add(deal(4)));
    QCOMPARE(asStored(store.playedDeals()), before + (addFirst ? added : QStringList()));
    QVERIFY(!store.takeTrouble());
    QCOMPARE(rows(store.file(), u"PRAGMA user_version"_s),
             QStringList{QString::number(platform::SqliteRecordStore::kVersion)});
    QCOMPARE(rows(store.file(), u"SELECT name FROM pragma_table_xinfo('deal') WHERE hidden"_s),
             QStringList());
    QCOMPARE(
        rows(store.file(), u"SELECT id FROM deal WHERE id <= %1 ORDER BY id"_s.arg(ids.last())),
        ids);
    QCOMPARE(rows(store.file(), u"SELECT type, name FROM sqlite_schema WHERE name <> 'deal' "
                                "ORDER BY name"_s),
             kept);
    QCOMPARE(filesIn(folder), QStringList{u"record.sqlite"_s});
    QCOMPARE(rows(store.file(), u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
    // And written to as any record.
    if (!addFirst)
        QVERIFY(store.add(deal(4)));
    QCOMPARE(asStored(store.file()), before + added);
    if (!kept.isEmpty())
        QCOMPARE(rows(store.file(), u"SELECT note FROM deal ORDER BY id DESC LIMIT 1"_s),
                 QStringList{u"mine"_s});
}

void TestRecordStore::damagedFilesAreSetAside_data() {
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<QStringList>("statements"); // make the file a database instead
    QTest::addColumn<QString>("cause");
    QByteArray noise(8192, Qt::Uninitialized);
    QRandomGenerator random(20);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    const QString notSqlite = u"it is not an SQLite database"_s;
    QTest::newRow("random bytes") << noise << QStringList() << notSqlite;
    QTest::newRow("text") << QByteArray("[HiScores]\nName01=Ann\nScore01=120\n") << QStringList()
                          << notSqlite;
    QTest::newRow("SQLite's header and nothing else")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xff') << QStringList()
        << notSqlite;
    QTest::newRow("another program's database")
        << QByteArray()
        << QStringList{u"CREATE TABLE notes (text)"_s, u"INSERT INTO notes VALUES ('mine')"_s}
        << u"its deal table is missing"_s;
    QTest::newRow("a record cut short")
        << QByteArray() << QStringList{u"cut"_s} << u"it is damaged"_s;
    QTest::newRow("a record without its deal table")
        << QByteArray() << QStringList{u"game"_s, u"DROP TABLE deal"_s}
        << u"its deal table is missing"_s;
    QTest::newRow("a record with a column renamed")
        << QByteArray()
        << QStringList{u"game"_s, u"ALTER TABLE deal RENAME COLUMN answer3 TO third"_s}
        << u"its deal table has no column answer3"_s;
}

void TestRecordStore::damagedFilesAreSetAside() {
    QFETCH(QByteArray, junk);
    QFETCH(QStringList, statements);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    platform::SqliteRecordStore store(folder);
    if (statements.value(0) == u"cut" || statements.value(0) == u"game")
        makeRecord(folder, 300);
    if (statements.value(0) == u"cut") {
        const QByteArray whole = contents(store.file());
        QVERIFY(whole.size() > qsizetype{16} * 1024);
        junk = whole.first(whole.size() / 2);
        writeFile(store.file(), junk);
    } else if (!statements.isEmpty()) {
        makeDatabase(store.file(), statements.mid(statements.value(0) == u"game" ? 1 : 0));
        junk = contents(store.file());
    } else {
        writeFile(store.file(), junk);
    }
    // A copy set aside earlier, with its log: neither is replaced, nor read into the new copy.
    const QString copy = store.file() + u".unparsable"_s;
    writeFile(copy, "an earlier copy");
    writeFile(copy + u"-wal"_s, "its log");

    QVERIFY(store.add(deal(100)));
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(record::troubleText(*trouble),
             u"Your record in %1 could not be used (%2): kept as record.sqlite.unparsable.2, and a "
             "new one begun."_s.arg(folder, cause));
    QVERIFY(!store.takeTrouble()); // once
    QCOMPARE(contents(copy + u".2"_s), junk);
    QCOMPARE(contents(copy), "an earlier copy");
    QCOMPARE(contents(copy + u"-wal"_s), "its log");
    QCOMPARE(filesIn(folder),
             (QStringList{u"record.sqlite"_s, u"record.sqlite.unparsable"_s,
                          u"record.sqlite.unparsable-wal"_s, u"record.sqlite.unparsable.2"_s}));
    QCOMPARE(store.playedDeals(), playedDeals({100}));
    QVERIFY(!store.takeTrouble());
    QCOMPARE(platform::SqliteRecordStore(folder).playedDeals(), playedDeals({100}));
}

void TestRecordStore::damageFoundByReading() {
    // Whole in its first pages, which opening it reads, and scrambled further on.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    makeRecord(folder, 600);
    platform::SqliteRecordStore store(folder);
    QByteArray damaged = contents(store.file());
    constexpr qsizetype kPage = 4096;
    QVERIFY(damaged.size() > 16 * kPage);
    for (qsizetype i = 4 * kPage; i < damaged.size() - kPage; i += 7)
        damaged[i] = char(i * 31);
    writeFile(store.file(), damaged);

    QCOMPARE(store.playedDeals(), QList<PlayedDeal>());
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(trouble->kind, RecordTrouble::CopiedAside);
    QCOMPARE(contents(store.file() + u".unparsable"_s), damaged);
    QVERIFY(store.add(deal(5)));
    QCOMPARE(platform::SqliteRecordStore(folder).playedDeals(), playedDeals({5}));
}

void TestRecordStore::newerRecordIsLeftAlone() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    platform::SqliteRecordStore store(folder);
    makeDatabase(store.file(),
                 {u"CREATE TABLE deal2 (x)"_s,
                  u"PRAGMA user_version = %1"_s.arg(platform::SqliteRecordStore::kVersion + 1)});
    const QByteArray before = contents(store.file());

    QVERIFY(!store.add(deal(100)));
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(
        record::troubleText(*trouble),
        u"Your record could not be saved in %1: it was written by a newer Quandril."_s.arg(folder));
    // The game goes on, its deals kept for the run.
    QVERIFY(!store.add(deal(120)));
    QCOMPARE(store.playedDeals(), playedDeals({100, 120}));
    QVERIFY(!store.takeTrouble());
    QCOMPARE(contents(store.file()), before);
}

void TestRecordStore::notARegularFile_data() {
    QTest::addColumn<QString>("name"); // of what is not a regular file
    QTest::addColumn<bool>("pipe");    // or a folder
    QTest::addColumn<bool>("damaged"); // the record, so that it is to be moved aside under the lock
    QTest::newRow("a folder as the record") << u"record.sqlite"_s << false << false;
    QTest::newRow("a pipe as the record") << u"record.sqlite"_s << true << false;
    QTest::newRow("a pipe as its log") << u"record.sqlite-wal"_s << true << false;
    QTest::newRow("a pipe as the lock") << u"record.sqlite.lock"_s << true << true;
    QTest::newRow("a folder as the lock") << u"record.sqlite.lock"_s << false << true;
}

void TestRecordStore::notARegularFile() {
    // Judged before it is opened: SQLite would fail on a folder, and a read of a pipe waits for
    // ever. Another game, so that a wait cannot hold up the test.
    QFETCH(QString, name);
    QFETCH(bool, pipe);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + name;
    if (damaged)
        writeFile(folder + u"/record.sqlite"_s, "not a record");
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkpath(path));
    const QStringList before = filesIn(folder);

    const ToolRun run = runTool({u"add"_s, u"1"_s}, dir.path(), {}, {}, 20000);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.lines, QStringList{u"Your record could not be saved in %1: %2 is not a regular "
                                    "file."_s.arg(folder, name)});
    QCOMPARE(filesIn(folder), before);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(S_ISFIFO(status.st_mode), pipe);
    if (damaged)
        QCOMPARE(contents(folder + u"/record.sqlite"_s), "not a record");
}

void TestRecordStore::fullDiskKeepsTheDealForLater() {
    fakes::SmallDisk disk(512);
    if (!disk.mounted())
        return disk.runInANamespace();
    const QString folder = disk.filePath(u"Quandril"_s);
    platform::SqliteRecordStore store(folder);
    QVERIFY(store.add(deal(1)));
    QVERIFY(store.add(deal(2)));
    QVERIFY(disk.leaveFree(0));

    QVERIFY(!store.add(deal(3)));
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(record::troubleText(*trouble),
             u"Your record could not be saved in %1: the disk is full."_s.arg(folder));
    QCOMPARE(store.playedDeals(), playedDeals({1, 2, 3}));
    // A game started now finds the record as it was, and cannot add to it either.
    const ToolRun other = runTool({u"add"_s, u"1"_s}, disk.path());
    QCOMPARE(other.status, 1);
    QCOMPARE(other.lines.value(0),
             u"Your record could not be saved in %1: the disk is full."_s.arg(folder));
    QCOMPARE(runTool({u"count"_s}, disk.path()).lines, QStringList{u"2"_s});

    // Once there is room, the deal kept for later is written before the next.
    disk.makeRoom();
    QVERIFY(store.add(deal(4)));
    QVERIFY(!store.takeTrouble());
    QCOMPARE(platform::SqliteRecordStore(folder).playedDeals(), playedDeals({1, 2, 3, 4}));
    QCOMPARE(rows(store.file(), u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
}

void TestRecordStore::readOnlyFolder_data() {
    QTest::addColumn<bool>("recordExists");
    QTest::newRow("no record yet") << false;
    QTest::newRow("a record made earlier") << true;
}

void TestRecordStore::readOnlyFolder() {
    QFETCH(bool, recordExists);
    QTemporaryDir dir;
    const auto everyone = fakes::kOpenToAll;
    QVERIFY(QFile::setPermissions(dir.path(), everyone));
    const QString folder = dir.filePath(u"data/Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(dir.filePath(u"data"_s), everyone));
    const QString file = folder + u"/record.sqlite"_s;
    if (recordExists) {
        platform::SqliteRecordStore store(folder);
        QVERIFY(store.add(deal(1)));
    }
    // Another game, run by someone who may read the folder but not write in it.
    const QString tool =
        fakes::runnableCopy(qEnvironmentVariable("QUANDRIL_RECORD_TOOL"), dir.path());
    QVERIFY(!tool.isEmpty());
    QVERIFY(QFile::setPermissions(folder, everyone & ~QFile::WriteOwner));
    const auto writable = qScopeGuard([&] { QFile::setPermissions(folder, everyone); });
    const fakes::HeldBack user =
        fakes::heldBackBy(dir.path(), u"touch -- \"$1/probe\" && rm -- \"$1/probe\""_s, {folder});
    if (!user.found)
        QSKIP(qPrintable(user.why));
    const QByteArray before = contents(file);

    const ToolRun run = runTool({u"add"_s, u"1"_s}, dir.filePath(u"data"_s), tool, user);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.lines,
             QStringList{
                 u"Your record could not be saved in %1: its folder is read-only."_s.arg(folder)});
    QCOMPARE(contents(file), before);
    // What it can read, it shows.
    if (recordExists)
        QCOMPARE(runTool({u"count"_s}, dir.filePath(u"data"_s), tool, user).lines,
                 QStringList{u"1"_s});
}

void TestRecordStore::readOnlyDisk() {
    fakes::SmallDisk disk(512);
    if (!disk.mounted())
        return disk.runInANamespace();
    const QString folder = disk.filePath(u"Quandril"_s);
    {
        platform::SqliteRecordStore earlier(folder);
        QVERIFY(earlier.add(deal(1)));
        QVERIFY(earlier.add(deal(2)));
    }
    QVERIFY(disk.makeReadOnly());
    platform::SqliteRecordStore store(folder);
    QCOMPARE(store.playedDeals(), playedDeals({1, 2}));
    QVERIFY(!store.takeTrouble());
    QVERIFY(!store.add(deal(3)));
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(record::troubleText(*trouble),
             u"Your record could not be saved in %1: its folder is read-only."_s.arg(folder));
    QCOMPARE(store.playedDeals(), playedDeals({1, 2, 3}));
}

void TestRecordStore::heldByAnotherProgram() {
    // Any program may hold the file, a game or not: the game waits its while, then says so.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    platform::SqliteRecordStore store(folder);
    QVERIFY(store.add(deal(1)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"holder"_s);
        db.setDatabaseName(store.file());
        QVERIFY(db.open());
        QSqlQuery hold(db);
        QVERIFY(hold.exec(u"BEGIN EXCLUSIVE"_s));
        QVERIFY(!store.add(deal(2)));
        QVERIFY(hold.exec(u"COMMIT"_s));
    }
    QSqlDatabase::removeDatabase(u"holder"_s);
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(record::troubleText(*trouble),
             u"Your record could not be saved in %1: another program is using it."_s.arg(folder));
    QVERIFY(store.add(deal(3)));
    QCOMPARE(platform::SqliteRecordStore(folder).playedDeals(), playedDeals({1, 2, 3}));
}

void TestRecordStore::twoGamesAtOnce() {
    QTemporaryDir dir;
    constexpr int kEach = 150;
    QList<QProcess*> games;
    for (int i = 0; i < 2; ++i) {
        auto* game = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, dir.path());
        game->setProcessEnvironment(environment);
        games << game;
    }
    for (QProcess* game : std::as_const(games))
        game->start(qEnvironmentVariable("QUANDRIL_RECORD_TOOL"),
                    {u"add"_s, QString::number(kEach)});
    for (QProcess* game : std::as_const(games)) {
        QVERIFY(game->waitForFinished(60000));
        QCOMPARE(game->exitCode(), 0);
        QCOMPARE(game->readAllStandardOutput().count("added\n"), kEach);
        delete game;
    }
    const QString file = dir.filePath(u"Quandril/record.sqlite"_s);
    QCOMPARE(rows(file, u"SELECT count(*) FROM deal"_s), QStringList{QString::number(2 * kEach)});
    QCOMPARE(rows(file, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
}

void TestRecordStore::killedMidWrite() {
    // Killed at a different moment each round, the game loses at most the deal it was writing:
    // every deal it said was added is there, and the file stays whole.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Quandril/record.sqlite"_s);
    QRandomGenerator random(15);
    qsizetype stored = 0;
    for (int round = 0; round < 6; ++round) {
        QProcess game;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, dir.path());
        game.setProcessEnvironment(environment);
        game.start(qEnvironmentVariable("QUANDRIL_RECORD_TOOL"), {u"add"_s, u"1000000"_s});
        QByteArray said;
        while (!said.contains("added\n") && game.waitForReadyRead(30000))
            said += game.readAllStandardOutput();
        QTest::qWait(int(random.bounded(5, 150)));
        game.kill();
        QVERIFY(game.waitForFinished(30000));
        said += game.readAllStandardOutput();
        const qsizetype added = said.count("added\n");
        QVERIFY(added > 0);
        const qsizetype now = rows(file, u"SELECT count(*) FROM deal"_s).value(0).toLongLong();
        QVERIFY2(now == stored + added || now == stored + added + 1,
                 qPrintable(
                     u"%1 stored before, %2 said added, %3 now"_s.arg(stored).arg(added).arg(now)));
        stored = now;
    }
    QCOMPARE(rows(file, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
    QCOMPARE(platform::SqliteRecordStore(dir.filePath(u"Quandril"_s)).playedDeals().size(), stored);
}

void TestRecordStore::fileChangedWhileTheGameRuns_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("killed"); // or closed as the game closes
    QTest::addColumn<int>("deals");   // the record holds in the end
    QTest::newRow("its log deleted, the game closed") << u"log deleted"_s << false << 7;
    QTest::newRow("its log deleted, the game killed") << u"log deleted"_s << true << 7;
    QTest::newRow("junk in its log") << u"junk log"_s << false << 7;
    // Of a backup of two deals: the game's first three went with the file it replaced.
    QTest::newRow("the file replaced") << u"replaced"_s << false << 6;
}

void TestRecordStore::fileChangedWhileTheGameRuns() {
    // A game adds three deals, someone changes the file, another game adds two, and the first two
    // more: every deal either game said it added is in the file that is there now.
    QFETCH(QString, change);
    QFETCH(bool, killed);
    QFETCH(int, deals);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, dir.path());
    game.setProcessEnvironment(environment);
    game.start(qEnvironmentVariable("QUANDRIL_RECORD_TOOL"), {u"serve"_s});
    QVERIFY(game.waitForStarted());
    const auto add = [&game] {
        game.write("add\n");
        while (!game.canReadLine() && game.waitForReadyRead(30000)) {
        }
        return game.readLine();
    };
    for (int i = 0; i < 3; ++i)
        QCOMPARE(add(), "added\n");

    if (change == u"log deleted") {
        QFile::remove(file + u"-wal"_s);
        QFile::remove(file + u"-shm"_s);
    } else if (change == u"junk log") {
        QByteArray junk(8192, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& byte : junk)
            byte = char(random.bounded(256));
        writeFile(file + u"-wal"_s, junk);
    } else {
        QTemporaryDir backup;
        QCOMPARE(runTool({u"add"_s, u"2"_s}, backup.path()).status, 0);
        QCOMPARE(std::rename(QFile::encodeName(backup.filePath(u"Quandril/record.sqlite"_s)),
                             QFile::encodeName(file)),
                 0);
    }
    QCOMPARE(runTool({u"add"_s, u"2"_s}, dir.path()).status, 0);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(add(), "added\n");
    if (killed) {
        game.kill();
    } else {
        game.closeWriteChannel();
    }
    QVERIFY(game.waitForFinished(30000));
    if (!killed)
        QCOMPARE(game.exitCode(), 0);

    QCOMPARE(rows(file, u"SELECT count(*) FROM deal"_s), QStringList{QString::number(deals)});
    QCOMPARE(rows(file, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
    QCOMPARE(filesIn(folder).filter(u"unparsable"_s), QStringList());
}

void TestRecordStore::usedFromAThreadOfItsOwn() {
    // As the record keeper uses it: every call on a thread of its own, the store then destroyed on
    // the main thread once that thread has ended. Qt SQL warns of a connection used, or closed,
    // on a thread other than the one that made it.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QTemporaryDir dir;
    auto store = std::make_unique<platform::SqliteRecordStore>(dir.filePath(u"Quandril"_s));
    QList<PlayedDeal> read;
    std::unique_ptr<QThread> thread(QThread::create([&store, &read] {
        (void)store->add(deal(1));
        read = store->playedDeals();
    }));
    thread->start();
    QVERIFY(thread->wait(60000));
    thread.reset();
    store.reset();
    QCOMPARE(read, playedDeals({1}));
}

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
