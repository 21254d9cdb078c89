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
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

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

struct ToolRun {
    int status = -1;
    QStringList lines;
};

// record_tool, another game over the record in dataHome; the copy tool as user when given.
ToolRun runTool(const QStringList& args, const QString& dataHome, const QString& tool = {},
                const fakes::HeldBack& user = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, dataHome);
    process.setProcessEnvironment(environment);
    user.start(process, tool.isEmpty() ? qEnvironmentVariable("QUANDRIL_RECORD_TOOL") : tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        qWarning() << "record_tool" << args << "failed:" << process.readAllStandardError();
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
    void damagedFilesAreSetAside_data();
    void damagedFilesAreSetAside();
    void damageFoundByReading();
    void newerRecordIsLeftAlone();
    void notARegularFile();
    void fullDiskKeepsTheDealForLater();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void twoGamesAtOnce();
    void killedMidWrite();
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
    QCOMPARE(rows(store.file(), u"PRAGMA user_version"_s), QStringList{u"1"_s});
    QCOMPARE(rows(store.file(), u"SELECT id, finished, score, best, dealt1, dealt5, bonus2, "
                                "bonus3, answer1, answer3, answer5 FROM deal ORDER BY id"_s),
             (QStringList{
                 u"1|2026-12-15T20:15:00+01:00|286|338|HICCUPS|ENAMELS|DL3|TW-|HICCUPS||LENSES"_s,
                 u"2|2026-12-16T00:30:00+01:00|200|338|HICCUPS|ENAMELS|DL3|TW-|CAFÉ||ÉLANCÉS"_s,
                 u"3|2026-12-15T20:15:00+01:00|338|338|HICCUPS|ENAMELS|DL3|TW-|HICCUPS||LENSES"_s,
             }));
}

void TestRecordStore::anotherGamesDealsAreSeen() {
    // Each store reads only what was added since it last looked, by itself or by another game.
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

void TestRecordStore::damagedFilesAreSetAside_data() {
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<QStringList>("statements"); // make the file a database instead
    QByteArray noise(8192, Qt::Uninitialized);
    QRandomGenerator random(20);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QTest::newRow("random bytes") << noise << QStringList();
    QTest::newRow("text") << QByteArray("[HiScores]\nName01=Ann\nScore01=120\n") << QStringList();
    QTest::newRow("SQLite's header and nothing else")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xff') << QStringList();
    QTest::newRow("another program's database")
        << QByteArray()
        << QStringList{u"CREATE TABLE notes (text)"_s, u"INSERT INTO notes VALUES ('mine')"_s};
    QTest::newRow("a record cut short") << QByteArray() << QStringList{u"cut"_s};
}

void TestRecordStore::damagedFilesAreSetAside() {
    QFETCH(QByteArray, junk);
    QFETCH(QStringList, statements);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    platform::SqliteRecordStore store(folder);
    const QString copy = store.file() + u".unparsable"_s;
    if (statements == QStringList{u"cut"_s}) {
        {
            platform::SqliteRecordStore earlier(folder);
            for (int i = 0; i < 300; ++i)
                QVERIFY(earlier.add(deal(i)));
        }
        const QByteArray whole = contents(store.file());
        QVERIFY(whole.size() > qsizetype{16} * 1024);
        junk = whole.first(whole.size() / 2);
        writeFile(store.file(), junk);
    } else if (!statements.isEmpty()) {
        makeDatabase(store.file(), statements);
        junk = contents(store.file());
    } else {
        writeFile(store.file(), junk);
    }
    // What an older copy left: a log that must not be read into the new copy.
    writeFile(copy + u"-wal"_s, "an old log");

    QVERIFY(store.add(deal(100)));
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(trouble->kind, RecordTrouble::CopiedAside);
    QCOMPARE(trouble->cause, u"record.sqlite.unparsable"_s);
    QVERIFY(!store.takeTrouble()); // once
    QCOMPARE(contents(copy), junk);
    QVERIFY(!QFileInfo::exists(copy + u"-wal"_s));
    QCOMPARE(store.playedDeals(), playedDeals({100}));
    QVERIFY(!store.takeTrouble());
    QCOMPARE(platform::SqliteRecordStore(folder).playedDeals(), playedDeals({100}));
}

void TestRecordStore::damageFoundByReading() {
    // Whole in its first pages, which opening it reads, and scrambled further on.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    {
        platform::SqliteRecordStore earlier(folder);
        for (int i = 0; i < 600; ++i)
            QVERIFY(earlier.add(deal(i)));
    }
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
    makeDatabase(store.file(), {u"CREATE TABLE deal2 (x)"_s, u"PRAGMA user_version = 2"_s});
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

void TestRecordStore::notARegularFile() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"Quandril"_s);
    platform::SqliteRecordStore store(folder);
    QVERIFY(QDir().mkpath(store.file()));
    QVERIFY(!store.add(deal(100)));
    QCOMPARE(store.playedDeals(), playedDeals({100}));
    const auto trouble = store.takeTrouble();
    QVERIFY(trouble);
    QCOMPARE(trouble->cause, u"record.sqlite is not a regular file"_s);
    QVERIFY(QFileInfo(store.file()).isDir());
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
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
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
    const QString tool = dir.filePath(u"record_tool"_s);
    QVERIFY(QFile::copy(qEnvironmentVariable("QUANDRIL_RECORD_TOOL"), tool));
    QVERIFY(QFile::setPermissions(tool, everyone));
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

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
