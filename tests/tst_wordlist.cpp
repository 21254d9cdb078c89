// SPDX-License-Identifier: GPL-3.0-or-later
// The word list: splitting words.dat, looking words up, and the ways loading can fail.
#include "fakes.h"
#include "wordlist/filetext.h"
#include "wordlist/latin1.h"
#include "wordlist/wordlist.h"
#include "wordscan.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using wordlist::WordList;

// Lets the type travel through the test table as a column, which loadFailures_data() adds and
// loadFailures() fetches. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(platform::FileStatus)

namespace {

// Copies the entries out in index order, so that one QCOMPARE covers content, order, duplicates
// and empty entries together.
QByteArrayList entries(const WordList& words) {
    QByteArrayList list;
    for (qsizetype i = 0; i < words.size(); ++i)
        list << words.entry(i).toByteArray();
    return list;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once per row of the table
// that its _data twin fills. The tests share no members: each builds its own list or fake file
// store.
class TestWordList : public QObject {
    Q_OBJECT
private slots:
    void splitsAtCrLf_data();
    void splitsAtCrLf();
    void splitsLongTextsAsAScanDoes();
    void looksUpUpperCasedEntries_data();
    void looksUpUpperCasedEntries();
    void indexAgreesWithScan();
    void firstLookupsFromManyThreads();
    void movedFromListIsEmpty();
    void dealableEntries_data();
    void dealableEntries();
    void loadFailures_data();
    void loadFailures();
    void loadsFromProgramDirectory();
};

// An entry is whatever stands before a CR LF pair, byte for byte. In the row across blocks, CRs at
// offsets 7, 15 and 31 have their LF at 8, 16 and 32, just past a block boundary.
void TestWordList::splitsAtCrLf_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("three lines") << QByteArray("CAT\r\nDOG\r\nEXAMPLE\r\n")
                                 << QByteArrayList{"CAT", "DOG", "EXAMPLE"};
    // Text after the last CR LF is not an entry, so EXAMPLE is dropped and two entries remain.
    QTest::newRow("last line without line end")
        << QByteArray("CAT\r\nDOG\r\nEXAMPLE") << QByteArrayList{"CAT", "DOG"};
    QTest::newRow("empty line kept")
        << QByteArray("CAT\r\n\r\nDOG\r\n") << QByteArrayList{"CAT", "", "DOG"};
    QTest::newRow("no trimming, no case change")
        << QByteArray(" cat \r\nDoG\t\r\n") << QByteArrayList{" cat ", "DoG\t"};
    QTest::newRow("duplicates and file order kept")
        << QByteArray("zebra\r\napple\r\nzebra\r\n") << QByteArrayList{"zebra", "apple", "zebra"};
    QTest::newRow("lone LF and CR stay inside entries")
        << QByteArray("a\nb\r\nc\rd\r\n") << QByteArrayList{"a\nb", "c\rd"};
    // The pair starts at the second CR, so the first one belongs to the entry.
    QTest::newRow("CR before CR LF") << QByteArray("cat\r\r\n") << QByteArrayList{"cat\r"};
    QTest::newRow("only LF line ends") << QByteArray("cat\ndog\n") << QByteArrayList{};
    QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
    // One line end closes one empty entry, whereas a file of no bytes has no entries at all.
    QTest::newRow("one bare line end") << QByteArray("\r\n") << QByteArrayList{""};
    // Line ends are looked for eight and sixteen bytes at a time.
    QTest::newRow("CR LF across blocks")
        << QByteArray("abcdefg\r\nhijklm\r\nnopqrstuvwxyz\r\r\n\nA\r\n")
        << QByteArrayList{"abcdefg", "hijklm", "nopqrstuvwxyz\r", "\nA"};
    // Fifteen letters put the CR at offset 15, the last byte of a sixteen-byte block. The next
    // byte is p, so nothing may be split there.
    QTest::newRow("CR ending a block, no LF after it")
        << QByteArray("abcdefghijklmno\rpqrstuvwxyzabcdef\r\n")
        << QByteArrayList{"abcdefghijklmno\rpqrstuvwxyzabcdef"};
    // The explicit lengths are needed because a QByteArray made from a bare literal would stop at
    // the NUL.
    QTest::newRow("NUL and high bytes kept") << QByteArray("a\0b\r\n\xe9t\xe9\r\n", 10)
                                             << QByteArrayList{QByteArray("a\0b", 3), "\xe9t\xe9"};
}

void TestWordList::splitsAtCrLf() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, expected);
    const WordList words(file);
    QCOMPARE(words.size(), expected.size());
    QCOMPARE(entries(words), expected);
}

