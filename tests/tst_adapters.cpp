// SPDX-License-Identifier: GPL-3.0-or-later
// The adapters over Qt Core and the system: the production generator and what a path names.
#include "platform/qt/qtfilesystem.h"
#include "platform/qt/qtrandom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Runs the real generator and file system adapters, with no window. The two slots share no state:
// one draws from three generators side by side, the other fills a temporary folder with files,
// links and pipes and then asks what each path is. That folder has to be complete before the table
// of cases runs, since the result for a link depends on what it leads to.
class TestAdapters : public QObject {
    Q_OBJECT
private slots:
    void qtRandomIsSeededAndBelowOne();
    void fileStatus();
};

void TestAdapters::qtRandomIsSeededAndBelowOne() {
    const std::array<quint32, 2> material{1, 2};
    platform::QtRandom first;
    platform::QtRandom second;
    platform::QtRandom other;
    first.seed(material);
    second.seed(material);
    other.seed(std::array<quint32, 2>{1, 3});
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const double r = first.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        QCOMPARE(second.next(), r);
        // Once one draw has differed, the short circuit stops drawing from the third generator; a
        // single difference is all that is needed.
        differs = differs || other.next() != r;
    }
    QVERIFY(differs);
}

void TestAdapters::fileStatus() {
    using platform::FileStatus;
    QTemporaryDir dir;
    const auto at = [&](const QString& name) { return dir.filePath(name); };
    QFile regular(at(u"words.dat"_s));
    // Three letters and CR LF make the 5 bytes that the table and the read limits below count on.
    QVERIFY(regular.open(QIODevice::WriteOnly) && regular.write("cat\r\n") == 5);
    // Closing flushes the buffer, so the size on disk is 5 before the file is copied or asked
    // about.
    regular.close();
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    QCOMPARE(::mkfifo(QFile::encodeName(at(u"pipe"_s)).constData(), 0644), 0);
    QVERIFY(QFile::link(u"/dev/zero"_s, at(u"zero"_s)));
    // A link to itself: following it never ends, so the system gives up with an error instead of
    // finding nothing.
    QVERIFY(QFile::link(at(u"loop"_s), at(u"loop"_s)));
    QVERIFY(QFile::link(at(u"nowhere"_s), at(u"dangling"_s)));
    QVERIFY(QFile::link(at(u"words.dat"_s), at(u"link"_s)));
    // As installed: beside the executable, a relative link to the data in another folder.
    QVERIFY(QDir(dir.path()).mkpath(u"share/games"_s));
    QVERIFY(QFile::copy(at(u"words.dat"_s), at(u"share/games/words.dat"_s)));
    QVERIFY(QDir(dir.path()).mkdir(u"lib"_s));
    // The target is resolved from the link's own folder, lib, not from the working directory.
    QCOMPARE(::symlink("../share/games/words.dat", QFile::encodeName(at(u"lib/words.dat"_s))), 0);
    QVERIFY(QFile::link(at(u"pipe"_s), at(u"pipelink"_s)));

    const platform::QtFileSystem files;
    const struct {
        QString name;
        FileStatus::Kind kind;
        qint64 size;
        QString what;
    } cases[] = {
        {u"words.dat"_s, FileStatus::Regular, 5, {}},
        {u"link"_s, FileStatus::Regular, 5, {}},
        {u"lib/words.dat"_s, FileStatus::Regular, 5, {}},
        {u"missing"_s, FileStatus::Missing, 0, {}},
        {u"dangling"_s, FileStatus::Missing, 0, {}},
        {u"folder"_s, FileStatus::Other, 0, u"a directory"_s},
        {u"pipe"_s, FileStatus::Other, 0, u"a named pipe"_s},
        {u"zero"_s, FileStatus::Other, 0, u"a device"_s},
        {u"pipelink"_s, FileStatus::Other, 0, u"a named pipe"_s},
        {u"loop"_s, FileStatus::Unreachable, 0, u"Too many levels of symbolic links"_s},
    };
    for (const auto& expected : cases) {
        const FileStatus status = files.status(at(expected.name));
        QCOMPARE(status.kind, expected.kind);
        QCOMPARE(status.size, expected.size);
        QCOMPARE(status.what, expected.what);
    }
    QCOMPARE(files.readAll(at(u"words.dat"_s), 100).bytes, QByteArray("cat\r\n"));
    QCOMPARE(files.readAll(at(u"lib/words.dat"_s), 100).bytes, QByteArray("cat\r\n"));
    // A limit of 4 is one byte short of the file, which must give an error and not a silently cut
    // list.
    QVERIFY(!files.readAll(at(u"words.dat"_s), 4).error.isEmpty());
}

QTEST_GUILESS_MAIN(TestAdapters)
#include "tst_adapters.moc"
