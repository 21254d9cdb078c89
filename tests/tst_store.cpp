// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame in the real per-user settings store, in a temporary XDG_CONFIG_HOME.
#include "blockedstore.h"
#include "fakes.h"
#include "halloffame/store.h"
#include "heldback.h"
#include "platform/qt/initext.h"
#include "platform/qt/qtsettingsstore.h"
#include "smalldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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

struct ToolRun {
    int status = -1;
    QByteArray output;
    QString error; // what the game would tell the player
};

// Runs hof_tool, another process over the store in config, as a game started afresh would.
// As user when given, the copy tool then.
ToolRun runHofTool(const QStringList& args, const QString& config, const fakes::HeldBack& user = {},
                   const QString& tool = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, config);
    process.setProcessEnvironment(environment);
    user.start(process, tool.isEmpty() ? hofToolPath() : tool, args);
    const bool ended =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    if (!ended)
        qWarning() << "hof_tool" << args << "failed:" << error;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput(), error};
}

QByteArray hofTool(const QStringList& args) {
    const ToolRun run = runHofTool(args, configHome());
    if (run.status != 0)
        qWarning() << "hof_tool" << args << "exited with" << run.status;
    return run.output;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes, int secondsOld = 0) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush()); // before the time is set, which the write would move on
    if (secondsOld > 0) {
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsOld),
                                 QFileDevice::FileModificationTime));
    }
}

// What the copies beside a settings file hold, by name.
QMap<QString, QByteArray> copiesBeside(const QString& file) {
    const QFileInfo info(file);
    QMap<QString, QByteArray> copies;
    for (const QString& name : info.dir().entryList({info.fileName() + u".*"_s}, QDir::Files))
        copies.insert(name, contents(info.dir().filePath(name)));
    return copies;
}

// The file as the game writes it for a table of ten players.
QByteArray gamesOwnFile() {
    QMap<QString, QString> table;
    for (int place = 1; place <= 10; ++place) {
        table.insert(u"Name%1"_s.arg(place, 2, 10, QChar(u'0')), u"Player %1"_s.arg(place));
        table.insert(u"Score%1"_s.arg(place, 2, 10, QChar(u'0')), QString::number(200 - place));
    }
    return platform::iniSection(u"HiScores"_s, table);
}

// The value QSettings reads from a file holding text, each file new to it.
QVariant readBack(const QByteArray& text, const QString& key) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"read.conf"_s);
    writeFile(path, text);
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return u"<status %1>"_s.arg(settings.status());
    return settings.value(key);
}