// Works out the entries and the dealable count with a plain indexOf loop, then requires WordList
// to give the same for 50 random files.
void TestWordList::splitsLongTextsAsAScanDoes() {
    // Every place of a line end against the blocks, bytes made to make both kinds of line end,
    // stray CRs and seven-letter entries common.
    QRandomGenerator random(17);
    // Repeats set the odds: 10 of the 18 characters are letters, 2 are CR and 2 are LF. The
    // characters @, `, { and [ are the direct neighbours of the letter ranges, where a wrong bound
    // in the letter test would show.
    const QByteArray alphabet("aaaaaaZZZZ@`{[\r\r\n\n", 18);
    for (int round = 0; round < 50; ++round) {
        QByteArray file;
        // The length, 0 to 199, is drawn once as the loop starts. Zero gives an empty file.
        for (int i = int(random.bounded(200)); i > 0; --i)
            file += alphabet.at(int(random.bounded(int(alphabet.size()))));
        QByteArrayList expected;
        qsizetype dealable = 0;
        qsizetype from = 0;
        // Resumes two bytes on, past the pair, and ends when no pair is left, dropping the tail.
        // For "aZ\r\n\r\na" it finds pairs at 2 and 4, giving "aZ" and an empty entry; the last
        // "a" is not listed.
        for (qsizetype at; (at = file.indexOf("\r\n", from)) >= 0; from = at + 2) {
            const QByteArray entry = file.mid(from, at - from);
            expected << entry;
            // Dealable means exactly seven ASCII letters in either case. The ranges are spelled
            // out here so that the expected count does not depend on the code under test.
            if (entry.size() == 7 && std::all_of(entry.begin(), entry.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                }))
                ++dealable;
        }
        const WordList words(file);
        QCOMPARE(entries(words), expected);
        QCOMPARE(words.dealableCount(), dealable);
    }
}

// Entries are compared in their upper-cased form, but the word asked for is taken as it is.
// Callers must therefore pass capitals: "example" is not found even though the file holds it in
// just that form.
void TestWordList::looksUpUpperCasedEntries_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("found");

    // The e after the sharp s is written \x65 because a plain e would be read as one more digit of
    // the \xdf escape.
    const QByteArray file("CAT\r\nexample\r\nMaPlE\r\n\r\ndog \r\ncaf\xe9\r\nstra\xdf\x65\r\n"
                          "abcdefghijklmnopq\r\n");
    QTest::newRow("as stored") << file << u"CAT"_s << true;
    QTest::newRow("lower-case entry") << file << u"EXAMPLE"_s << true;
    QTest::newRow("mixed-case entry") << file << u"MAPLE"_s << true;
    QTest::newRow("word not upper-cased") << file << u"example"_s << false;
    QTest::newRow("prefix") << file << u"EXAMPL"_s << false;
    QTest::newRow("longer") << file << u"CATS"_s << false;
    // The entry keeps its trailing space and so upper-cases to "DOG ", which is a different word.
    QTest::newRow("trailing space in entry") << file << u"DOG"_s << false;
    // Found only because the file has an empty line after MaPlE.
    QTest::newRow("empty entry matches only empty") << file << u""_s << true;
    QTest::newRow("accented letter upper-cased") << file << u"CAF\u00c9"_s << true;
    QTest::newRow("sharp s has no Latin-1 capital") << file << u"STRA\u00dfE"_s << true;
    QTest::newRow("sharp s is not SS") << file << u"STRASSE"_s << false;
    QTest::newRow("longer than one hash chunk") << file << u"ABCDEFGHIJKLMNOPQ"_s << true;
    // Entries are single Latin-1 bytes, so a character above U+00FF cannot match any of them.
    QTest::newRow("outside Latin-1") << file << u"CAT\u0416"_s << false;
    QTest::newRow("empty list") << QByteArray() << u"CAT"_s << false;
}

// The plain scan is held to the same table as the indexed lookup, because indexAgreesWithScan()
// uses it as the reference.
void TestWordList::looksUpUpperCasedEntries() {
    QFETCH(QByteArray, file);
    QFETCH(QString, word);
    QFETCH(bool, found);
    const WordList words(file);
    QCOMPARE(words.contains(word), found);
    QCOMPARE(wordscan::contains(words, word), found);
}

