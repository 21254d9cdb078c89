// SPDX-License-Identifier: GPL-3.0-or-later
// Awkward word lists and hall-of-fame files: each gives a clear message or a normal start, and
// the hall of fame survives.
#include "gamefixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Both from ctest, which knows where the sources and the built tools are.
const QString kCorpus = qEnvironmentVariable("QUANDRIL_CORPUS");
const QString kStorageTool = qEnvironmentVariable("QUANDRIL_STORAGE_TOOL");

// Fills the fixture's words.dat as a row of the table says.
void makeWordList(const fakes::FixtureFiles& files, const QString& source) {
    const QString target = files.path(u"words.dat"_s);
    if (source == u"<50 MB>") {
        // Long lines, so the entries are few but the bytes many, and one word to deal.
        QByteArray bytes;
        bytes.reserve(qsizetype(50) * 1024 * 1024 + 16);
        const QByteArray line = QByteArray(998, 'q') + "\r\n";
        while (bytes.size() < qsizetype(50) * 1024 * 1024)
            bytes += line;
        files.writeFile(u"words.dat"_s, bytes + "example\r\n");
    } else if (source == u"<100,000-character lines>") {
        const QByteArray line = QByteArray(100000, 'a') + "\r\n";
        files.writeFile(u"words.dat"_s, line + line + "example\r\n" + line);
    } else if (source == u"<directory>") {
        QVERIFY(QDir().mkdir(target));
    } else if (source == u"<pipe>") {
        // Reading a pipe would wait for a writer for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    } else if (source == u"<link loop>") {
        QVERIFY(QFile::link(target, target));
    } else if (source == u"<dangling link>") {
        QVERIFY(QFile::link(files.path(u"nowhere.dat"_s), target));
    } else if (source == u"<link to /dev/zero>") {
        QVERIFY(QFile::link(u"/dev/zero"_s, target));
    } else if (source == u"<link to a pipe>") {
        const QString pipe = files.path(u"words.pipe"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        QVERIFY(QFile::link(pipe, target));
    } else if (source == u"<relative link>") {
        // As installed: the list in the data folder, a relative link to it beside the game.
        QVERIFY(QDir().mkpath(files.path(u"share/games"_s)));
        files.writeFile(u"share/games/words.dat"_s, "example\r\nmaple\r\n");
        QCOMPARE(::symlink("share/games/words.dat", QFile::encodeName(target).constData()), 0);
    } else if (source == u"<sparse 300 MB>") {
        // Holes cost no disk; reading it would still cost 300 MB of memory.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(300LL * 1024 * 1024));
    } else {
        QVERIFY(QFile::copy(kCorpus + u"/words/"_s + source, target));
    }
}

QByteArray storageTool(const QString& config, const QStringList& args, int* exitCode = nullptr) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, config);
    tool.setProcessEnvironment(environment);
    tool.start(kStorageTool, args);
    tool.waitForFinished(30000);
    if (exitCode)
        *exitCode = tool.exitCode();
    return tool.readAllStandardOutput();
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT
private slots:
    void wordLists_data();
    void wordLists();
    void hallOfFameFiles_data();
    void hallOfFameFiles();
};

void TestBadInput::wordLists_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("status"); // 0: the game starts and deals
    QTest::addColumn<QString>("message");

    const QString noWord = u"holds no seven-letter word"_s;
    const QString noCrLf = u"has no CR LF line ends"_s;
    QTest::newRow("empty file") << u"empty.dat"_s << 65 << u"is empty"_s;
    QTest::newRow("one line without a line end")
        << u"one-line-without-line-end.dat"_s << 65 << noCrLf;
    QTest::newRow("LF line ends only") << u"lf-line-ends.dat"_s << 65 << noCrLf;
    QTest::newRow("lone CR") << u"lone-cr.dat"_s << 65 << noCrLf;
    QTest::newRow("no seven-letter word") << u"no-seven-letter-word.dat"_s << 65 << noWord;
    QTest::newRow("only bytes 128 to 255") << u"only-high-bytes.dat"_s << 65 << noWord;
    QTest::newRow("accented seven-letter words") << u"accented-seven.dat"_s << 65 << noWord;
    QTest::newRow("NUL bytes") << u"nul-bytes.dat"_s << 0 << u"3 words"_s;
    QTest::newRow("bytes 128 to 255") << u"high-bytes.dat"_s << 0 << u"129 words"_s;
    QTest::newRow("the not sign") << u"not-sign.dat"_s << 0 << u"3 words"_s;
    QTest::newRow("byte order mark") << u"byte-order-mark.dat"_s << 0 << u"2 words"_s;
    QTest::newRow("50 MB") << u"<50 MB>"_s << 0 << u"52430 words"_s;
    QTest::newRow("lines of 100,000 characters")
        << u"<100,000-character lines>"_s << 0 << u"4 words"_s;
    QTest::newRow("larger than any word list")
        << u"<sparse 300 MB>"_s << 65 << u"is 300.0 MB, larger than any word list"_s;
    QTest::newRow("a directory") << u"<directory>"_s << 53
                                 << u"is not a regular file: it is a directory."_s;
    QTest::newRow("a pipe") << u"<pipe>"_s << 53 << u"is not a regular file: it is a named pipe."_s;
    QTest::newRow("a link to /dev/zero")
        << u"<link to /dev/zero>"_s << 53 << u"is not a regular file: it is a device."_s;
    QTest::newRow("a link to a pipe")
        << u"<link to a pipe>"_s << 53 << u"is not a regular file: it is a named pipe."_s;
    QTest::newRow("a relative link to the list") << u"<relative link>"_s << 0 << u"2 words"_s;
    QTest::newRow("a link loop") << u"<link loop>"_s << 53
                                 << u"Too many levels of symbolic links"_s;
    QTest::newRow("a dangling link") << u"<dangling link>"_s << 53 << u"File not found: "_s;
}

