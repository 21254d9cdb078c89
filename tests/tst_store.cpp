// The hall of fame in the real per-user settings store, in a temporary XDG_CONFIG_HOME.
#include "blockedstore.h"
#include "fakes.h"
#include "halloffame/store.h"
#include "platform/qt/qtsettingsstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// From ctest, which knows where it was built.
QString hofToolPath() {
    return qEnvironmentVariable("QUANDRIL_HOF_TOOL");
}

QString configHome() {
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QString storePath() {
    return configHome() + u"/Quandril/Quandril.conf"_s;
}

void removeStore() {
    QDir(configHome() + u"/Quandril"_s).removeRecursively();
}

// Runs hof_tool, another process over the same store, as a game started afresh would.
QByteArray hofTool(const QStringList& args) {
    QProcess tool;
    tool.start(hofToolPath(), args);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qWarning() << "hof_tool" << args << "failed:" << tool.readAllStandardError();
    return tool.readAllStandardOutput();
}

QList<halloffame::Place> dumped(const QByteArray& output) {
    QList<halloffame::Place> places;
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype space = line.indexOf(' ');
        places.append({QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(space))),
                       QString::fromUtf8(line.mid(space + 1))});
    }
    return places;
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT
private slots:
    void init() { removeStore(); }
    void firstStartWritesDefaultsInOrder();
    void emptyFirstNameResetsTheTable();
    void laterStartOnlyReads();
    void tableSurvivesARestart();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void handEditedStore();
    void concurrentEntriesAreAllKept();
    void unwritableStoreKeepsTheTable();
    void lockThatCannotBeTakenIsGivenUp();
};

void TestStore::firstStartWritesDefaultsInOrder() {
    fakes::MemoryStore memory;
    QVERIFY(halloffame::ensureDefaultTable(memory));
    QStringList expected;
    for (int place = 1; place <= 10; ++place)
        expected << u"Name%1=Guest"_s.arg(place, 2, 10, QChar(u'0'))
                 << u"Score%1=30"_s.arg(place, 2, 10, QChar(u'0'));
    QCOMPARE(memory.writes, expected);
    QCOMPARE(memory.copiesKept, 0); // nothing there worth a copy

    // A table already there is left alone.
    memory.values.insert(u"Name01"_s, u"Ann"_s);
    memory.writes.clear();
    QVERIFY(halloffame::ensureDefaultTable(memory));
    QVERIFY(memory.writes.isEmpty());

    platform::QtSettingsStore store;
    QVERIFY(halloffame::ensureDefaultTable(store));
    QVERIFY(QFile::exists(storePath()));
    QCOMPARE(store.location(), storePath());
    QCOMPARE(dumped(hofTool({u"dump"_s})).size(), 10);
    QCOMPARE(dumped(hofTool({u"dump"_s})).at(9), (halloffame::Place{u"Guest"_s, u"30"_s}));
}

void TestStore::emptyFirstNameResetsTheTable() {
    fakes::MemoryStore memory;
    memory.values.insert(u"Name02"_s, u"Bob"_s);
    memory.values.insert(u"Score02"_s, u"99"_s);
    QVERIFY(halloffame::ensureDefaultTable(memory));
    QCOMPARE(memory.values.value(u"Name02"_s), u"Guest"_s);
    QCOMPARE(memory.writes.size(), 20);
    QCOMPARE(memory.copiesKept, 1);
}

void TestStore::laterStartOnlyReads() {
    fakes::MemoryStore memory;
    memory.values.insert(u"Name01"_s, u"Ann"_s);
    QVERIFY(halloffame::ensureDefaultTable(memory));
    QCOMPARE(memory.readings, 1);
    QCOMPARE(memory.transactions, 0);
    QVERIFY(memory.writes.isEmpty());

    // The real store, over a table another game wrote, with a folder where its lock goes: a start
    // that tried to lock would wait for it and give up; one that wrote would touch the file.
    hofTool({u"enter"_s, u"120"_s, u"Ann"_s});
    QVERIFY(QDir(configHome() + u"/Quandril"_s).mkdir(u"Quandril.hiscores.lock"_s));
    const QDateTime written = QFileInfo(storePath()).lastModified();
    platform::QtSettingsStore store;
    QVERIFY(halloffame::ensureDefaultTable(store));
    QVERIFY(!store.lockGivenUp());
    QCOMPARE(QFileInfo(storePath()).lastModified(), written);
    QCOMPARE(halloffame::readTable(store)[0], (halloffame::Place{u"Ann"_s, u"120"_s}));
}

void TestStore::tableSurvivesARestart() {
    hofTool({u"enter"_s, u"120"_s, u"Ann"_s});
    hofTool({u"enter"_s, u"80"_s, u"Bob"_s});
    const auto places = dumped(hofTool({u"dump"_s}));
    QCOMPARE(places.size(), 10);
    QCOMPARE(places[0], (halloffame::Place{u"Ann"_s, u"120"_s}));
    QCOMPARE(places[1], (halloffame::Place{u"Bob"_s, u"80"_s}));
    QCOMPARE(places[9], (halloffame::Place{u"Guest"_s, u"30"_s}));

    platform::QtSettingsStore store;
    QCOMPARE(halloffame::readTable(store)[0], (halloffame::Place{u"Ann"_s, u"120"_s}));
}