void TestWordList::indexAgreesWithScan() {
    // Characters chosen to collide: letters and their capitals, accented pairs, the bytes that
    // differ from letters only in the bit that upper-casing clears, and line-end bytes.
    const QByteArray alphabet("aAbBzZ\xe0\xc0\xdf\xff\xf7\xd7@`[{ \r\n\0", 20);
    QRandomGenerator random(7);
    QByteArray file;
    QList<QString> queries;
    for (int i = 0; i < 3000; ++i) {
        QByteArray entry;
        // The upper bound is exclusive: lengths run from 0 to 19, so empty entries occur too.
        const int length = random.bounded(0, 20);
        for (int k = 0; k < length; ++k)
            entry += alphabet[random.bounded(alphabet.size())];
        // Such an entry would be split in two when the file is read back, so it is left out.
        if (entry.contains("\r\n"))
            continue;
        file += entry + "\r\n";
        const QString upper = QString::fromLatin1(wordlist::upperLatin1(entry));
        // Three queries per entry: its capitals, which must be present, its raw bytes, which often
        // are not, and a near miss sharing its first half. For length 7 the near miss is the first
        // three characters and an A.
        queries << upper << QString::fromLatin1(entry) << upper.left(length / 2) + u'A';
    }
    const WordList words(file);
    // Guards the test itself: the skipped entries must leave a list large enough for the
    // comparison to mean something.
    QVERIFY(words.size() > 2500);
    // Index and scan must agree on hits and misses alike. Queries may hold NULs and line ends,
    // hence the percent-encoding in the failure message.
    for (const QString& query : std::as_const(queries))
        QVERIFY2(words.contains(query) == wordscan::contains(words, query),
                 qPrintable(query.toUtf8().toPercentEncoding()));
}

void TestWordList::firstLookupsFromManyThreads() {
    // The index is built by whichever lookup comes first; every thread must find it whole.
    QByteArray file;
    for (int i = 0; i < 20000; ++i)
        file += "w" + QByteArray::number(i) + "\r\n";
    // No lookup may be made on this list before the threads start, or the index would already
    // exist and the race would go untested.
    const WordList words(file);
    // The threads only count mismatches. A failing QCOMPARE returns from the function it stands
    // in, which here would be just the lambda, so the check waits for the main thread.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&words, &wrong, t] {
            // Starts of 0 to 7 with a step of 97 keep the threads on different numbers. Thread 0
            // asks for 0, 97, 194 and so on up to 19982.
            for (int i = t; i < 20000; i += 97) {
                // Adds one for a stored word that is missed; the next line adds one for an absent
                // word that is found.
                wrong += !words.contains(u"W%1"_s.arg(i));
                wrong += words.contains(u"W%1X"_s.arg(i));
            }
        });
    }
    // The threads hold references to the list and the counter, so they must end before the count
    // is read and before either goes out of scope.
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

void TestWordList::movedFromListIsEmpty() {
    WordList words(QByteArray("EXAMPLE\r\nCAT\r\n"));
    // This lookup builds the index before the move, so the test also covers an index left behind
    // in the emptied list.
    QVERIFY(words.contains(u"CAT"_s));
    // NOLINTBEGIN(bugprone-use-after-move): what a move leaves behind is what is tested
    WordList taken(std::move(words));
    // An empty list, not one that still counts the entries it gave away.
    QCOMPARE(words.size(), 0);
    QCOMPARE(words.dealableCount(), 0);
    QVERIFY(!words.contains(u"CAT"_s));
    // Assigning to a moved-from list must make it fully usable again, index and dealable entries
    // included.
    words = std::move(taken);
    QCOMPARE(taken.size(), 0);
    QVERIFY(!taken.contains(u"CAT"_s));
    // NOLINTEND(bugprone-use-after-move)
    QCOMPARE(words.size(), 2);
    QCOMPARE(words.dealable(0), "EXAMPLE");
    QVERIFY(words.contains(u"CAT"_s));
}

