// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files through the real storage, in temporary folders: the hall of fame in
// Quandril.conf and the record in record.sqlite, kept across runs, shared by games running at
// once, and never lost to a full or read-only disk, a file that is no file, another program
// holding it, a kill or a hand edit.
#include "fakes.h"
#include "halloffame/store.h"
#include "heldback.h"
#include "platform/qt/filestorage.h"
#include "platform/qt/safefile.h"
#include "smalldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using halloffame::Place;
using platform::Failure;
using platform::FileStorage;
using record::PlayedDeal;
using record::RecordedDeal;

namespace {

const Place kGuest{u"Guest"_s, u"30"_s};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files in folder, and what the copies beside a file hold.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(
        QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
QMap<QString, QByteArray> copiesBeside(const QString& file) {
    const QFileInfo info(file);
    QMap<QString, QByteArray> copies;
    for (const QString& name : info.dir().entryList({info.fileName() + u".*"_s}, QDir::Files)) {
        if (!name.endsWith(u".lock"_s))
            copies.insert(name, contents(info.dir().filePath(name)));
    }
    return copies;
}

// The file as the game writes it for a table of ten players.
QByteArray gamesOwnFile() {
    platform::Settings table;
    for (int place = 1; place <= 10; ++place) {
        table.insert(u"Name%1"_s.arg(place, 2, 10, QChar(u'0')), u"Player %1"_s.arg(place));
        table.insert(u"Score%1"_s.arg(place, 2, 10, QChar(u'0')), QString::number(200 - place));
    }
    return platform::iniText(table);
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

QList<Place> dumped(const QByteArray& output) {
    QList<Place> places;
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype space = line.indexOf(' ');
        places.append({QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(space))),
                       QString::fromUtf8(line.mid(space + 1))});
    }
    return places;
}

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

// The rows a query gives, each row's values joined by '|', through a connection of its own.
QStringList rows(const QString& path, const QString& statement) {
    sqlite3* db = nullptr;
    QStringList result;
    const auto close = qScopeGuard([&db] { sqlite3_close_v2(db); });
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return {u"<error: cannot open>"_s};
    sqlite3_busy_timeout(db, 5000);
    const QByteArray sql = statement.toUtf8();
    for (const char* next = sql.constData(); next && *next;) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, next, -1, &query, &next) != SQLITE_OK)
            return {u"<error: %1>"_s.arg(QString::fromUtf8(sqlite3_errmsg(db)))};
        int code = SQLITE_ROW;
        while (query && (code = sqlite3_step(query)) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(query); ++c)
                values << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(query, c)));
            result << values.join(u'|');
        }
        sqlite3_finalize(query);
        if (code != SQLITE_DONE && code != SQLITE_ROW)
            return {u"<error: %1>"_s.arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    }
    return result;
}

// Each deal as "day|score|best|sevens", the day a Julian day number or "" when unknown: as the
// file holds it, and as the record read it.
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

QList<PlayedDeal> readRecord(const QString& folder) {
    QList<PlayedDeal> deals;
    const auto read = platform::RecordFile(folder).read(deals, QDeadlineTimer(5000));
    if (!read.cause.isEmpty())
        qWarning() << "the record could not be read:" << read.cause;
    return deals;
}

// A record of count deals: the first written by the game, the others copied from it in one
// transaction, since writing each in a transaction of its own, as the game does, takes a while.
void makeRecord(const QString& folder, int count) {
    QList<RecordedDeal> first{deal(0)};
    QVERIFY(platform::RecordFile(folder).save(first, QDeadlineTimer(5000)).cause.isEmpty());
    const QString columns = rows(folder + u"/record.sqlite"_s,
                                 u"SELECT group_concat(name, ', ') FROM pragma_table_info('deal') "
                                 "WHERE name NOT IN ('id', 'score')"_s)
                                .value(0);
    QCOMPARE(rows(folder + u"/record.sqlite"_s,
                  u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO deal (score, %2) SELECT i, %2 FROM deal, n"_s.arg(count - 1)
                      .arg(columns)),
             QStringList());
}

// Another program holding the record, as sqlite3's shell does inside BEGIN EXCLUSIVE.
class Holder {
public:
    explicit Holder(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        held_ = sqlite3_exec(db_, "PRAGMA journal_mode = WAL; BEGIN EXCLUSIVE", nullptr, nullptr,
                             nullptr) == SQLITE_OK;
    }
    ~Holder() { sqlite3_close_v2(db_); }
    Q_DISABLE_COPY_MOVE(Holder)
    bool held() const { return held_; }
    void release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// A game of this process's own over the files in home's config/ and data/, with everything it
// tells.
struct Game {
    explicit Game(const QString& home)
        : storage(home + u"/config/Quandril"_s, home + u"/data/Quandril"_s, clock) {
        QObject::connect(&storage, &platform::Storage::failed,
                         [this](const Failure& failure) { failures << failure; });
        QObject::connect(&storage, &platform::Storage::recovered,
                         [this](Failure::File file) { recoveries << file; });
        QObject::connect(&storage, &platform::Storage::recordRead,
                         [this](const record::Record& told) { records << told; });
    }
    void start() { storage.change(&halloffame::ensureDefaultTable); }
    void enter(int score, const QString& name) {
        storage.change([score, name](platform::Settings& settings) {
            return halloffame::enterScore(settings, score, name);
        });
    }
    halloffame::Table table() { return halloffame::readTable(storage.settings()); }
    // Everything written, and what was told on the way delivered.
    bool flush(int ms = FileStorage::kCloseWaitMs) {
        const bool done = storage.flush(ms);
        QCoreApplication::processEvents();
        return done;
    }
    QStringList told() const {
        QStringList texts;
        for (const Failure& failure : failures)
            texts << platform::failureText(failure);
        return texts;
    }

    fakes::FixedClock clock;
    FileStorage storage;
    QList<Failure> failures;
    QList<Failure::File> recoveries;
    QList<record::Record> records;
};

struct ToolRun {
    int status = -1;
    QByteArray output;
    QString error; // what the game would tell the player, a notice a line
};

// storage_tool, another game over the files in home's config/ and data/, as a game started afresh
// would; as user when given, the copy tool then.
ToolRun runTool(const QStringList& args, const QString& home, const fakes::HeldBack& user = {},
                const QString& tool = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    process.setProcessEnvironment(environment);
    // Where another user may stand, whoever owns the folder the test was started in.
    process.setWorkingDirectory(home);
    user.start(process, tool.isEmpty() ? qEnvironmentVariable("QUANDRIL_STORAGE_TOOL") : tool,
               args);
    const bool ended =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    if (!ended)
        qWarning() << "storage_tool" << args << "failed:" << error;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput(), error};
}

QList<Place> dump(const QString& home) {
    return dumped(runTool({u"dump"_s}, home).output);
}

} // namespace

class TestStorage : public QObject {
    Q_OBJECT
private slots:
    // The hall of fame.
    void firstAndLaterStarts();
    void tableSurvivesARestart();
    void namesReadBackExactly_data();
    void namesReadBackExactly();
    void randomValuesReadBackExactly();
    void whatARewriteWouldLoseIsKept_data();
    void whatARewriteWouldLoseIsKept();
    void copiesAreKeptOncePerContent();
    void windowSectionIsTheGames();
    void handEditedTable();
    void aNewTableAlikeInSizeAndTime();
    void concurrentEntriesAreAllKept();
    void tooLargeToRead();
    void hugeNameIsWrittenBack();
    void settingsFaults_data();
    void settingsFaults();
    void folderFromTheEnvironment_data();
    void folderFromTheEnvironment();
    // The record.
    void dealsSurviveARestart();
    void anotherGamesDealsAreSeen();
    void eachDealIsTriedOnItsOwn_data();
    void eachDealIsTriedOnItsOwn();
    void recordsOfOtherMakingAreKept();
    void olderRecordIsBroughtUpToDate();
    void damagedFilesAreSetAside_data();
    void damagedFilesAreSetAside();
    void damageFoundByReading();
    void newerRecordIsLeftAlone();
    void recordFaults_data();
    void recordFaults();
    void readOnlyDisk();
    void twoGamesAtOnce();
    void killedMidWrite();
    void recordDeletedOrReplaced();
    // Both, and the window.
    void failuresAreToldEachTimeTheyBegin();
    void heldFilesAreWrittenOnceLetGo_data();
    void heldFilesAreWrittenOnceLetGo();
    void closingWhileHeld_data();
    void closingWhileHeld();
    void theWindowNeverWaits();
};

