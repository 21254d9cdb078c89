// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable: it must stop with a clear message when it cannot open its window or deal a
// board.
#include "support/heldback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the built game as a child process and checks how it gives up: a normal exit, its exit code
// and what it writes to standard error. One test varies the words.dat that lies beside a copy of
// the program, the other takes the display out of the environment. Both need QUANDRIL_EXECUTABLE
// to be set, and both send the game's configuration and data to a temporary directory, away from
// the user's own.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void stopsWithoutAWordList_data();
    void stopsWithoutAWordList();
    void stopsWithoutADisplay_data();
    void stopsWithoutADisplay();
};

void TestStartup::stopsWithoutAWordList_data() {
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Empty words with the kind "file" means that nothing is written, so words.dat does not exist.
    QTest::newRow("missing") << QByteArray() << u"file"_s << 53 << u"File not found: "_s;
    QTest::newRow("a directory") << QByteArray() << u"directory"_s << 53
                                 << u"is not a regular file: it is a directory."_s;
    // The content has a seven-letter word, so only the permissions can make this row fail to
    // start.
    QTest::newRow("unreadable") << QByteArray("example\r\n") << u"unreadable"_s << 53
                                << u"Cannot read "_s;
    QTest::newRow("no seven-letter word")
        << QByteArray("cat\r\ndog\r\n") << u"file"_s << 65 << u"holds no seven-letter word"_s;
}

void TestStartup::stopsWithoutAWordList() {
    QFETCH(QByteArray, words);
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // The game is given no path to its list, so it is copied next to the words.dat under test.
    const QString program = dir.filePath(u"quandril"_s);
    // From ctest, which knows where the game was built.
    QVERIFY(QFile::copy(qEnvironmentVariable("QUANDRIL_EXECUTABLE"), program));
    const QString wordsPath = dir.filePath(u"words.dat"_s);
    if (kind == u"directory") {
        QVERIFY(QDir(dir.path()).mkdir(u"words.dat"_s));
    } else if (!words.isEmpty()) {
        // The file closes at the end of this block, which flushes the words to disk before the
        // game starts.
        QFile file(wordsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(words);
    }
    fakes::HeldBack user;
    if (kind == u"unreadable") {
        // Open to everyone but the list, in case the game must run as another user.
        const auto everyone = fakes::kOpenToAll;
        QVERIFY(QFile::setPermissions(dir.path(), everyone | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(program, everyone));
        // Must come before the call below, whose command tries to read this very file. Without a
        // user who is refused, the row is skipped, since the game could read the list after all.
        QVERIFY(QFile::setPermissions(wordsPath, {}));
        user = fakes::heldBackBy(dir.path(), u"cat -- \"$1\" >/dev/null"_s, {wordsPath});
        if (!user.found)
            QSKIP(qPrintable(user.why));
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Needs no display, so a missing one cannot be the reason for the exit.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
    process.setProcessEnvironment(environment);
    user.start(process, program, {});
    // Fails too if the game finds nothing wrong and keeps running for 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QVERIFY2(error.contains(message), qPrintable(error));
    // The message must name the list's full path, whichever way the list is unusable.
    QVERIFY2(error.contains(wordsPath), qPrintable(error));
}

void TestStartup::stopsWithoutADisplay_data() {
    QTest::addColumn<QString>("display"); // "" for none at all
    QTest::addColumn<QString>("message");
    QTest::newRow("none named")
        << QString()
        << u"quandril: no graphical display was found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"_s;
    QTest::newRow("one that cannot be reached")
        << u":no-such-display"_s
        << u"quandril: no graphical display was found: cannot reach DISPLAY=:no-such-display.\n"_s;
}

void TestStartup::stopsWithoutADisplay() {
    QFETCH(QString, display);
    QFETCH(QString, message);
    QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As a start from a text console or over ssh: no display, and Qt left to pick its platform.
    for (const QString& variable :
         {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XDG_SESSION_TYPE"_s})
        environment.remove(variable);
    // Without a name the variable stays unset, which is not the same as set to an empty value.
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
    environment.insert(u"XDG_DATA_HOME"_s, config.filePath(u"data"_s));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("QUANDRIL_EXECUTABLE"), QStringList());
    QVERIFY(process.waitForFinished(30000));
    // One line, and an exit of its own: no abort, so no core dump.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // Compared whole, unlike the word list messages: one extra warning on standard error fails the
    // test.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), message);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

// Only the child process needs a display, so the test runs without a GUI application of its own.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