// Names no keyboard gives easily, and the bytes Qt's reader treats specially.
QList<std::pair<const char*, QString>> hostileNames() {
    const QChar nul(0);
    return {
        {"quotes", u"\"quoted\""_s},
        {"a lone quote", u"\""_s},
        {"comma", u"Smith, John"_s},
        {"semicolon", u"semi;colon"_s},
        {"starts with a semicolon", u";comment"_s},
        {"equals", u"a=b"_s},
        {"backslashes", u"back\\slash \\x41 \\0 ends\\"_s},
        {"spaces around", u"  spaced  "_s},
        {"one space", u" "_s},
        {"empty", QString()},
        {"at sign", u"@at"_s},
        {"two at signs", u"@@"_s},
        {"typed-value prefixes", u"@ByteArray(abc)"_s},
        {"@Variant", u"@Variant(\\0\\0\\0\\x7f)"_s},
        {"@String", u"@String(x)"_s},
        {"@Invalid", u"@Invalid()"_s},
        {"@Rect", u"@Rect(1 2 3 4)"_s},
        {"section header", u"[HiScores]"_s},
        {"hash", u"#hash"_s},
        {"tab then hex digits", u"tab\tbeef"_s},
        {"newline then hex digits", u"new\nAbc"_s},
        {"carriage return", u"cr\rlf\r\n"_s},
        {"NUL then hex digits", u"nul"_s + nul + u"0beef"_s},
        {"NUL then octal digits", nul + u"777"_s},
        {"NULs only", QString(3, nul)},
        {"control characters then hex digits", QString(QChar(1)) + u"F"_s + QChar(0x1f) + u"A"_s +
                                                   QChar(0x7f) + QChar(0x85) + QChar(0x9f)},
        {"non-BMP", u"\U0001F600 smile \U00010348"_s},
        {"lone high surrogate", u"a"_s + QChar(0xD800) + u"b"_s},
        {"lone low surrogate then hex", QChar(0xDC00) + u"f00"_s},
        {"surrogates the wrong way round", QString(QChar(0xDC00)) + QChar(0xD800)},
        {"byte order mark", u"\ufeffBOM"_s},
        {"accents and scripts", u"\u00c9lodie \u0416\u0435\u043d\u044f \u674e\u96f7"_s},
        {"non-breaking space at the end", u"x\u00a0"_s},
        {"markup", u"<b>Bob</b>"_s},
        {"percent", u"100%"_s},
        {"a megabyte",
         QString(qsizetype(1024) * 1024, u'\u00e9') + u"\U0001F600"_s + QString(3, u'9')},
    };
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
    void fileReadsBackExactly_data();
    void fileReadsBackExactly();
    void randomValuesReadBackExactly();
    void sameSizeRewritesAreSeen();
    void fullDiskLeavesTheTableAsItWas();
    void fullDiskLeavesTheOldCopy();
    void foreignSettingsAreCopiedAside();
    void windowSectionIsTheGames();
    void copyIsKeptFromAFileAnotherGameRewrote();
    void whatARewriteWouldLoseIsKept_data();
    void whatARewriteWouldLoseIsKept();
    void copiesAreKeptOncePerContent();
    void nothingLargerThanAHallOfFame();
    void handEditedStore();
    void concurrentEntriesAreAllKept();
    void unwritableStoreKeepsTheTable();
    void readOnlyPlaceIsNamed_data();
    void readOnlyPlaceIsNamed();
    void everyRoundIsEnded();
    void noticesGivenOnce_data();
    void noticesGivenOnce();
    void folderFromTheEnvironment_data();
    void folderFromTheEnvironment();
    void whatStandsAtTheFile_data();
    void whatStandsAtTheFile();
    void lockThatCannotBeTakenIsGivenUp_data();
    void lockThatCannotBeTakenIsGivenUp();
    void halfWrittenLockIsTakenOver();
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

void TestStore::everyRoundIsEnded() {
    // Each way through each call: a table found, one made, one that could not be saved, an entry.
    fakes::MemoryStore memory;
    QVERIFY(halloffame::ensureDefaultTable(memory));
    QVERIFY(halloffame::ensureDefaultTable(memory));
    QCOMPARE(halloffame::currentTable(memory)[0].name, u"Guest"_s);
    QVERIFY(halloffame::enterScore(memory, 40, u"Ann"_s));
    memory.failWrites = true;
    memory.values.clear();
    QVERIFY(!halloffame::ensureDefaultTable(memory));
    QVERIFY(!halloffame::enterScore(memory, 40, u"Ann"_s));
    QCOMPARE(memory.transactions, 5);
    QCOMPARE(memory.readings, 3);
    QCOMPARE(memory.openRounds, 0);
    QCOMPARE(memory.strayCommits, 0);
}

void TestStore::noticesGivenOnce_data() {
    using halloffame::StoreNotice;
    using halloffame::StoreNotices;
    using halloffame::StoreOutcome;
    QTest::addColumn<StoreOutcome>("outcome");
    QTest::addColumn<bool>("lockGivenUp");
    QTest::addColumn<bool>("movedAside");
    QTest::addColumn<StoreNotices>("given");
    QTest::addColumn<StoreNotice>("notice");
    QTest::addColumn<StoreNotices>("givenAfter");

    const StoreNotices none;
    const StoreNotices lock{true, false, false};
    const StoreNotices lost{false, true, false};
    const StoreNotices both{true, true, false};
    const StoreNotices moved{false, false, true};
    const StoreNotices movedAndLost{false, true, true};
    const auto row = [](const char* name, StoreOutcome outcome, bool lockGivenUp, bool movedAside,
                        StoreNotices given, StoreNotice notice, StoreNotices givenAfter) {
        QTest::newRow(name) << outcome << lockGivenUp << movedAside << given << notice
                            << givenAfter;
    };
    row("read, all well", StoreOutcome::Read, false, false, none, StoreNotice::None, none);
    row("saved", StoreOutcome::Saved, false, false, none, StoreNotice::None, none);
    row("lock given up on a read", StoreOutcome::Read, true, false, none, StoreNotice::LockGivenUp,
        lock);
    row("lock given up, told before", StoreOutcome::Saved, true, false, lock, StoreNotice::None,
        lock);
    row("not saved", StoreOutcome::NotSaved, false, false, none, StoreNotice::NotSaved, lost);
    row("not saved, told before", StoreOutcome::NotSaved, false, false, lost, StoreNotice::None,
        lost);
    row("both at once: the lost write stays in view", StoreOutcome::NotSaved, true, false, none,
        StoreNotice::NotSaved, both);
    row("not saved after the lock was told", StoreOutcome::NotSaved, true, false, lock,
        StoreNotice::NotSaved, both);
    row("moved aside", StoreOutcome::Saved, false, true, none, StoreNotice::MovedAside, moved);
    row("moved aside, told before", StoreOutcome::Read, false, true, moved, StoreNotice::None,
        moved);
    row("moved aside and not saved: the lost write stays in view", StoreOutcome::NotSaved, false,
        true, none, StoreNotice::NotSaved, movedAndLost);
}

void TestStore::noticesGivenOnce() {
    QFETCH(halloffame::StoreOutcome, outcome);
    QFETCH(bool, lockGivenUp);
    QFETCH(bool, movedAside);
    QFETCH(halloffame::StoreNotices, given);
    QFETCH(halloffame::StoreNotice, notice);
    QFETCH(halloffame::StoreNotices, givenAfter);
    const halloffame::StoreNoticeChoice choice =
        halloffame::storeNotice(outcome, lockGivenUp, movedAside, given);
    QCOMPARE(choice.notice, notice);
    QVERIFY(choice.given == givenAfter);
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

void TestStore::fileReadsBackExactly_data() {
    QTest::addColumn<QString>("name");
    for (const auto& [row, name] : hostileNames())
        QTest::newRow(row) << name;
}

void TestStore::fileReadsBackExactly() {
    QFETCH(QString, name);
    // The file's text, read by a QSettings that has never seen it.
    const QByteArray text = platform::iniSection(u"HiScores"_s, {{u"Name01"_s, name}});
    const QVariant read = readBack(text, u"HiScores/Name01"_s);
    QCOMPARE(read.typeId(), int(QMetaType::QString));
    QCOMPARE(read.toString(), name);

    // The real store, and a second one reading what it wrote.
    QTemporaryDir dir;
    platform::QtSettingsStore store(dir.path());
    QVERIFY(halloffame::ensureDefaultTable(store));
    QVERIFY(halloffame::enterScore(store, 500, name));
    platform::QtSettingsStore later(dir.path());
    QCOMPARE(halloffame::readTable(later)[0], (halloffame::Place{name, u"500"_s}));
    QCOMPARE(halloffame::readTable(later)[1], (halloffame::Place{u"Guest"_s, u"30"_s}));
}

void TestStore::randomValuesReadBackExactly() {
    // Two thousand values from the characters the reader treats specially, mixed with hex digits
    // and halves of surrogate pairs: one file, read back by a QSettings new to it.
    const QList<char16_t> alphabet{0,      1,      9,      10,     13,     31,     u' ',  u'"',
                                   u'\\',  u';',   u',',   u'=',   u'@',   u'#',   u'[',  u']',
                                   u'%',   u'0',   u'7',   u'9',   u'a',   u'f',   u'F',  u'g',
                                   u'x',   u'(',   u')',   0x7f,   0x85,   0xa0,   0xe9,  0xfeff,
                                   0xd83d, 0xde00, 0xd800, 0xdfff, 0xfffd, 0xffff, 0x674e};
    QRandomGenerator random(16);
    QMap<QString, QString> values;
    for (int i = 0; i < 2000; ++i) {
        QString value;
        const int length = random.bounded(0, 12);
        for (int k = 0; k < length; ++k)
            value += QChar(alphabet[random.bounded(int(alphabet.size()))]);
        values.insert(u"Key%1"_s.arg(i), value);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"random.conf"_s);
    writeFile(path, platform::iniSection(u"Section"_s, values));
    const QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(settings.allKeys().size(), values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant read = settings.value(u"Section/"_s + it.key());
        QCOMPARE(read.typeId(), int(QMetaType::QString));
        QVERIFY2(read.toString() == it.value(),
                 qPrintable(it.key() + u": "_s + platform::iniValue(it.value())));
    }
}

void TestStore::sameSizeRewritesAreSeen() {
    // Two games in one process share Qt's reading of the file, which it renews only when the
    // file's size or time has changed. Once the table is full of them, every entry below leaves
    // the file the same size, however soon it follows the last.
    QTemporaryDir dir;
    platform::QtSettingsStore writer(dir.path());
    platform::QtSettingsStore reader(dir.path());
    QVERIFY(halloffame::ensureDefaultTable(writer));
    for (int i = 0; i < 30; ++i) {
        const QString name = u"Player %1"_s.arg(i % 10);
        QVERIFY(halloffame::enterScore(writer, 100 + i, name));
        QCOMPARE(halloffame::currentTable(reader)[0],
                 (halloffame::Place{name, QString::number(100 + i)}));
    }
}

void TestStore::fullDiskLeavesTheTableAsItWas() {
    fakes::SmallDisk disk;
    if (!disk.mounted())
        return disk.runInANamespace();
    const QString folder = disk.filePath(u"Quandril"_s);
    const QString file = folder + u"/Quandril.conf"_s;
    // Ten places, one of them with a long name: a table of three pages.
    const QString longName = QString(8500, u'L');
    {
        platform::QtSettingsStore store(folder);
        QVERIFY(halloffame::ensureDefaultTable(store));
        QVERIFY(halloffame::enterScore(store, 500, longName));
    }
    const QByteArray before = contents(file);
    QVERIFY(before.size() > 2 * fakes::SmallDisk::kPage);
    QVERIFY(disk.leaveFree(2 * fakes::SmallDisk::kPage));

    // Another game's entry, and this one's: neither fits, and neither touches the table.
    QCOMPARE(runHofTool({u"enter"_s, u"600"_s, u"X"_s}, disk.path()).status, 1);
    QCOMPARE(contents(file), before);
    platform::QtSettingsStore store(folder);
    QVERIFY(!halloffame::enterScore(store, 700, u"Y"_s));
    QCOMPARE(contents(file), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"Quandril.conf"_s});

    // The game goes on with its entry in memory, and saves it once there is room again.
    const halloffame::Table kept = halloffame::currentTable(store);
    QCOMPARE(kept[0], (halloffame::Place{u"Y"_s, u"700"_s}));
    QCOMPARE(kept[1], (halloffame::Place{longName, u"500"_s}));
    disk.makeRoom();
    QVERIFY(halloffame::enterScore(store, 650, u"Z"_s));
    const auto saved = dumped(runHofTool({u"dump"_s}, disk.path()).output);
    QCOMPARE(saved.size(), 10);
    QCOMPARE(saved[0], (halloffame::Place{u"Y"_s, u"700"_s}));
    QCOMPARE(saved[1], (halloffame::Place{u"Z"_s, u"650"_s}));
    QCOMPARE(saved[2], (halloffame::Place{longName, u"500"_s}));
}

void TestStore::fullDiskLeavesTheOldCopy() {
    fakes::SmallDisk disk;
    if (!disk.mounted())
        return disk.runInANamespace();
    const QString folder = disk.filePath(u"Quandril"_s);
    const QString file = folder + u"/Quandril.conf"_s;
    const QString copy = file + u".unparsable"_s;
    QVERIFY(QDir().mkpath(folder));
    // A first place that reads empty resets the table, after a copy of the nine places below it;
    // beside it, the copy an earlier version left, which is never replaced.
    QByteArray table = "[HiScores]\nName01=\nScore01=500\n";
    for (int place = 2; place <= 10; ++place) {
        const QByteArray name =
            place == 2 ? QByteArray(8500, 'L') : "Player" + QByteArray::number(place);
        table += "Name" + QByteArray::number(place).rightJustified(2, '0') + '=' + name + '\n' +
                 "Score" + QByteArray::number(place).rightJustified(2, '0') + '=' +
                 QByteArray::number(300 - place) + '\n';
    }
    const QByteArray oldCopy = "[HiScores]\nName02=Kept from before\nScore02=99\n";
    writeFile(file, table);
    writeFile(copy, oldCopy);
    QVERIFY(disk.leaveFree(fakes::SmallDisk::kPage));

    // No room for the new copy: the old one stays, and so does the table it would have kept.
    QCOMPARE(runHofTool({u"start"_s}, disk.path()).status, 1);
    QCOMPARE(contents(copy), oldCopy);
    QCOMPARE(contents(file), table);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"Quandril.conf"_s, u"Quandril.conf.unparsable"_s}));

    disk.makeRoom();
    QCOMPARE(runHofTool({u"start"_s}, disk.path()).status, 0);
    const QByteArrayList copies = copiesBeside(file).values();
    QCOMPARE(copies.size(), 2);
    QVERIFY(copies.contains(oldCopy) && copies.contains(table));
    QCOMPARE(dumped(runHofTool({u"dump"_s}, disk.path()).output).value(1),
             (halloffame::Place{u"Guest"_s, u"30"_s}));
}