void TestStorage::firstAndLaterStarts() {
    // The first start writes the default table: the file lists the places in order, each name
    // before its score.
    QTemporaryDir home;
    QCOMPARE(runTool({u"start"_s}, home.path()).status, 0);
    const QString file = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QByteArray expected = "[HiScores]\n";
    for (int place = 1; place <= 10; ++place)
        expected += "Name" + QByteArray::number(place).rightJustified(2, '0') + "=Guest\n";
    for (int place = 1; place <= 10; ++place)
        expected += "Score" + QByteArray::number(place).rightJustified(2, '0') + "=30\n";
    QCOMPARE(contents(file), expected);
    QVERIFY(copiesBeside(file).isEmpty());

    // A later start over a table another game wrote only reads it: with a folder where the lock
    // goes, one that took the lock would fail, and one that wrote would put a new file in place.
    QCOMPARE(runTool({u"enter"_s, u"120"_s, u"Ann"_s}, home.path()).status, 0);
    QVERIFY(QDir().rename(home.filePath(u"config/Quandril/Quandril.hiscores.lock"_s),
                          home.filePath(u"lock-was-here"_s)));
    QVERIFY(QDir(home.filePath(u"config/Quandril"_s)).mkdir(u"Quandril.hiscores.lock"_s));
    const platform::files::Found before = platform::files::judge(file);
    Game game(home.path());
    game.start();
    QCOMPARE(game.table()[0], (Place{u"Ann"_s, u"120"_s}));
    QVERIFY(game.flush());
    QVERIFY(platform::files::judge(file).sameFile(before));
    QCOMPARE(game.told(), QStringList());
}

void TestStorage::tableSurvivesARestart() {
    QTemporaryDir home;
    QCOMPARE(runTool({u"enter"_s, u"120"_s, u"Ann"_s}, home.path()).status, 0);
    QCOMPARE(runTool({u"enter"_s, u"80"_s, u"Bob"_s}, home.path()).status, 0);
    const QList<Place> places = dump(home.path());
    QCOMPARE(places.size(), 10);
    QCOMPARE(places[0], (Place{u"Ann"_s, u"120"_s}));
    QCOMPARE(places[1], (Place{u"Bob"_s, u"80"_s}));
    QCOMPARE(places[9], kGuest);
    Game game(home.path());
    QCOMPARE(game.table()[1], (Place{u"Bob"_s, u"80"_s}));
}

void TestStorage::namesReadBackExactly_data() {
    QTest::addColumn<QString>("name");
    for (const auto& [row, name] : hostileNames())
        QTest::newRow(row) << name;
}

void TestStorage::namesReadBackExactly() {
    QFETCH(QString, name);
    // The file's text, read by a QSettings that has never seen it.
    const QVariant read = readBack(platform::iniText({{u"Name01"_s, name}}), u"HiScores/Name01"_s);
    QCOMPARE(read.typeId(), int(QMetaType::QString));
    QCOMPARE(read.toString(), name);

    // Entered by one game, and read by another afresh.
    QTemporaryDir home;
    {
        Game game(home.path());
        game.start();
        game.enter(500, name);
        QVERIFY(game.flush());
    }
    const halloffame::Table table = Game(home.path()).table();
    QVERIFY(table[0] == (Place{name, u"500"_s}));
    QCOMPARE(table[1], kGuest);
}

void TestStorage::randomValuesReadBackExactly() {
    // Two thousand values from the characters the reader treats specially, mixed with hex digits
    // and halves of surrogate pairs: one file, read back by a QSettings new to it.
    const QList<char16_t> alphabet{0,      1,      9,      10,     13,     31,     u' ',  u'"',
                                   u'\\',  u';',   u',',   u'=',   u'@',   u'#',   u'[',  u']',
                                   u'%',   u'0',   u'7',   u'9',   u'a',   u'f',   u'F',  u'g',
                                   u'x',   u'(',   u')',   0x7f,   0x85,   0xa0,   0xe9,  0xfeff,
                                   0xd83d, 0xde00, 0xd800, 0xdfff, 0xfffd, 0xffff, 0x674e};
    QRandomGenerator random(16);
    platform::Settings values;
    for (int i = 0; i < 2000; ++i) {
        QString value;
        const int length = random.bounded(0, 12);
        for (int k = 0; k < length; ++k)
            value += QChar(alphabet[random.bounded(int(alphabet.size()))]);
        values.insert(u"Key%1"_s.arg(i), value);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"random.conf"_s);
    writeFile(path, platform::iniText(values));
    const QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(settings.allKeys().size(), values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant read = settings.value(u"HiScores/"_s + it.key());
        QCOMPARE(read.typeId(), int(QMetaType::QString));
        QVERIFY2(read.toString() == it.value(),
                 qPrintable(it.key() + u": "_s + platform::iniValue(it.value())));
    }
}

void TestStorage::whatARewriteWouldLoseIsKept_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<Place>>("after"); // the first three places once Kim has entered 600
    const QByteArray own = gamesOwnFile();
    const QByteArray window = "\n[Window]\nHeight=650\nMaximized=false\nWidth=700\n";
    const Place kim{u"Kim"_s, u"600"_s};
    const Place first{u"Player 1"_s, u"199"_s};
    const Place second{u"Player 2"_s, u"198"_s};
    const QList<Place> top{kim, first, second};
    QTest::newRow("a comment") << QByteArray(own).insert(11, "; kept by hand\n") << top;
    QTest::newRow("a key given twice") << own + "Name01=Zed\n"
                                       << QList<Place>{kim, {u"Zed"_s, u"199"_s}, second};
    QTest::newRow("a section given twice") << own + window + "[HiScores]\nName02=Zed\n"
                                           << QList<Place>{kim, first, {u"Zed"_s, u"198"_s}};
    QTest::newRow("a typed value of the game's own section")
        << own + window + "Geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0)\n"
        << top;
    QTest::newRow("@Rect and @Variant values")
        << own + window + "Place=@Rect(1 2 3 4)\nState=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1Q\\0)\n"
        << top;
    QTest::newRow("a list") << QByteArray(own).replace("Player 2\n", "a,b, c\n")
                            << QList<Place>{kim, first, {u"a, b, c"_s, u"198"_s}};
    // Ranked as the 0 it counts for, its text kept in the copy alone.
    QTest::newRow("a score out of range") << QByteArray(own).replace("=199\n", "=123456\n")
                                          << QList<Place>{kim, second, {u"Player 3"_s, u"197"_s}};
    QTest::newRow("other sections and junk that parses")
        << "[General]\nfoo=bar\n" + own + "Odd%20key=1\nsub\\key=2\n[Other]\nx=1\n" +
               QByteArray(100, 'j') + "=junk\n"
        << top;
    QTest::newRow("a key of the window's section the game never writes")
        << own + window + "Odd%20key=1\n"
        << top;
    QTest::newRow("a line Qt cannot parse") << own + "what was here\n" << top;
    // The reset is the rule, but the places it throws away may be all a player has left.
    QTest::newRow("place 1 empty, the others kept")
        << QByteArray(own).replace("Name01=Player 1\n", "Name01=\n")
        << QList<Place>{kim, kGuest, kGuest};
}