void TestStore::awkwardNamesRoundTrip_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name :
         {u"Smith, John"_s, u"\"quoted\""_s, u"a=b"_s, u"[HiScores]"_s, u"semi;colon"_s,
          u"back\\slash"_s, u"  spaced  "_s, u"\u00c9lodie"_s, u"\u0416\u0435\u043d\u044f"_s,
          u"\u674e\u96f7"_s, u"\U0001F600 smile"_s, u"<b>Bob</b>"_s, u"#hash"_s, u"@at"_s,
          u"100%"_s, u"tab\there"_s, u"x\u00a0y"_s})
        QTest::newRow(qPrintable(name.toUtf8().toPercentEncoding())) << name;
}

void TestStore::awkwardNamesRoundTrip() {
    QFETCH(QString, name);
    hofTool({u"enter"_s, u"500"_s, name});
    const auto places = dumped(hofTool({u"dump"_s}));
    QCOMPARE(places.size(), 10);
    QCOMPARE(places[0].name, name);
    QCOMPARE(places[0].score, u"500"_s);
    QCOMPARE(places[1], (halloffame::Place{u"Guest"_s, u"30"_s}));
}

void TestStore::handEditedStore() {
    QDir().mkpath(configHome() + u"/Quandril"_s);
    QFile file(storePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[HiScores]\n"
               "Name01=Ann\nScore01=lots\n"
               "Name02=Bob\nScore02=-40\n"
               "Name03=Cy\nScore03=123456\n"
               "Name04=Di\nScore04=70\n"
               "Score05=65\n"
               "Name06=Flo\nScore06=60\n"
               "Name07=Gus\nScore07=55\n"
               "Name08=Hal\nScore08=50\n"
               "Name09=Ivy\nScore09=45\n"
               "Name10=Jo\n"
               "garbage line without equals\n");
    file.close();

    hofTool({u"enter"_s, u"68"_s, u"Kim"_s});
    const auto places = dumped(hofTool({u"dump"_s}));
    QCOMPARE(places.size(), 10);
    // The readable places keep their order around the new entry; unreadable scores count as 0.
    const QList<halloffame::Place> expected{
        {u"Di"_s, u"70"_s},  {u"Kim"_s, u"68"_s}, {u""_s, u"65"_s},    {u"Flo"_s, u"60"_s},
        {u"Gus"_s, u"55"_s}, {u"Hal"_s, u"50"_s}, {u"Ivy"_s, u"45"_s}, {u"Jo"_s, u"0"_s},
        {u"Cy"_s, u"0"_s},   {u"Bob"_s, u"0"_s}};
    QCOMPARE(places, expected);
}

void TestStore::concurrentEntriesAreAllKept() {
    hofTool({u"dump"_s});
    QList<QProcess*> games;
    for (int i = 0; i < 8; ++i) {
        auto* game = new QProcess(this);
        game->start(hofToolPath(), {u"enter"_s, QString::number(100 + i), u"Player %1"_s.arg(i)});
        games << game;
    }
    for (QProcess* game : std::as_const(games)) {
        QVERIFY(game->waitForFinished(60000));
        QCOMPARE(game->exitCode(), 0);
    }
    const auto places = dumped(hofTool({u"dump"_s}));
    QCOMPARE(places.size(), 10);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(places[7 - i],
                 (halloffame::Place{u"Player %1"_s.arg(i), QString::number(100 + i)}));
    QCOMPARE(places[8], (halloffame::Place{u"Guest"_s, u"30"_s}));
}

void TestStore::unwritableStoreKeepsTheTable() {
    fakes::BlockedStore blocked;
    platform::QtSettingsStore& store = *blocked.store;

    QVERIFY(!halloffame::ensureDefaultTable(store));
    // The game goes on with the table it could not save, defaults included.
    QCOMPARE(halloffame::currentTable(store), halloffame::defaultTable());
    QVERIFY(!halloffame::enterScore(store, 77, u"Ann"_s));
    const halloffame::Table table = halloffame::currentTable(store);
    QCOMPARE(table[0], (halloffame::Place{u"Ann"_s, u"77"_s}));
    QCOMPARE(table[9], (halloffame::Place{u"Guest"_s, u"30"_s}));
}

void TestStore::lockThatCannotBeTakenIsGivenUp() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"Quandril.hiscores.lock"_s));
    platform::QtSettingsStore store(dir.path());
    QVERIFY(!store.lockGivenUp());
    QVERIFY(halloffame::ensureDefaultTable(store)); // after one bounded wait
    QVERIFY(store.lockGivenUp());

    // Never waits again in the same run: two more rounds take less than one wait. The table is
    // still written.
    QElapsedTimer later;
    later.start();
    QVERIFY(halloffame::enterScore(store, 77, u"Ann"_s));
    QCOMPARE(halloffame::currentTable(store)[0], (halloffame::Place{u"Ann"_s, u"77"_s}));
    QVERIFY2(later.elapsed() < platform::QtSettingsStore::kLockWaitMs,
             qPrintable(QString::number(later.elapsed())));
    QVERIFY(QFile::exists(dir.filePath(u"Quandril.conf"_s)));
}

int main(int argc, char* argv[]) {
    // Never the player's own store: everything happens under a fresh configuration folder,
    // set before Qt first looks it up.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication app(argc, argv);
    TestStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store.moc"