void TestWordList::dealableEntries_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("dealable");
    QTest::newRow("upper case") << QByteArray("EXAMPLE") << true;
    QTest::newRow("lower case") << QByteArray("example") << true;
    QTest::newRow("six letters") << QByteArray("exampl") << false;
    QTest::newRow("eight letters") << QByteArray("examples") << false;
    QTest::newRow("space") << QByteArray("exa ple") << false;
    // Accented letters are upper-cased for lookups, yet they do not make an entry dealable.
    QTest::newRow("accented letter") << QByteArray("exampl\xe9") << false;
    QTest::newRow("not sign") << QByteArray("\xacxample") << false;
    QTest::newRow("character after Z") << QByteArray("EXAMPL[") << false;
    QTest::newRow("character before A") << QByteArray("EXAMPL@") << false;
    QTest::newRow("character before a") << QByteArray("exampl`") << false;
    QTest::newRow("character after z") << QByteArray("exampl{") << false;
    QTest::newRow("accented capital") << QByteArray("\xc1XAMPLE") << false;
}

void TestWordList::dealableEntries() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, dealable);
    // The three-letter entry in front makes the two numberings differ: the tested entry is number
    // 1 in the list but must be dealable number 0.
    const WordList words("cat\r\n" + entry + "\r\n");
    QCOMPARE(words.dealableCount(), dealable ? 1 : 0);
    if (dealable)
        QCOMPARE(words.dealable(0), QByteArrayView(entry));
}

// Status 53 stands for a file that cannot be had, 65 for one refused because of what it is. The
// last column tells whether a read was attempted: a bad file status or size must stop loading
// before that.
void TestWordList::loadFailures_data() {
    QTest::addColumn<platform::FileStatus>("status");
    QTest::addColumn<QString>("readError");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("message"); // %1 is the path
    QTest::addColumn<bool>("read");

    using platform::FileStatus;
    QTest::newRow("missing") << FileStatus{FileStatus::Missing, 0, {}} << QString() << 53
                             << u"File not found: %1"_s << false;
    QTest::newRow("not a regular file")
        << FileStatus{FileStatus::Other, 0, u"a named pipe"_s} << QString() << 53
        << u"%1 is not a regular file: it is a named pipe."_s << false;
    QTest::newRow("unreachable") << FileStatus{FileStatus::Unreachable, 0,
                                               u"Too many levels of symbolic links"_s}
                                 << QString() << 53
                                 << u"Cannot read %1: Too many levels of symbolic links"_s << false;
    // The status is that of an ordinary file of 9 bytes, so the failure comes only from the read,
    // whose error text ends the message.
    QTest::newRow("unreadable") << FileStatus{FileStatus::Regular, 9, {}} << u"Permission denied"_s
                                << 53 << u"Cannot read %1: Permission denied"_s << true;
    // Refused before a byte is read.
    QTest::newRow("4 GiB") << FileStatus{FileStatus::Regular, 4LL << 30, {}} << QString() << 65
                           << u"The word list %1 is 4.0 GB, larger than any word list the game "
                              u"reads (at most 256 MB)."_s
                           << false;
}

void TestWordList::loadFailures() {
    QFETCH(platform::FileStatus, status);
    QFETCH(QString, readError);
    QFETCH(int, exitStatus);
    QFETCH(QString, message);
    QFETCH(bool, read);

    fakes::MemoryFiles files;
    files.status_ = status;
    files.readError = readError;
    const QString path = wordlist::wordListPath(files);
    const auto loaded = wordlist::loadWordList(files, path);
    // Must come first, since the lines below dereference the failure.
    QVERIFY(loaded.failure);
    QCOMPARE(loaded.failure->exitStatus, exitStatus);
    QCOMPARE(loaded.failure->message, message.arg(path));
    QCOMPARE(files.reads > 0, read);
}

void TestWordList::loadsFromProgramDirectory() {
    fakes::MemoryFiles files;
    const QString path = wordlist::wordListPath(files);
    // The expected path is converted as well, so that the comparison also holds where the
    // separator is a backslash.
    QCOMPARE(path, QDir::toNativeSeparators(u"/game/words.dat"_s));

    // The file reads well and has three entries, but none of seven letters. A list with nothing to
    // deal counts as a failure, with status 65 and the path in the message.
    files.holds("cat\r\ndog\r\napple\r\n");
    auto undealable = wordlist::loadWordList(files, path);
    QVERIFY(undealable.failure);
    QCOMPARE(undealable.failure->exitStatus, 65);
    QVERIFY(undealable.failure->message.contains(path));

    // One dealable entry is enough. The empty line counts as an entry, which makes three.
    files.holds("cat\r\nexample\r\n\r\n");
    auto loaded = wordlist::loadWordList(files, path);
    QVERIFY(!loaded.failure);
    QCOMPARE(loaded.words.size(), 3);
    QCOMPARE(loaded.words.dealableCount(), 1);
}

// Nothing here needs a window, so the test runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