void TestStorage::whatARewriteWouldLoseIsKept() {
    // Whatever the game would not write back exactly is in a copy beside the file, byte for byte,
    // before an entry replaces it; what remains is the game's own, so that junk is read once.
    QFETCH(QByteArray, file);
    QFETCH(QList<Place>, after);
    QTemporaryDir home;
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path, file);
    QCOMPARE(runTool({u"enter"_s, u"600"_s, u"Kim"_s}, home.path()).status, 0);
    QCOMPARE(copiesBeside(path).values(), QByteArrayList{file});
    QCOMPARE(dump(home.path()).mid(0, 3), after);
    const QSettings rewritten(path, QSettings::IniFormat);
    QStringList unexpected = rewritten.allKeys();
    unexpected.removeIf([](const QString& key) {
        return QRegularExpression(
                   u"^(HiScores/(Name|Score)(0[1-9]|10)|Window/(Width|Height|Maximized))$"_s)
            .match(key)
            .hasMatch();
    });
    QCOMPARE(unexpected, QStringList());
}

void TestStorage::copiesAreKeptOncePerContent() {
    // The same file twice makes one copy; another never replaces it; the game's own file makes
    // none. Each is named after a hash of what it holds.
    QTemporaryDir home;
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path, gamesOwnFile());
    QCOMPARE(runTool({u"enter"_s, u"600"_s, u"Kim"_s}, home.path()).status, 0);
    QVERIFY(copiesBeside(path).isEmpty());
    const QByteArray first = gamesOwnFile() + "[Other]\nx=1\n";
    const QByteArray second = gamesOwnFile() + "[Other]\nx=2\n";
    for (const QByteArray& file : {first, first, second}) {
        writeFile(path, file);
        QCOMPARE(runTool({u"enter"_s, u"600"_s, u"Kim"_s}, home.path()).status, 0);
    }
    const QMap<QString, QByteArray> copies = copiesBeside(path);
    QByteArrayList kept = copies.values();
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, (QByteArrayList{first, second}));
    for (const QString& name : copies.keys())
        QVERIFY2(
            QRegularExpression(u"^Quandril\\.conf\\.kept-[0-9a-f]{12}$"_s).match(name).hasMatch(),
            qPrintable(name));

    // A game that read a file with a line Qt cannot parse, which another game then copied and
    // rewrote clean: its entry copies the clean file no more, and the copy stays.
    const QByteArray odd = "[HiScores]\nName01=Ann\nScore01=120\nwhat was here\n";
    writeFile(path, odd);
    Game game(home.path());
    game.start();
    QVERIFY(game.flush());
    QCOMPARE(runTool({u"enter"_s, u"110"_s, u"Bob"_s}, home.path()).status, 0);
    const qsizetype before = copiesBeside(path).size();
    game.enter(100, u"Cy"_s);
    QVERIFY(game.flush());
    QCOMPARE(copiesBeside(path).size(), before);
    QVERIFY(copiesBeside(path).values().contains(odd));
    QCOMPARE(game.table()[2], (Place{u"Cy"_s, u"100"_s}));
}

void TestStorage::windowSectionIsTheGames() {
    // The window's size lives in the same file, in a section of its own: an entry keeps it and
    // copies nothing, and a size written after another game's entry keeps that entry.
    QTemporaryDir home;
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path, "[HiScores]\nName01=Ann\nScore01=120\n\n[Window]\nHeight=650\nWidth=700\n");
    Game game(home.path());
    game.start();
    QCOMPARE(game.storage.settings().value(u"Window/Width"_s), u"700"_s);
    QCOMPARE(game.storage.settings().value(u"Width"_s), QString()); // not a hall-of-fame key
    QVERIFY(game.flush());
    QCOMPARE(runTool({u"enter"_s, u"110"_s, u"Bob"_s}, home.path()).status, 0);
    game.storage.change([](platform::Settings& settings) {
        settings.insert(u"Window/Width"_s, u"800"_s);
        return false;
    });
    QVERIFY(game.flush());
    const QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(u"Window/Width"_s).toString(), u"800"_s);
    QCOMPARE(file.value(u"Window/Height"_s).toString(), u"650"_s);
    QCOMPARE(file.value(u"HiScores/Name02"_s).toString(), u"Bob"_s);
    QCOMPARE(file.value(u"HiScores/Score01"_s).toString(), u"120"_s);
    QVERIFY(copiesBeside(path).isEmpty());
    QVERIFY(contents(path).startsWith("[HiScores]\n"));
}

void TestStorage::handEditedTable() {
    // The storage hands on what the file says, however odd: how odd scores rank is the ranking's.
    // An entry into it is stored among ten places.
    QTemporaryDir home;
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path, "[HiScores]\nName01=Ann\nScore01=lots\nName02=Bob\nScore02=-40\nName03=Cy\n"
                    "Score03=123456\nName04=Di\nScore04=70\nScore05=65\nName06=Flo\nScore06=60\n"
                    "Name07=Gus\nScore07=55\nName08=Hal\nScore08=50\nName09=Ivy\nScore09=45\n"
                    "Name10=Jo\ngarbage line without equals\n");
    Game game(home.path());
    const halloffame::Table table = game.table();
    QCOMPARE(table[0], (Place{u"Ann"_s, u"lots"_s}));
    QCOMPARE(table[2], (Place{u"Cy"_s, u"123456"_s}));
    QCOMPARE(table[4], (Place{QString(), u"65"_s}));
    QCOMPARE(table[9], (Place{u"Jo"_s, QString()}));
    QCOMPARE(runTool({u"enter"_s, u"68"_s, u"Kim"_s}, home.path()).status, 0);
    const QList<Place> places = dump(home.path());
    QCOMPARE(places.size(), 10);
    QVERIFY(places.contains(Place{u"Kim"_s, u"68"_s}));
}

void TestStorage::aNewTableAlikeInSizeAndTime() {
    // A file system stamps files written within one tick of its clock alike, and hands a freed
    // file's number to the next new one: another game's table can come in the same size, time and
    // number as the one read before. Rewritten in place with its time put back, here, as such a
    // table is seen: it is read afresh, and an entry keeps it.
    QTemporaryDir home;
    QCOMPARE(runTool({u"enter"_s, u"120"_s, u"Ann"_s}, home.path()).status, 0);
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    Game game(home.path());
    QCOMPARE(game.table()[0], (Place{u"Ann"_s, u"120"_s}));
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QByteArray text = contents(path);
    text.replace("Name01=Ann", "Name01=Bea");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(text), text.size());
    file.close();
    const std::array<timespec, 2> times{before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times.data(), 0), 0);
    QVERIFY(platform::files::judge(path).sameFile(platform::files::judge(path)));

    QCOMPARE(game.table()[0], (Place{u"Bea"_s, u"120"_s}));
    game.enter(110, u"Cy"_s);
    QVERIFY(game.flush());
    const QList<Place> places = dump(home.path());
    QCOMPARE(places[0], (Place{u"Bea"_s, u"120"_s}));
    QCOMPARE(places[1], (Place{u"Cy"_s, u"110"_s}));
}

void TestStorage::concurrentEntriesAreAllKept() {
    // Eight games entering at the same moment: each reads, ranks and writes under the one lock.
    QTemporaryDir home;
    QCOMPARE(runTool({u"start"_s}, home.path()).status, 0);
    QList<QProcess*> games;
    for (int i = 0; i < 8; ++i) {
        auto* game = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        game->setProcessEnvironment(environment);
        games << game;
    }
    for (int i = 0; i < 8; ++i)
        games[i]->start(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"),
                        {u"enter"_s, QString::number(100 + i), u"Player %1"_s.arg(i)});
    for (QProcess* game : std::as_const(games)) {
        QVERIFY(game->waitForFinished(60000));
        QCOMPARE(game->exitCode(), 0);
    }
    const QList<Place> places = dump(home.path());
    QCOMPARE(places.size(), 10);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(places[7 - i], (Place{u"Player %1"_s.arg(i), QString::number(100 + i)}));
    QCOMPARE(places[8], kGuest);
}