void TestStore::foreignSettingsAreCopiedAside() {
    // The file is the game's own. What else it holds, junk that happens to parse included, is
    // copied aside at the next rewrite and then left out, so that it is read once.
    QDir().mkpath(configHome() + u"/Quandril"_s);
    QByteArray file = "[General]\nfoo=bar\n[HiScores]\nName01=Ann\nScore01=120\nName02=Bob\n"
                      "Score02=110\nOdd%20key=1\nsub\\key=2\n[Other]\nx=1\n";
    for (int i = 0; i < 1000; ++i)
        file += "junk" + QByteArray::number(i) + "=" + QByteArray(100, char('a' + i % 26)) + '\n';
    writeFile(storePath(), file);

    hofTool({u"enter"_s, u"115"_s, u"Kim"_s});
    QCOMPARE(copiesBeside(storePath()).values(), QByteArrayList{file});
    const QSettings rewritten(storePath(), QSettings::IniFormat);
    QStringList expected;
    for (int place = 1; place <= 10; ++place)
        expected << u"HiScores/Name%1"_s.arg(place, 2, 10, QChar(u'0'))
                 << u"HiScores/Score%1"_s.arg(place, 2, 10, QChar(u'0'));
    expected.sort();
    QStringList keys = rewritten.allKeys();
    keys.sort();
    QCOMPARE(keys, expected);
    const auto places = dumped(hofTool({u"dump"_s}));
    QCOMPARE(places.value(0), (halloffame::Place{u"Ann"_s, u"120"_s}));
    QCOMPARE(places.value(1), (halloffame::Place{u"Kim"_s, u"115"_s}));
    QCOMPARE(places.value(2), (halloffame::Place{u"Bob"_s, u"110"_s}));
}