void TestBadInput::wordLists() {
    QFETCH(QString, source);
    QFETCH(int, status);
    QFETCH(QString, message);

    fakes::FakeServices fakes;
    makeWordList(fakes.files, source);
    game::Form1 form(fakes.services());
    const auto failure = form.load();
    if (status == 0) {
        QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");
        QVERIFY2(form.statusText().contains(message), qPrintable(form.statusText()));
        for (const QString& row : form.quandrilWords())
            QCOMPARE(row.size(), 7);
    } else {
        QVERIFY(failure);
        QCOMPARE(failure->exitStatus, status);
        QVERIFY2(failure->message.contains(message), qPrintable(failure->message));
        QVERIFY(failure->message.contains(fakes.files.path(u"words.dat"_s)));
        QVERIFY(!form.isVisible());
    }
}

void TestBadInput::hallOfFameFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("afterStart");
    QTest::addColumn<QByteArray>("afterEntry"); // Kim enters 60
    QTest::addColumn<bool>("copied");           // beside it, as it was

    const QByteArray guests = QByteArray("Guest 30\n").repeated(10);
    const QByteArray kimAndGuests = QByteArray("Kim 60\n") + QByteArray("Guest 30\n").repeated(9);
    QTest::newRow("unparsable lines")
        << u"unparsable.conf"_s << QByteArray("Ann 120\n") + QByteArray(" \n").repeated(9)
        << QByteArray("Ann 120\nKim 60\n") + QByteArray(" 0\n").repeated(8) << true;
    QTest::newRow("binary junk") << u"binary.conf"_s << guests << kimAndGuests << true;
    // An empty first place resets the table, but the nine places below it are kept in the copy.
    QTest::newRow("first place blank")
        << u"first-place-blank.conf"_s << guests << kimAndGuests << true;
    QTest::newRow("first place Qt cannot decode")
        << u"first-place-undecodable.conf"_s << guests << kimAndGuests << true;
    // Scores the ranking counts as 0 lose what they said, and a place drops out.
    QTest::newRow("non-numeric and out-of-range scores")
        << u"bad-scores.conf"_s
        << QByteArray("Ann lots\nBob -40\nCy 123456\nDi 70\nEd 3.5\nFlo 0x1F\nGus 55\nHal 50\n"
                      "Ivy 45\nJo 40\n")
        << QByteArray("Di 70\nKim 60\nGus 55\nHal 50\nIvy 45\nJo 40\nFlo 0\nEd 0\nCy 0\nBob 0\n")
        << true;
    QTest::newRow("missing keys")
        << u"missing-keys.conf"_s
        << QByteArray("Ann 90\nBob 80\n \n 60\nEd 50\nFlo 40\nGus \nHal 30\nIvy 20\nJo \n")
        << QByteArray("Ann 90\nBob 80\nKim 60\n 60\nEd 50\nFlo 40\nHal 30\nIvy 20\nJo 0\nGus 0\n")
        << true;
    // Settings that are not the game's are copied aside with the file, and left out of it.
    QTest::newRow("no hall of fame yet") << u"no-section.conf"_s << guests << kimAndGuests << true;
    QTest::newRow("empty file") << u"empty.conf"_s << guests << kimAndGuests << false;
}

void TestBadInput::hallOfFameFiles() {
    QFETCH(QString, file);
    QFETCH(QByteArray, afterStart);
    QFETCH(QByteArray, afterEntry);
    QFETCH(bool, copied);

    QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkdir(u"Quandril"_s));
    const QString store = config.filePath(u"Quandril/Quandril.conf"_s);
    QVERIFY(QFile::copy(kCorpus + u"/store/"_s + file, store));
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);

    int status = -1;
    storageTool(config.path(), {u"start"_s}, &status);
    QCOMPARE(status, 0); // no false report of an unsaved table
    QCOMPARE(QByteArray::fromPercentEncoding(storageTool(config.path(), {u"dump"_s})), afterStart);

    storageTool(config.path(), {u"enter"_s, u"60"_s, u"Kim"_s}, &status);
    QCOMPARE(status, 0);
    QCOMPARE(QByteArray::fromPercentEncoding(storageTool(config.path(), {u"dump"_s})), afterEntry);

    // A file a rewrite would not keep whole is kept as it was before it is first rewritten.
    const QStringList copies =
        QDir(config.filePath(u"Quandril"_s)).entryList({u"Quandril.conf.*"_s}, QDir::Files);
    QCOMPARE(copies.size(), copied ? 1 : 0);
    if (copied) {
        QFile original(kCorpus + u"/store/"_s + file);
        QFile backup(config.filePath(u"Quandril/"_s + copies[0]));
        QVERIFY(original.open(QIODevice::ReadOnly) && backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), original.readAll());
    }
    // What remains is the hall of fame alone, so that junk is read once and no more.
    const QSettings rewritten(store, QSettings::IniFormat);
    QCOMPARE(rewritten.status(), QSettings::NoError);
    QStringList keys = rewritten.allKeys();
    keys.sort();
    QStringList expected;
    for (int place = 1; place <= 10; ++place) {
        expected << u"HiScores/Name%1"_s.arg(place, 2, 10, QChar(u'0'))
                 << u"HiScores/Score%1"_s.arg(place, 2, 10, QChar(u'0'));
    }
    expected.sort();
    QCOMPARE(keys, expected);
}

int main(int argc, char* argv[]) {
    // The store's own rows run in child processes with their own folders; this keeps the game
    // window's start-ups away from the player's settings and record too.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(config.path() + QStringLiteral("/data")));
    QApplication app(argc, argv);
    TestBadInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_badinput.moc"