void TestStorage::tooLargeToRead() {
    // A file far larger than any hall of fame is never parsed, which took seconds and hundreds of
    // megabytes: it is renamed aside, which needs no room, never over an earlier copy, and a new
    // table begins. Sparse, so that it costs no disk.
    const qint64 cap = platform::SettingsFile::kMaxBytes;
    QTemporaryDir home;
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path + u".too-big"_s, "an earlier one");
    const auto grow = [&path] {
        QFile big(path);
        return big.open(QIODevice::ReadWrite) && big.resize(cap + 1);
    };
    QVERIFY(grow());
    const ToolRun run = runTool({u"start"_s}, home.path());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.error.contains(u"(Quandril.conf is over 4 MB, too large to read): kept as "
                                "Quandril.conf.too-big.2, and a new one begun."_s),
             qPrintable(run.error));
    QCOMPARE(contents(path + u".too-big"_s), QByteArray("an earlier one"));
    QCOMPARE(QFileInfo(path + u".too-big.2"_s).size(), cap + 1);
    QCOMPARE(dump(home.path()).value(0), kGuest);

    // One that grows past it while a game runs: the game goes on with the table it knew, and its
    // next entry writes that table, not ten blank places.
    Game game(home.path());
    game.enter(90, u"Ann"_s);
    QVERIFY(game.flush());
    QVERIFY(grow());
    QCOMPARE(game.table()[0], (Place{u"Ann"_s, u"90"_s}));
    game.enter(80, u"Bob"_s);
    QVERIFY(game.flush());
    const QList<Place> places = dump(home.path());
    QCOMPARE(places.value(0), (Place{u"Ann"_s, u"90"_s}));
    QCOMPARE(places.value(1), (Place{u"Bob"_s, u"80"_s}));
    QCOMPARE(places.value(9), kGuest);
    QVERIFY(QFileInfo::exists(path + u".too-big.3"_s));
}

void TestStorage::hugeNameIsWrittenBack() {
    // A hand-edited name that reads fine but would take more than the game reads back once
    // escaped: the file is kept whole in a copy, and the table goes on being written with the name
    // shortened.
    QTemporaryDir home;
    const QString path = home.filePath(u"config/Quandril/Quandril.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray file =
        "[HiScores]\nName01=\"" + QByteArray(qsizetype{1500} * 1024, '\t') + "\"\nScore01=500\n";
    QVERIFY(file.size() < platform::SettingsFile::kMaxBytes);
    writeFile(path, file);
    QCOMPARE(runTool({u"enter"_s, u"60"_s, u"Kim"_s}, home.path()).status, 0);
    QCOMPARE(copiesBeside(path).values(), QByteArrayList{file});
    const QList<Place> places = dump(home.path());
    QCOMPARE(places.value(0).score, u"500"_s);
    QVERIFY(places.value(0).name.size() > 1000 &&
            places.value(0).name.size() < qsizetype{1500} * 1024);
    QVERIFY(places.contains(Place{u"Kim"_s, u"60"_s}));
}

void TestStorage::settingsFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause"); // the notice ends with it; "" when the entry is written
    const QString pipe = u"Quandril.conf is a named pipe"_s;
    QTest::newRow("a full disk") << u"full disk"_s << u"No space left on device"_s;
    QTest::newRow("a read-only folder") << u"read-only folder"_s << u"its folder is read-only"_s;
    QTest::newRow("a read-only file") << u"read-only file"_s << u"Quandril.conf is read-only"_s;
    QTest::newRow("a file where the folder goes")
        << u"blocked folder"_s << u"its folder cannot be made"_s;
    QTest::newRow("a link to a file elsewhere") << u"link to file"_s << QString();
    QTest::newRow("a link to a read-only folder elsewhere")
        << u"link to read-only folder"_s << u"<elsewhere> is read-only"_s;
    QTest::newRow("a link to a device")
        << u"link to device"_s << u"Quandril.conf is a link to a device"_s;
    QTest::newRow("a link to a pipe")
        << u"link to pipe"_s << u"Quandril.conf is a link to a named pipe"_s;
    QTest::newRow("a link to a folder")
        << u"link to folder"_s << u"Quandril.conf is a link to a directory"_s;
    QTest::newRow("a dangling link")
        << u"link to nothing"_s << u"Quandril.conf is a link to nothing"_s;
    QTest::newRow("a link loop")
        << u"link loop"_s
        << u"Quandril.conf cannot be reached: Too many levels of symbolic links"_s;
    QTest::newRow("a pipe") << u"pipe"_s << pipe;
    QTest::newRow("a folder") << u"folder"_s << u"Quandril.conf is a directory"_s;
    QTest::newRow("a device") << u"device"_s << u"Quandril.conf is a device"_s;
    QTest::newRow("a pipe at the lock")
        << u"pipe at the lock"_s << u"Quandril.hiscores.lock is a named pipe"_s;
    QTest::newRow("a folder at the lock")
        << u"folder at the lock"_s << u"Quandril.hiscores.lock is a directory"_s;
    QTest::newRow("the lock held by a stuck game")
        << u"lock held"_s << u"another game holds Quandril.hiscores.lock"_s;
}

namespace {

// The files of a settings fault's row, in home.
struct SettingsFault {
    explicit SettingsFault(QString where)
        : home(std::move(where)) {}
    QString home;
    QString folder = home + u"/config/Quandril"_s;
    QString file = folder + u"/Quandril.conf"_s;
    QString elsewhere = home + u"/elsewhere"_s;
    QString lock = folder + u"/Quandril.hiscores.lock"_s;
    QByteArray path; // what stands where the file is, or where its link leads
    fakes::HeldBack user;
    QString tool;
    int held = -1;
    QString skip; // why the row cannot be tried here
    ~SettingsFault() {
        if (held >= 0)
            ::close(held);
        QFile::setPermissions(folder, fakes::kOpenToAll);
        QFile::setPermissions(elsewhere, fakes::kOpenToAll);
    }
    Q_DISABLE_COPY_MOVE(SettingsFault)

    // Someone who may read but not write there: not the superuser, whom no permission holds.
    void heldBack(const QString& probed) {
        tool = fakes::runnableCopy(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"), home);
        QVERIFY(!tool.isEmpty());
        user = fakes::heldBackBy(home,
                                 probed == file ? u"test -w \"$1\""_s
                                                : u"touch -- \"$1/probe\" && rm -- \"$1/probe\""_s,
                                 {probed});
        skip = user.found ? QString() : user.why;
    }
    void makeDevice() {
        if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            skip = u"making a device needs the superuser"_s;
    }
    void make(const QString& fault, const QByteArray& table) {
        path = QFile::encodeName(fault.startsWith(u"link to") ? elsewhere + u"/target"_s : file);
        if (fault == u"read-only file") {
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther));
            heldBack(file);
        } else if (fault == u"read-only folder") {
            QVERIFY(QFile::setPermissions(folder, fakes::kOpenToAll & ~QFile::WriteOwner));
            heldBack(folder);
        } else if (fault == u"link to read-only folder") {
            QVERIFY(QFile::rename(file, QFile::decodeName(path)));
            QVERIFY(QFile::link(QFile::decodeName(path), file));
            QVERIFY(QFile::setPermissions(elsewhere, fakes::kOpenToAll & ~QFile::WriteOwner));
            heldBack(elsewhere);
        } else if (fault == u"blocked folder") {
            QVERIFY(QDir(folder).removeRecursively());
            writeFile(folder, "a file of another program's");
        } else if (fault.startsWith(u"link to") || fault == u"pipe" || fault == u"folder" ||
                   fault == u"device") {
            QVERIFY(QFile::remove(file));
            if (fault.endsWith(u"file"))
                writeFile(QFile::decodeName(path), table);
            else if (fault.endsWith(u"device"))
                makeDevice();
            else if (fault.endsWith(u"pipe"))
                QCOMPARE(::mkfifo(path.constData(), 0644), 0);
            else if (fault.endsWith(u"folder"))
                QVERIFY(QDir().mkdir(QFile::decodeName(path)));
            if (fault.startsWith(u"link to"))
                QVERIFY(QFile::link(QFile::decodeName(path), file));
        } else if (fault == u"link loop") {
            QVERIFY(QFile::remove(file) && QFile::link(file, file));
        } else if (fault.endsWith(u"at the lock")) {
            QVERIFY(QFile::remove(lock));
            if (fault.startsWith(u"pipe"))
                QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
            else
                QVERIFY(QDir().mkdir(lock));
        } else if (fault == u"lock held") {
            held = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        }
    }
};

} // namespace