void TestStore::windowSectionIsTheGames() {
    // The window's size lives in the same file, in a section of its own: an entry keeps it and
    // copies nothing, and a size written after another game's entry keeps that entry.
    QDir().mkpath(configHome() + u"/Quandril"_s);
    writeFile(storePath(), "[HiScores]\nName01=Ann\nScore01=120\n\n[Window]\nHeight=650\n"
                           "Width=700\n");
    platform::QtSettingsStore store;
    QVERIFY(halloffame::ensureDefaultTable(store));
    QCOMPARE(store.value(u"Window/Width"_s), u"700"_s);
    QCOMPARE(store.value(u"Width"_s), QString()); // not a hall-of-fame key

    QCOMPARE(runHofTool({u"enter"_s, u"110"_s, u"Bob"_s}, configHome()).status, 0);
    QVERIFY(copiesBeside(storePath()).isEmpty());
    store.begin();
    store.setValue(u"Window/Width"_s, u"800"_s);
    QVERIFY(store.commit());

    const QSettings file(storePath(), QSettings::IniFormat);
    QCOMPARE(file.value(u"Window/Width"_s).toString(), u"800"_s);
    QCOMPARE(file.value(u"Window/Height"_s).toString(), u"650"_s);
    QCOMPARE(file.value(u"HiScores/Name02"_s).toString(), u"Bob"_s);
    QCOMPARE(file.value(u"HiScores/Score01"_s).toString(), u"120"_s);
    QVERIFY(copiesBeside(storePath()).isEmpty());
    QVERIFY(contents(storePath()).startsWith("[HiScores]\n"));

    // A key of that section the game never writes is as foreign as any other.
    writeFile(storePath(), contents(storePath()) + "Odd%20key=1\n");
    QCOMPARE(runHofTool({u"enter"_s, u"100"_s, u"Cy"_s}, configHome()).status, 0);
    QCOMPARE(copiesBeside(storePath()).size(), 1);
    const QSettings cleaned(storePath(), QSettings::IniFormat);
    QCOMPARE(cleaned.value(u"Window/Width"_s).toString(), u"800"_s);
    QVERIFY(!cleaned.contains(u"Window/Odd key"_s));
}