void TestStorage::settingsFaults() {
    // A game's entry meets the fault: the player is told its cause, whatever stood there still
    // stands, and the table stands as it was.
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    std::unique_ptr<fakes::SmallDisk> disk;
    std::unique_ptr<QTemporaryDir> temporary;
    if (fault == u"full disk") {
        disk = std::make_unique<fakes::SmallDisk>();
        if (!disk->mounted())
            return disk->runInANamespace();
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        // Open to another user, who is held back by the permissions alone.
        QVERIFY(QFile::setPermissions(temporary->path(), fakes::kOpenToAll));
    }
    SettingsFault at{disk ? disk->path() : temporary->path()};
    QVERIFY(QDir().mkpath(at.folder) && QDir().mkpath(at.elsewhere));
    QVERIFY(QFile::setPermissions(at.home + u"/config"_s, fakes::kOpenToAll) &&
            QFile::setPermissions(at.folder,
                                  fakes::kOpenToAll | QFile::WriteGroup | QFile::WriteOther));
    // A table, one place of it long, so that the full disk has no room for a new one.
    QCOMPARE(runTool({u"enter"_s, u"500"_s, QString(8500, u'L')}, at.home).status, 0);
    QVERIFY(QFile::setPermissions(at.file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                               QFile::WriteOther));
    const QByteArray table = contents(at.file);
    if (disk)
        QVERIFY(disk->leaveFree(2 * fakes::SmallDisk::kPage));
    at.make(fault, table);
    if (QTest::currentTestFailed())
        return;
    if (!at.skip.isEmpty())
        QSKIP(qPrintable(at.skip));
    cause.replace(u"<elsewhere>"_s, at.elsewhere);
    struct stat before {};
    const bool there = ::lstat(at.path.constData(), &before) == 0;

    const ToolRun run = runTool({u"enter"_s, u"600"_s, u"Kim"_s}, at.home, at.user, at.tool);
    if (cause.isEmpty()) {
        QCOMPARE(run.status, 0);
        QCOMPARE(run.error, QString());
        QCOMPARE(QFileInfo(at.file).symLinkTarget(), QFile::decodeName(at.path));
        QCOMPARE(dump(at.home).value(0), (Place{u"Kim"_s, u"600"_s}));
        return;
    }
    QCOMPARE(run.status, 1);
    QVERIFY2(run.error.endsWith(u": "_s + cause + u".\n"_s), qPrintable(run.error));
    QVERIFY2(run.error.startsWith(u"The hall of fame could not be "_s), qPrintable(run.error));
    // What was there is there still; a file of the game's own holds what it held.
    struct stat after {};
    QCOMPARE(::lstat(at.path.constData(), &after) == 0, there);
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (QFileInfo(at.file).isFile())
        QCOMPARE(contents(at.file), table);
    QCOMPARE(copiesBeside(at.file), (QMap<QString, QByteArray>()));
}