void TestStore::copyIsKeptFromAFileAnotherGameRewrote() {
    // This game starts on a file with a line Qt cannot parse; another game then enters a score,
    // copying the file and rewriting it clean. This game's entry must not copy the clean file
    // again, nor lose the copy that holds the line.
    QDir().mkpath(configHome() + u"/Quandril"_s);
    const QByteArray file = "[HiScores]\nName01=Ann\nScore01=120\nwhat was here\n";
    writeFile(storePath(), file);
    platform::QtSettingsStore store;
    QVERIFY(halloffame::ensureDefaultTable(store));
    QCOMPARE(runHofTool({u"enter"_s, u"110"_s, u"Bob"_s}, configHome()).status, 0);
    QCOMPARE(copiesBeside(storePath()).values(), QByteArrayList{file});
    QVERIFY(halloffame::enterScore(store, 100, u"Cy"_s));
    QCOMPARE(copiesBeside(storePath()).values(), QByteArrayList{file});
    QCOMPARE(halloffame::currentTable(store)[2], (halloffame::Place{u"Cy"_s, u"100"_s}));
}

void TestStore::whatARewriteWouldLoseIsKept_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray own = gamesOwnFile();
    const QByteArray window = "\n[Window]\nHeight=650\nMaximized=false\nWidth=700\n";
    QTest::newRow("a comment") << QByteArray(own).insert(11, "; kept by hand\n");
    QTest::newRow("a key given twice") << own + "Name01=Zed\n";
    QTest::newRow("a section given twice") << own + window + "[HiScores]\nName02=Zed\n";
    QTest::newRow("a typed value of the game's own section")
        << own + window + "Geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0)\n";
    QTest::newRow("@Rect and @Variant values")
        << own + window + "Place=@Rect(1 2 3 4)\nState=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1Q\\0)\n";
    QTest::newRow("a list") << QByteArray(own).replace("Player 2\n", "a,b, c\n");
    QTest::newRow("a score out of range") << QByteArray(own).replace("=197\n", "=123456\n");
}

void TestStore::whatARewriteWouldLoseIsKept() {
    // Whatever the game would not write back exactly is in a copy beside the file, byte for byte,
    // before an entry replaces it.
    QFETCH(QByteArray, file);
    QDir().mkpath(configHome() + u"/Quandril"_s);
    writeFile(storePath(), file);
    QCOMPARE(runHofTool({u"enter"_s, u"60"_s, u"Kim"_s}, configHome()).status, 0);
    QCOMPARE(copiesBeside(storePath()).values(), QByteArrayList{file});
    QVERIFY(contents(storePath()) != file);
}

void TestStore::copiesAreKeptOncePerContent() {
    // The same file twice makes one copy; another never replaces it. The game's own file makes
    // none.
    QDir().mkpath(configHome() + u"/Quandril"_s);
    writeFile(storePath(), gamesOwnFile());
    QCOMPARE(runHofTool({u"enter"_s, u"60"_s, u"Kim"_s}, configHome()).status, 0);
    QVERIFY(copiesBeside(storePath()).isEmpty());

    const QByteArray first = gamesOwnFile() + "[Other]\nx=1\n";
    const QByteArray second = gamesOwnFile() + "[Other]\nx=2\n";
    for (const QByteArray& file : {first, first, second}) {
        writeFile(storePath(), file);
        QCOMPARE(runHofTool({u"enter"_s, u"60"_s, u"Kim"_s}, configHome()).status, 0);
    }
    const QMap<QString, QByteArray> copies = copiesBeside(storePath());
    QByteArrayList kept = copies.values();
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, (QByteArrayList{first, second}));
    // Each named after a hash of what it holds.
    for (const QString& name : copies.keys())
        QVERIFY2(
            QRegularExpression(u"^Quandril\\.conf\\.kept-[0-9a-f]{12}$"_s).match(name).hasMatch(),
            qPrintable(name));
}

void TestStore::nothingLargerThanAHallOfFame() {
    // A file far larger than any hall of fame is never parsed, which took seconds and hundreds of
    // megabytes: it is renamed aside, which needs no room, never over an earlier copy, and a new
    // table begins. Sparse, so that it costs no disk.
    const qint64 cap = platform::QtSettingsStore::kMaxBytes;
    QDir().mkpath(configHome() + u"/Quandril"_s);
    const QString earlier = storePath() + u".too-big"_s;
    writeFile(earlier, "an earlier one");
    {
        QFile big(storePath());
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(cap + 1));
    }
    const ToolRun run = runHofTool({u"start"_s}, configHome());
    QCOMPARE(run.status, 0);
    QCOMPARE(contents(earlier), QByteArray("an earlier one"));
    QCOMPARE(QFileInfo(storePath() + u".too-big-2"_s).size(), cap + 1);
    QCOMPARE(dumped(hofTool({u"dump"_s})).value(0), (halloffame::Place{u"Guest"_s, u"30"_s}));

    // Nor is a table written that the game would not read back.
    const QByteArray table = contents(storePath());
    platform::QtSettingsStore store;
    // Four bytes a character, so that it takes few to pass the cap.
    QVERIFY(!halloffame::enterScore(store, 500, u"\U0001F600"_s.repeated(cap / 4)));
    QVERIFY2(store.trouble().contains(u"more than the 4 MB"_s), qPrintable(store.trouble()));
    QCOMPARE(contents(storePath()), table);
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

    // The store hands on what the file says, however odd: how odd scores rank is the ranking's.
    platform::QtSettingsStore store;
    const halloffame::Table table = halloffame::currentTable(store);
    QCOMPARE(table[0], (halloffame::Place{u"Ann"_s, u"lots"_s}));
    QCOMPARE(table[1], (halloffame::Place{u"Bob"_s, u"-40"_s}));
    QCOMPARE(table[2], (halloffame::Place{u"Cy"_s, u"123456"_s}));
    QCOMPARE(table[4], (halloffame::Place{QString(), u"65"_s}));
    QCOMPARE(table[9], (halloffame::Place{u"Jo"_s, QString()}));

    // And an entry into it is stored, among ten places.
    hofTool({u"enter"_s, u"68"_s, u"Kim"_s});
    const auto places = dumped(hofTool({u"dump"_s}));
    QCOMPARE(places.size(), 10);
    QVERIFY(places.contains(halloffame::Place{u"Kim"_s, u"68"_s}));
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

void TestStore::readOnlyPlaceIsNamed_data() {
    QTest::addColumn<bool>("folderWritable"); // else only the file is read-only
    QTest::addColumn<QString>("cause");
    QTest::newRow("the folder") << false << u"its folder is read-only"_s;
    QTest::newRow("the file") << true << u"Quandril.conf is read-only"_s;
}