void TestStorage::folderFromTheEnvironment_data() {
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

void TestStorage::folderFromTheEnvironment() {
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
    environment.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(here);
    tool.start(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"), {u"start"_s});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), folder.isEmpty() ? 1 : 0);
    if (folder.isEmpty()) {
        QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardError()),
                 u"The hall of fame cannot be kept: neither XDG_CONFIG_HOME nor HOME is an "
                 "absolute path.\n"_s);
    } else {
        QVERIFY(QFileInfo(dir.filePath(folder + u"/Quandril.conf"_s)).isFile());
    }
    QCOMPARE(QDir(here).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestStorage::dealsSurviveARestart() {
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    RecordedDeal latin = deal(200);
    // Half past midnight an hour east of Greenwich is still the evening before in UTC: the day is
    // the player's.
    latin.finished = QDateTime(QDate(2026, 12, 16), QTime(0, 30), QTimeZone(3600));
    latin.answers = {u"CAFÉ"_s, QString(), QString(), QString(), u"ÉLANCÉS"_s};
    {
        Game game(home.path());
        // Nothing is made before a deal is kept.
        game.storage.readRecord();
        QVERIFY(game.flush());
        QVERIFY(!QFileInfo::exists(folder));
        for (const RecordedDeal& played : {deal(286), latin, deal(338)})
            game.storage.record(played);
        QVERIFY(game.flush());
        QCOMPARE(game.told(), QStringList());
    }
    const QList<PlayedDeal> expected{record::playedDeal(deal(286)),
                                     {QDate(2026, 12, 16), 200, 338, 1},
                                     record::playedDeal(deal(338))};
    QCOMPARE(readRecord(folder), expected);
    // As a player querying it finds it.
    QCOMPARE(rows(file, u"PRAGMA user_version"_s), QStringList{u"3"_s});
    QCOMPARE(rows(file, u"SELECT id, finished, score, best, dealt1, dealt5, bonus2, bonus3, "
                        "answer1, answer3, answer5 FROM deal ORDER BY id"_s),
             (QStringList{
                 u"1|2026-12-15T20:15:00+01:00|286|338|HICCUPS|ENAMELS|DL3|TW-|HICCUPS||LENSES"_s,
                 u"2|2026-12-16T00:30:00+01:00|200|338|HICCUPS|ENAMELS|DL3|TW-|CAFÉ||ÉLANCÉS"_s,
                 u"3|2026-12-15T20:15:00+01:00|338|338|HICCUPS|ENAMELS|DL3|TW-|HICCUPS||LENSES"_s,
             }));
    // The day and the count of seven-letter answers as the game worked them out: plain values.
    QCOMPARE(asStored(file), asStored(expected));
}

void TestStorage::anotherGamesDealsAreSeen() {
    // Each look reads the record as it is now, whichever game added to it, whatever the ids: past
    // the largest, SQLite gives each new deal an id at random.
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    Game one(home.path());
    one.storage.record(deal(1));
    QVERIFY(one.flush());
    QCOMPARE(runTool({u"add"_s, u"1"_s}, home.path()).status, 0);
    QCOMPARE(rows(folder + u"/record.sqlite"_s,
                  u"UPDATE deal SET id = 9223372036854775807 WHERE id = 2"_s),
             QStringList());
    for (int score = 3; score <= 6; ++score)
        one.storage.record(deal(score));
    QVERIFY(one.flush());
    QTRY_COMPARE(one.records.size(), 5);
    QCOMPARE(one.records.last().deals, 6);
    QCOMPARE(readRecord(folder).size(), 6);
    QCOMPARE(asStored(readRecord(folder)), asStored(folder + u"/record.sqlite"_s));
}

void TestStorage::eachDealIsTriedOnItsOwn_data() {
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

void TestStorage::eachDealIsTriedOnItsOwn() {
    QFETCH(QDateTime, finished);
    QFETCH(QString, refusal);
    QFETCH(QString, written);
    QFETCH(QString, cause);
    QTemporaryDir home;
    const QString file = home.filePath(u"data/Quandril/record.sqlite"_s);
    Game game(home.path());
    for (int score = 1; score <= 7; ++score) {
        if (score == 5 && !refusal.isEmpty())
            QCOMPARE(rows(file, refusal), QStringList());
        RecordedDeal played = deal(score);
        played.finished = finished;
        game.storage.record(played);
        (void)game.flush(200);
    }
    QCOMPARE(rows(file, u"SELECT group_concat(score, ' ') FROM deal"_s), QStringList{written});
    // Those written, then the one kept for later, as the record tells it.
    QTRY_COMPARE(game.records.size(), 7);
    QCOMPARE(game.records.last().deals, 7);
    QCOMPARE(game.failures.isEmpty() ? QString() : game.failures.first().cause, cause);
    if (refusal.isEmpty()) {
        QCOMPARE(rows(file, u"SELECT count(*) FROM deal WHERE finished = '' AND day IS NULL"_s),
                 QStringList{u"7"_s});
        QVERIFY(!game.records.last().since.isValid());
    }
}

void TestStorage::recordsOfOtherMakingAreKept() {
    // A record restored from sqlite3's .dump, which keeps no user_version, with an index, a view, a
    // trigger and a column of the player's own: read, written to, and left as the player made it.
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    makeRecord(folder, 3);
    QCOMPARE(rows(file, u"PRAGMA user_version = 0; ALTER TABLE deal ADD COLUMN note TEXT; "
                        "CREATE INDEX by_day ON deal (day); CREATE VIEW days AS SELECT DISTINCT "
                        "day FROM deal; CREATE TRIGGER noted AFTER INSERT ON deal BEGIN UPDATE "
                        "deal SET note = 'mine' WHERE id = NEW.id; END"_s),
             QStringList());
    const QStringList before = asStored(file);
    Game game(home.path());
    game.storage.record(deal(4));
    QVERIFY(game.flush());
    QCOMPARE(game.told(), QStringList());
    QCOMPARE(asStored(file), before + asStored(playedDeals({4})));
    QCOMPARE(rows(file, u"SELECT note FROM deal ORDER BY id DESC LIMIT 1"_s),
             QStringList{u"mine"_s});
    QCOMPARE(
        rows(file, u"SELECT type, name FROM sqlite_schema WHERE name <> 'deal' ORDER BY name"_s),
        (QStringList{u"index|by_day"_s, u"view|days"_s, u"trigger|noted"_s}));
    QCOMPARE(filesIn(folder), QStringList{u"record.sqlite"_s});
}

// A record of the layout before endings were kept: its deals all played, the column added as the
// next deal is written, and each deal's ending kept from then on.
void TestStorage::olderRecordIsBroughtUpToDate() {
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(rows(file, u"CREATE TABLE deal (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, "
                        "score INTEGER NOT NULL, best INTEGER NOT NULL, dealt1 TEXT NOT NULL, "
                        "dealt2 TEXT NOT NULL, dealt3 TEXT NOT NULL, dealt4 TEXT NOT NULL, "
                        "dealt5 TEXT NOT NULL, bonus1 TEXT NOT NULL, bonus2 TEXT NOT NULL, "
                        "bonus3 TEXT NOT NULL, bonus4 TEXT NOT NULL, bonus5 TEXT NOT NULL, "
                        "answer1 TEXT NOT NULL, answer2 TEXT NOT NULL, answer3 TEXT NOT NULL, "
                        "answer4 TEXT NOT NULL, answer5 TEXT NOT NULL, day INTEGER, "
                        "seven_letter_words INTEGER NOT NULL DEFAULT 0); "
                        "PRAGMA user_version = 2; "
                        "INSERT INTO deal VALUES (1, '2026-12-01T10:00:00+01:00', 100, 200, 'A', "
                        "'B', 'C', 'D', 'E', '---', '---', '---', '---', '---', 'A', '', '', '', "
                        "'', 2461376, 0)"_s),
             QStringList());
    // Read as it stands, its deal played.
    QCOMPARE(readRecord(folder), (QList<PlayedDeal>{{QDate(2026, 12, 1), 100, 200, 0}}));
    QCOMPARE(rows(file, u"PRAGMA user_version"_s), QStringList{u"2"_s});

    RecordedDeal closed = deal(150);
    closed.ending = record::Ending::Closed;
    RecordedDeal skipped = deal(0);
    skipped.ending = record::Ending::Skipped;
    {
        Game game(home.path());
        game.storage.record(closed);
        game.storage.record(skipped);
        QVERIFY(game.flush());
        QCOMPARE(game.told(), QStringList());
    }
    QCOMPARE(rows(file, u"PRAGMA user_version"_s), QStringList{u"3"_s});
    QCOMPARE(rows(file, u"SELECT id, score, ending FROM deal ORDER BY id"_s),
             (QStringList{u"1|100|played"_s, u"2|150|closed"_s, u"3|0|skipped"_s}));
    const QList<PlayedDeal> read = readRecord(folder);
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[1].ending, record::Ending::Closed);
    QCOMPARE(read[2].ending, record::Ending::Skipped);
}

void TestStorage::damagedFilesAreSetAside_data() {
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<QString>("statements"); // make the file a database instead
    QTest::addColumn<QString>("cause");
    QByteArray noise(8192, Qt::Uninitialized);
    QRandomGenerator random(20);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    const QString notSqlite = u"it is not an SQLite database"_s;
    QTest::newRow("random bytes") << noise << QString() << notSqlite;
    QTest::newRow("text") << QByteArray("[HiScores]\nName01=Ann\nScore01=120\n") << QString()
                          << notSqlite;
    QTest::newRow("SQLite's header and nothing else")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xff') << QString() << notSqlite;
    QTest::newRow("another program's database")
        << QByteArray() << u"CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')"_s
        << u"its deal table is missing"_s;
    QTest::newRow("a record cut short") << QByteArray() << u"cut"_s << u"it is damaged"_s;
    QTest::newRow("a record without its deal table")
        << QByteArray() << u"game: DROP TABLE deal"_s << u"its deal table is missing"_s;
    QTest::newRow("a record with a column renamed")
        << QByteArray() << u"game: ALTER TABLE deal RENAME COLUMN answer3 TO third"_s
        << u"its deal table has no column answer3"_s;
}

void TestStorage::damagedFilesAreSetAside() {
    QFETCH(QByteArray, junk);
    QFETCH(QString, statements);
    QFETCH(QString, cause);
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    QVERIFY(QDir().mkpath(folder));
    if (statements == u"cut" || statements.startsWith(u"game: "))
        makeRecord(folder, 300);
    if (statements == u"cut") {
        const QByteArray whole = contents(file);
        QVERIFY(whole.size() > qsizetype{16} * 1024);
        junk = whole.first(whole.size() / 2);
        writeFile(file, junk);
    } else if (!statements.isEmpty()) {
        QCOMPARE(rows(file, statements.mid(statements.startsWith(u"game: ") ? 6 : 0)),
                 QStringList());
        junk = contents(file);
    } else {
        writeFile(file, junk);
    }
    // A copy set aside earlier, with its log: neither is replaced, nor read into the new copy.
    const QString copy = file + u".unparsable"_s;
    writeFile(copy, "an earlier copy");
    writeFile(copy + u"-wal"_s, "its log");

    Game game(home.path());
    game.storage.record(deal(100));
    QVERIFY(game.flush());
    // Whether the first read of a file cut short found it so depends on where it was cut.
    QStringList told = game.told();
    told.removeIf(
        [](const QString& text) { return text.startsWith(u"Your record could not be read"_s); });
    QCOMPARE(told,
             QStringList{u"Your record in %1 could not be used (%2): kept as "
                         "record.sqlite.unparsable.2, and a new one begun."_s.arg(folder, cause)});
    QCOMPARE(contents(copy + u".2"_s), junk);
    QCOMPARE(contents(copy), "an earlier copy");
    QCOMPARE(contents(copy + u"-wal"_s), "its log");
    QCOMPARE(filesIn(folder),
             (QStringList{u"record.sqlite"_s, u"record.sqlite.unparsable"_s,
                          u"record.sqlite.unparsable-wal"_s, u"record.sqlite.unparsable.2"_s}));
    QCOMPARE(readRecord(folder), playedDeals({100}));
}

void TestStorage::damageFoundByReading() {
    // Whole in its first pages, which opening it reads, and scrambled further on: the read says
    // so, and the next deal's write checks the whole file and sets it aside.
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    makeRecord(folder, 600);
    QByteArray damaged = contents(file);
    constexpr qsizetype kPage = 4096;
    QVERIFY(damaged.size() > 16 * kPage);
    for (qsizetype i = 4 * kPage; i < damaged.size() - kPage; i += 7)
        damaged[i] = char(i * 31);
    writeFile(file, damaged);

    Game game(home.path());
    game.storage.readRecord();
    QTRY_COMPARE(game.failures.size(), 1);
    QCOMPARE(game.failures[0].kind, Failure::NotRead);
    game.storage.record(deal(5));
    QVERIFY(game.flush());
    QTRY_COMPARE(game.failures.size(), 2);
    QCOMPARE(game.failures[1].kind, Failure::SetAside);
    QCOMPARE(game.failures[1].cause, u"it is damaged"_s);
    QCOMPARE(contents(file + u".unparsable"_s), damaged);
    QCOMPARE(readRecord(folder), playedDeals({5}));
}

void TestStorage::newerRecordIsLeftAlone() {
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(rows(file, u"CREATE TABLE deal2 (x); PRAGMA user_version = %1"_s.arg(
                            platform::RecordFile::kVersion + 1)),
             QStringList());
    const QByteArray before = contents(file);
    Game game(home.path());
    game.storage.record(deal(100));
    game.storage.record(deal(120));
    QVERIFY(!game.flush(300));
    QCOMPARE(game.told(),
             QStringList{
                 u"Your record could not be saved in %1: it was written by a newer Quandril."_s.arg(
                     folder)});
    // The game goes on, its deals kept for the run.
    QTRY_COMPARE(game.records.size(), 2);
    QCOMPARE(game.records.last().deals, 2);
    QCOMPARE(contents(file), before);
}

void TestStorage::recordFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder as the record")
        << u"folder record.sqlite"_s << u"record.sqlite is a directory"_s;
    QTest::newRow("a pipe as the record")
        << u"pipe record.sqlite"_s << u"record.sqlite is a named pipe"_s;
    QTest::newRow("a pipe as its log")
        << u"pipe record.sqlite-wal"_s << u"record.sqlite-wal is a named pipe"_s;
    QTest::newRow("a full disk") << u"full disk"_s << u"the disk is full"_s;
    QTest::newRow("a read-only folder, no record yet")
        << u"read-only folder"_s << u"its folder is read-only"_s;
    QTest::newRow("a read-only folder, a record made earlier")
        << u"read-only folder, record"_s << u"its folder is read-only"_s;
}

void TestStorage::recordFaults() {
    // Another game's deal meets the fault: it says why it is not kept, leaves what was there as it
    // was, and reads what it can.
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    std::unique_ptr<fakes::SmallDisk> disk;
    std::unique_ptr<QTemporaryDir> temporary;
    QString home;
    if (fault == u"full disk") {
        disk = std::make_unique<fakes::SmallDisk>(512);
        if (!disk->mounted())
            return disk->runInANamespace();
        home = disk->path();
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        home = temporary->path();
        QVERIFY(QFile::setPermissions(home, fakes::kOpenToAll));
    }
    const QString folder = home + u"/data/Quandril"_s;
    const QString file = folder + u"/record.sqlite"_s;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(home + u"/data"_s, fakes::kOpenToAll));
    fakes::HeldBack user;
    QString tool;
    const auto writable = qScopeGuard([&] { QFile::setPermissions(folder, fakes::kOpenToAll); });
    if (fault.startsWith(u"pipe ")) {
        QCOMPARE(::mkfifo(QFile::encodeName(folder + u'/' + fault.mid(5)).constData(), 0644), 0);
    } else if (fault.startsWith(u"folder ")) {
        QVERIFY(QDir().mkpath(folder + u'/' + fault.mid(7)));
    } else if (fault == u"full disk") {
        QCOMPARE(runTool({u"add"_s, u"2"_s}, home).status, 0);
        QVERIFY(disk->leaveFree(0));
    } else {
        if (fault.endsWith(u"record"))
            QCOMPARE(runTool({u"add"_s, u"1"_s}, home).status, 0);
        tool = fakes::runnableCopy(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"), home);
        QVERIFY(!tool.isEmpty());
        QVERIFY(QFile::setPermissions(folder, fakes::kOpenToAll & ~QFile::WriteOwner));
        user = fakes::heldBackBy(home, u"touch -- \"$1/probe\" && rm -- \"$1/probe\""_s, {folder});
        if (!user.found)
            QSKIP(qPrintable(user.why));
    }
    const QRegularExpression ownSide(u"^(?!record\\.sqlite-(wal|shm)$)"_s);
    const QStringList files = filesIn(folder).filter(ownSide);
    // Never opened here either, where a pipe stands.
    const QByteArray before = QFileInfo(file).isFile() ? contents(file) : QByteArray();
    const qsizetype kept = QFileInfo(file).isFile() ? readRecord(folder).size() : 0;

    const ToolRun run = runTool({u"add"_s, u"1"_s}, home, user, tool);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.error, u"Your record could not be saved in %1: %2.\n"_s.arg(folder, cause));
    // Nothing made beside it, but for what SQLite keeps beside any record it opens.
    QCOMPARE(filesIn(folder).filter(ownSide), files);
    if (QFileInfo(file).isFile())
        QCOMPARE(contents(file), before);
    // What it can read, it shows.
    if (kept > 0)
        QCOMPARE(runTool({u"count"_s}, home, user, tool).output, QByteArray::number(kept) + '\n');
}