void TestStore::readOnlyPlaceIsNamed() {
    // Said as the player would mend it, not in the words of the library that failed.
    QFETCH(bool, folderWritable);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const auto everyone = fakes::kOpenToAll;
    QVERIFY(QFile::setPermissions(dir.path(), everyone));
    const QString folder = dir.filePath(u"config/Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(dir.filePath(u"config"_s), everyone));
    QVERIFY(runHofTool({u"start"_s}, dir.filePath(u"config"_s)).status == 0);
    const QString file = folder + u"/Quandril.conf"_s;
    const QString tool = fakes::runnableCopy(hofToolPath(), dir.path());
    QVERIFY(!tool.isEmpty());
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto all = everyone | QFile::WriteGroup | QFile::WriteOther;
    QVERIFY(QFile::setPermissions(folder, folderWritable ? all : everyone & ~QFile::WriteOwner));
    const fakes::HeldBack user = fakes::heldBackBy(
        dir.path(),
        folderWritable ? u"test -w \"$1\""_s : u"touch -- \"$1/probe\" && rm -- \"$1/probe\""_s,
        {folderWritable ? file : folder});
    if (!user.found)
        QSKIP(qPrintable(user.why));
    const QByteArray before = contents(file);
    const ToolRun run =
        runHofTool({u"enter"_s, u"500"_s, u"Ann"_s}, dir.filePath(u"config"_s), user, tool);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.error, u"not saved: "_s + cause + u'\n');
    QCOMPARE(contents(file), before);
    QVERIFY(QFile::setPermissions(folder, everyone));
}

void TestStore::folderFromTheEnvironment_data() {
    QTest::addColumn<QString>(
        "configHome");                   // XDG_CONFIG_HOME; "<abs>" for one in the test's folder
    QTest::addColumn<QString>("home");   // HOME, the same way
    QTest::addColumn<QString>("folder"); // where Quandril.conf goes; "" for nowhere
    const QString abs = u"<abs>"_s;
    QTest::newRow("absolute") << abs << abs << u"abs/Quandril"_s;
    QTest::newRow("relative, ignored") << u"config"_s << abs << u"home/.config/Quandril"_s;
    QTest::newRow("relative to here, ignored")
        << u"./config"_s << abs << u"home/.config/Quandril"_s;
    QTest::newRow("empty") << QString() << abs << u"home/.config/Quandril"_s;
    QTest::newRow("nothing absolute") << u"config"_s << u"home"_s << QString();
}

void TestStore::folderFromTheEnvironment() {
    // The desktop's rules have a relative XDG_CONFIG_HOME ignored, not taken from wherever the
    // game was started.
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    const QString here = dir.filePath(u"here"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"here"_s));
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s,
                       configHome == u"<abs>"_s ? dir.filePath(u"abs"_s) : configHome);
    environment.insert(u"HOME"_s, home == u"<abs>"_s ? dir.filePath(u"home"_s) : home);
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(here);
    tool.start(hofToolPath(), {u"start"_s});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), folder.isEmpty() ? 1 : 0);
    if (folder.isEmpty()) {
        const QString error = QString::fromLocal8Bit(tool.readAllStandardError());
        QVERIFY2(error.contains(u"neither XDG_CONFIG_HOME nor HOME is an absolute path"_s),
                 qPrintable(error));
    } else {
        QVERIFY(QFileInfo(dir.filePath(folder + u"/Quandril.conf"_s)).isFile());
    }
    QCOMPARE(QDir(here).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestStore::whatStandsAtTheFile_data() {
    QTest::addColumn<QString>("what");  // stands at Quandril.conf, or where a link there leads
    QTest::addColumn<QString>("cause"); // why it is not saved; "" when it is
    QTest::newRow("a link to a file elsewhere") << u"link to file"_s << QString();
    QTest::newRow("a link to a device")
        << u"link to device"_s << u"Quandril.conf is a link to a device"_s;
    QTest::newRow("a link to a pipe")
        << u"link to pipe"_s << u"Quandril.conf is a link to a named pipe"_s;
    QTest::newRow("a link to a folder")
        << u"link to folder"_s << u"Quandril.conf is a link to a directory"_s;
    QTest::newRow("a dangling link")
        << u"link to nothing"_s << u"Quandril.conf is a link to nothing"_s;
    QTest::newRow("a link loop") << u"link loop"_s
                                 << u"Quandril.conf cannot be reached: Too many levels of "
                                    "symbolic links"_s;
    QTest::newRow("a pipe") << u"pipe"_s << u"Quandril.conf is a named pipe"_s;
    QTest::newRow("a folder") << u"folder"_s << u"Quandril.conf is a directory"_s;
    QTest::newRow("a device") << u"device"_s << u"Quandril.conf is a device"_s;
}

void TestStore::whatStandsAtTheFile() {
    // Nothing but a file, or a link to one, is read or replaced: a pipe would hold the game for
    // ever, and replacing a device or what a link leads to would destroy it.
    QFETCH(QString, what);
    QFETCH(QString, cause);
    QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkdir(u"Quandril"_s));
    const QString file = config.filePath(u"Quandril/Quandril.conf"_s);
    const QString elsewhere = config.filePath(u"dotfiles"_s);
    const bool linked = what.startsWith(u"link to"_s);
    const QByteArray path = QFile::encodeName(linked ? elsewhere : file);
    const QByteArray table = "[HiScores]\nName01=Ann\nScore01=120\n";
    if (what.endsWith(u"file"_s)) {
        writeFile(elsewhere, table);
    } else if (what.endsWith(u"device"_s)) {
        // Like /dev/null; only the superuser may make one, and CI runs as the superuser.
        if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device needs the superuser");
    } else if (what.endsWith(u"pipe"_s)) {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else if (what.endsWith(u"folder"_s)) {
        QVERIFY(QDir().mkdir(QFile::decodeName(path)));
    }
    if (what == u"link loop"_s)
        QVERIFY(QFile::link(file, file));
    else if (linked)
        QVERIFY(QFile::link(elsewhere, file));
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before) == 0, what != u"link to nothing"_s);

    const ToolRun run = runHofTool({u"enter"_s, u"60"_s, u"Kim"_s}, config.path());
    QCOMPARE(run.status, cause.isEmpty() ? 0 : 1);
    QVERIFY2(run.error.contains(cause), qPrintable(run.error));
    // What was there is there still, the link a link to it.
    if (linked)
        QCOMPARE(QFileInfo(file).symLinkTarget(), elsewhere);
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after) == 0, what != u"link to nothing"_s);
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (cause.isEmpty()) {
        const auto places = dumped(runHofTool({u"dump"_s}, config.path()).output);
        QCOMPARE(places.value(0), (halloffame::Place{u"Ann"_s, u"120"_s}));
        QCOMPARE(places.value(1), (halloffame::Place{u"Kim"_s, u"60"_s}));
    }
}

void TestStore::lockThatCannotBeTakenIsGivenUp_data() {
    QTest::addColumn<QString>("what"); // stands at the lock's place
    QTest::addColumn<bool>("atOnce");  // given up without waiting
    QTest::newRow("held by a running game") << u"held"_s << false;
    QTest::newRow("a folder") << u"folder"_s << true;
    QTest::newRow("a pipe") << u"pipe"_s << true;
    QTest::newRow("a link to a pipe") << u"link to pipe"_s << true;
}

void TestStore::lockThatCannotBeTakenIsGivenUp() {
    // A first start and an entry, in a game that cannot take the lock: it waits for it at most
    // once a run, and not at all when no game could ever hold it. Qt reads a lock it cannot take,
    // and would wait on a pipe for ever. The table is still written.
    QFETCH(QString, what);
    QFETCH(bool, atOnce);
    QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkdir(u"Quandril"_s));
    const QString lock = config.filePath(u"Quandril/Quandril.hiscores.lock"_s);
    const QString pipe = what == u"link to pipe"_s ? config.filePath(u"pipe"_s) : lock;
    QLockFile held(lock); // this process, alive: a game that holds the lock
    if (what == u"held"_s)
        QVERIFY(held.tryLock(0));
    else if (what == u"folder"_s)
        QVERIFY(QDir().mkdir(lock));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    if (what == u"link to pipe"_s)
        QVERIFY(QFile::link(pipe, lock));

    QElapsedTimer timer;
    timer.start();
    const ToolRun run = runHofTool({u"enter"_s, u"77"_s, u"Ann"_s}, config.path());
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(run.status, 0);
    QVERIFY2(run.error.contains(u"lock given up"_s), qPrintable(run.error));
    const qint64 wait = platform::QtSettingsStore::kLockWaitMs;
    QVERIFY2(atOnce ? elapsed < wait : elapsed >= wait && elapsed < 2 * wait,
             qPrintable(QString::number(elapsed)));
    QCOMPARE(dumped(runHofTool({u"dump"_s}, config.path()).output).value(0),
             (halloffame::Place{u"Ann"_s, u"77"_s}));
    struct stat info {};
    if (what.contains(u"pipe"_s))
        QVERIFY(::lstat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
}

void TestStore::halfWrittenLockIsTakenOver() {
    QTemporaryDir dir;
    const QString lock = dir.filePath(u"Quandril.hiscores.lock"_s);
    // What a game killed between making its lock and writing it leaves, and the locks Qt takes
    // to remove a stale one, left by games killed while they held them.
    writeFile(lock, QByteArray(), 2);
    writeFile(lock + u".rmlock"_s, QByteArray(), 10);
    writeFile(lock + u".rmlock.rmlock"_s, "4242\nquandril\nsomewhere\n", 10);
    // Made a moment ago: another game may be removing a stale lock right now.
    writeFile(lock + u".rmlock.rmlock.rmlock"_s, QByteArray());

    platform::QtSettingsStore store(dir.path());
    QVERIFY(halloffame::enterScore(store, 77, u"Ann"_s));
    QVERIFY(!store.lockGivenUp()); // taken, not waited for and given up
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!QFile::exists(lock + u".rmlock"_s));
    QVERIFY(!QFile::exists(lock + u".rmlock.rmlock"_s));
    QVERIFY(QFile::exists(lock + u".rmlock.rmlock.rmlock"_s));
    QCOMPARE(halloffame::currentTable(store)[0], (halloffame::Place{u"Ann"_s, u"77"_s}));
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