void TestStorage::readOnlyDisk() {
    fakes::SmallDisk disk(512);
    if (!disk.mounted())
        return disk.runInANamespace();
    const QString folder = disk.filePath(u"data/Quandril"_s);
    QCOMPARE(runTool({u"add"_s, u"2"_s}, disk.path()).status, 0);
    QVERIFY(disk.makeReadOnly());
    Game game(disk.path());
    game.storage.readRecord();
    QTRY_COMPARE(game.records.size(), 1);
    QCOMPARE(game.records[0].deals, 2);
    QCOMPARE(game.told(), QStringList());
    game.storage.record(deal(3));
    QVERIFY(!game.flush(300));
    QCOMPARE(
        game.told(),
        QStringList{u"Your record could not be saved in %1: its disk is read-only."_s.arg(folder)});
    QTRY_COMPARE(game.records.size(), 2);
    QCOMPARE(game.records[1].deals, 3);
}

void TestStorage::twoGamesAtOnce() {
    // Two games starting on an empty folder at the same moment: neither has a deal refused.
    QTemporaryDir home;
    constexpr int kEach = 150;
    QList<QProcess*> games;
    for (int i = 0; i < 2; ++i) {
        auto* game = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, home.path());
        game->setProcessEnvironment(environment);
        games << game;
    }
    for (QProcess* game : std::as_const(games))
        game->start(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"),
                    {u"add"_s, QString::number(kEach)});
    for (QProcess* game : std::as_const(games)) {
        QVERIFY(game->waitForFinished(60000));
        QCOMPARE(game->readAllStandardError(), QByteArray());
        QCOMPARE(game->exitCode(), 0);
        QCOMPARE(game->readAllStandardOutput().count("added\n"), kEach);
        delete game;
    }
    const QString file = home.filePath(u"Quandril/record.sqlite"_s);
    QCOMPARE(rows(file, u"SELECT count(*) FROM deal"_s), QStringList{QString::number(2 * kEach)});
    QCOMPARE(rows(file, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
}

void TestStorage::killedMidWrite() {
    // Killed at a different moment each round, the game loses at most the deal it was writing:
    // every deal it said was added is there, and the file stays whole.
    QTemporaryDir home;
    const QString file = home.filePath(u"data/Quandril/record.sqlite"_s);
    QRandomGenerator random(15);
    qsizetype stored = 0;
    for (int round = 0; round < 6; ++round) {
        QProcess game;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        game.setProcessEnvironment(environment);
        game.start(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"), {u"add"_s, u"1000000"_s});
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
    QCOMPARE(readRecord(home.filePath(u"data/Quandril"_s)).size(), stored);
}

void TestStorage::recordDeletedOrReplaced() {
    // The record is opened afresh for every deal: one deleted while the game runs is begun again,
    // and one put in its place is the one written to.
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    const QString file = folder + u"/record.sqlite"_s;
    Game game(home.path());
    game.storage.record(deal(1));
    QVERIFY(game.flush());
    QVERIFY(QFile::remove(file));
    game.storage.record(deal(2));
    QVERIFY(game.flush());
    QCOMPARE(readRecord(folder), playedDeals({2}));
    QTemporaryDir backup;
    QCOMPARE(runTool({u"add"_s, u"2"_s}, backup.path()).status, 0);
    QVERIFY(QFile::remove(file) &&
            QFile::rename(backup.filePath(u"data/Quandril/record.sqlite"_s), file));
    game.storage.record(deal(3));
    QVERIFY(game.flush());
    QCOMPARE(readRecord(folder).size(), 3);
    QCOMPARE(game.told(), QStringList());
}

void TestStorage::failuresAreToldEachTimeTheyBegin() {
    // Each file blocked, mended and blocked again: each failure is told as it begins, once, and
    // its end as it ends; what was kept meanwhile is written then.
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(u"config"_s)) && QDir().mkpath(home.filePath(u"data"_s)));
    // A file of another program's in the folder's place, the folder kept aside meanwhile.
    const auto block = [&home](bool blocked) {
        for (const QString& folder :
             {home.filePath(u"config/Quandril"_s), home.filePath(u"data/Quandril"_s)}) {
            if (blocked) {
                QVERIFY(!QFileInfo::exists(folder) || QDir().rename(folder, folder + u".away"_s));
                writeFile(folder, "in the way");
            } else {
                QVERIFY(QFile::remove(folder));
                QVERIFY2(!QFileInfo::exists(folder + u".away"_s) ||
                             std::rename(QFile::encodeName(folder + u".away"_s).constData(),
                                         QFile::encodeName(folder).constData()) == 0,
                         std::strerror(errno));
            }
        }
    };
    block(true);
    Game game(home.path());
    game.start();
    game.storage.record(deal(1));
    QVERIFY(!game.flush(300));
    game.enter(90, u"Ann"_s);
    game.storage.record(deal(2));
    QVERIFY(!game.flush(300));
    QCOMPARE(game.failures.size(), 2); // one for each file
    QCOMPARE(game.table()[0], (Place{u"Ann"_s, u"90"_s}));

    block(false);
    QVERIFY(game.flush());
    QCOMPARE(game.recoveries.size(), 2);
    QCOMPARE(dump(home.path()).value(0), (Place{u"Ann"_s, u"90"_s}));
    QCOMPARE(readRecord(home.filePath(u"data/Quandril"_s)), playedDeals({1, 2}));

    block(true);
    game.enter(80, u"Bob"_s);
    game.storage.record(deal(3));
    QVERIFY(!game.flush(300));
    QCOMPARE(game.failures.size(), 4);
    QCOMPARE(game.failures[2],
             game.failures[0].file == game.failures[2].file ? game.failures[0] : game.failures[1]);
    block(false);
    QVERIFY(game.flush());
    QCOMPARE(game.recoveries.size(), 4);
    QCOMPARE(dump(home.path()).value(1), (Place{u"Bob"_s, u"80"_s}));
}

void TestStorage::heldFilesAreWrittenOnceLetGo_data() {
    QTest::addColumn<bool>("record"); // else the hall of fame's lock
    QTest::newRow("the record, from its first deal") << true;
    QTest::newRow("the hall of fame's lock") << false;
}

void TestStorage::heldFilesAreWrittenOnceLetGo() {
    // Another program holds the file: what the game keeps meanwhile is written once it lets go,
    // by the game's own retry, with nothing more asked of it; and the player is told in between.
    QFETCH(bool, record);
    QTemporaryDir home;
    const QString folder = home.filePath(record ? u"data/Quandril"_s : u"config/Quandril"_s);
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<Holder> holder;
    int lock = -1;
    if (record) {
        holder = std::make_unique<Holder>(folder + u"/record.sqlite"_s);
        QVERIFY(holder->held());
    } else {
        lock = ::open(QFile::encodeName(folder + u"/Quandril.hiscores.lock"_s).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
    }
    Game game(home.path());
    if (record)
        game.storage.record(deal(7));
    else
        game.enter(90, u"Ann"_s);
    QTRY_COMPARE_WITH_TIMEOUT(game.failures.size(), 1, 5000);
    QCOMPARE(game.failures[0].cause, record ? u"another program is using it"_s
                                            : u"another game holds Quandril.hiscores.lock"_s);
    if (record)
        holder->release();
    else
        ::close(lock);
    QTRY_COMPARE_WITH_TIMEOUT(game.recoveries.size(), 1, 3 * FileStorage::kRetryMs);
    if (record)
        QCOMPARE(readRecord(folder), playedDeals({7}));
    else
        QCOMPARE(dump(home.path()).value(0), (Place{u"Ann"_s, u"90"_s}));
}

void TestStorage::closingWhileHeld_data() {
    QTest::addColumn<bool>("letGo"); // during the close's wait
    QTest::newRow("let go as the game closes") << true;
    QTest::newRow("never let go") << false;
}

void TestStorage::closingWhileHeld() {
    // A game closed while another program holds the record writes what it kept as it ends, within a
    // bounded wait: it never lingers for long, and loses nothing the file would take.
    QFETCH(bool, letGo);
    QTemporaryDir home;
    const QString folder = home.filePath(u"data/Quandril"_s);
    QCOMPARE(runTool({u"add"_s, u"1"_s}, home.path()).status, 0);
    Holder holder(folder + u"/record.sqlite"_s);
    QVERIFY(holder.held());
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    game.setProcessEnvironment(environment);
    game.start(qEnvironmentVariable("QUANDRIL_STORAGE_TOOL"), {u"serve"_s});
    QVERIFY(game.waitForStarted());
    game.write("add\n");
    while (!game.canReadLine() && game.waitForReadyRead(30000)) {
    }
    QCOMPARE(game.readLine(), "unsaved\n");
    QElapsedTimer closing;
    closing.start();
    game.closeWriteChannel();
    // Let go of once any try already under way has given up: only the close's own tries remain.
    if (letGo) {
        QTest::qWait(FileStorage::kHoldWaitMs + 500);
        holder.release();
    }
    QVERIFY(game.waitForFinished(30000));
    const qint64 took = closing.elapsed();
    QCOMPARE(game.exitCode(), letGo ? 0 : 1);
    QVERIFY2(took < FileStorage::kCloseWaitMs + FileStorage::kHoldWaitMs + 1000,
             qPrintable(QString::number(took)));
    holder.release();
    QCOMPARE(readRecord(folder).size(), letGo ? 2 : 1);
}

void TestStorage::theWindowNeverWaits() {
    // With the record held by another program and the hall of fame's lock by a stuck game, the
    // window's calls return at once; what they asked for is kept, and shown.
    QTemporaryDir home;
    QCOMPARE(runTool({u"start"_s}, home.path()).status, 0);
    QVERIFY(QDir().mkpath(home.filePath(u"data/Quandril"_s)));
    Holder holder(home.filePath(u"data/Quandril/record.sqlite"_s));
    QVERIFY(holder.held());
    const int lock = ::open(
        QFile::encodeName(home.filePath(u"config/Quandril/Quandril.hiscores.lock"_s)).constData(),
        O_RDWR | O_CLOEXEC);
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
    Game game(home.path());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 5; ++i) {
        game.enter(100 + i, u"Player %1"_s.arg(i));
        game.storage.record(deal(i));
        QCOMPARE(game.table()[0], (Place{u"Player %1"_s.arg(i), QString::number(100 + i)}));
    }
    // Each try on the storage's thread waits kHoldWaitMs for each file; five rounds of them
    // would take ten times that.
    QVERIFY2(timer.elapsed() < FileStorage::kHoldWaitMs,
             qPrintable(QString::number(timer.elapsed())));
    // Once let go, all of it is written.
    holder.release();
    ::close(lock);
    QTRY_COMPARE_WITH_TIMEOUT(game.records.size(), 5, 30000);
    QCOMPARE(game.records.last().deals, 5);
    QVERIFY(game.flush());
    QCOMPARE(dump(home.path()).value(0), (Place{u"Player 4"_s, u"104"_s}));
}

QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
