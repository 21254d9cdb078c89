// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions file: what a lookup finds, what a damaged or hostile file yields, and that the
// file is read only when a definition is first asked for.
#include "fakes.h"
#include "wordlist/definitions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <future>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using wordlist::Definition;
using wordlist::Definitions;

// Lets a test table carry the type as a column, from addColumn to QFETCH. The macro has to stand
// outside every namespace.
Q_DECLARE_METATYPE(std::optional<Definition>)
Q_DECLARE_METATYPE(platform::FileStatus)

namespace QTest {
// QCOMPARE calls this to print both values when they differ. It has to be in namespace QTest and
// come before the first comparison of this type. The result must come from new[], as qstrdup
// provides, because Qt Test releases it with delete[].
template <>
char* toString(const std::optional<Definition>& definition) {
    if (!definition)
        return qstrdup("none");
    // Both arguments go into one arg call, so a %1 or %2 inside the base or the text is not
    // replaced in turn.
    return toString(u"(%1) %2"_s.arg(definition->base, definition->text));
}
} // namespace QTest

namespace {

// Constants in one file are initialised from top to bottom, so the header must stay above kFile,
// and kEnamelText above the two definitions built from it.
const QByteArray kHeader = "quandril-definitions 2\n";

// A small file in the shipped form: sorted; words defined as themselves, a form defined through
// its base in the base's sense for it, and forms that share another's line.
const QByteArray kFile = kHeader + "awarded\taward\tgive, especially as an honor or reward\n"
                                   "awarding\t=awarded\n"
                                   "enamel\thard white substance covering the crown of a tooth\n"
                                   "enamels\t=enamel\n"
                                   "thawing\tthe process whereby heat changes something from a "
                                   "solid to a liquid\n";

const QString kEnamelText = u"hard white substance covering the crown of a tooth"_s;
// An empty base means that the word is defined as itself; otherwise the base names the word whose
// definition was used.
const Definition kEnamel{{}, kEnamelText};
const Definition kEnamelFromBase{u"enamel"_s, kEnamelText};

Definition own(const QString& text) {
    return {{}, text};
}

// The n-th of many distinct words: n written in the letters a to z.
QByteArray nthWord(int n) {
    // The digits come lowest first: 0 gives wa, 25 gives wz, 26 gives wab. The loop runs at least
    // once, so that 0 also gets a letter.
    QByteArray word = "w";
    do {
        word += char('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

} // namespace

// Covers two layers. Definitions::parse turns bytes into a table, and definition() looks a word up
// in it, following pointers to other lines; DefinitionsOnDemand wraps this, reads the file in the
// background once a definition is first wanted and emits ready when it is done. The tests of the
// second layer use MemoryFiles, whose beforeRead hook can hold the reading up, so that they do not
// depend on timing.
class TestDefinitions : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void hostileFilesEndQuickly();
    void loadsOnlyWhenAsked();
    void readingNeverHoldsUpAQuestion();
    void unreadableFileMeansNone_data();
    void unreadableFileMeansNone();
    void shippedFile();
};

void TestDefinitions::lookup_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<std::optional<Definition>>("expected");

    const std::optional<Definition> none;
    const Definition awarded{u"award"_s, u"give, especially as an honor or reward"_s};
    QTest::newRow("base") << kFile << u"ENAMEL"_s << std::optional(kEnamel);
    // A pointer line has = before the word it refers to. ENAMEL is defined as itself, so the
    // pointed-to word becomes the base.
    QTest::newRow("inflected form pointing to its base")
        << kFile << u"ENAMELS"_s << std::optional(kEnamelFromBase);
    QTest::newRow("any case") << kFile << u"eNaMeLs"_s << std::optional(kEnamelFromBase);
    QTest::newRow("inflected form naming its base")
        << kFile << u"AWARDED"_s << std::optional(awarded);
    // AWARDING points to AWARDED, whose own line names award; that base is passed on, and AWARDED
    // is not reported as one.
    QTest::newRow("pointer to a form naming its base")
        << kFile << u"AWARDING"_s << std::optional(awarded);
    // A base equal to the word tells the player nothing new, so it is returned empty.
    QTest::newRow("base named as the word itself") << kHeader + "award\taward\tgrant\n"
                                                   << u"AWARD"_s << std::optional(own(u"grant"_s));
    QTest::newRow("last line") << kFile << u"THAWING"_s
                               << std::optional(own(u"the process whereby heat changes something "
                                                    u"from a solid to a liquid"_s));
    QTest::newRow("missing word") << kFile << u"ENAMELED"_s << none;
    QTest::newRow("prefix of a word") << kFile << u"ENAME"_s << none;
    QTest::newRow("empty word") << kFile << QString() << none;
    QTest::newRow("not a letter") << kFile << u"ENAMEL "_s << none;
    // Cut down to its low byte U+0145 is 0x45, an E, and the lookup would wrongly find ENAMEL.
    QTest::newRow("letter past Latin-1 with an a-z low byte")
        << kFile << u"ENAMEL"_s.replace(0, 1, QChar(0x0145)) << none;
    QTest::newRow("CR LF line ends") << QByteArray(kFile).replace("\n", "\r\n") << u"ENAMELS"_s
                                     << std::optional(kEnamelFromBase);
    QTest::newRow("Latin-1 definition")
        << kHeader + "cafe\tsmall restaurant serving caf\xe9 au lait\n"
        << u"CAFE"_s << std::optional(own(u"small restaurant serving caf\u00e9 au lait"_s));

    // Damaged files: what cannot be trusted gives nothing, and the rest still answers.
    QTest::newRow("earlier format")
        << QByteArray(kFile).replace("definitions 2", "definitions 1") << u"ENAMEL"_s << none;
    // The header is required: without it even well-formed lines are not read.
    QTest::newRow("no header") << kFile.sliced(kHeader.size()) << u"ENAMEL"_s << none;
    QTest::newRow("empty file") << QByteArray() << u"ENAMEL"_s << none;
    // A last line without its line end may have lost part of its text, so it is dropped whole
    // instead of showing half a definition.
    QTest::newRow("cut inside the last line") << kFile.chopped(10) << u"THAWING"_s << none;
    QTest::newRow("cut: earlier lines still read")
        << kFile.chopped(10) << u"ENAMELS"_s << std::optional(kEnamelFromBase);
    // In turn: an empty line, an empty word, capitals, a space in the word, a control character
    // and an empty definition. Each is skipped alone, and the good line after them still counts.
    QTest::newRow("junk lines skipped")
        << kHeader + "\n\t\nNOT\tcapitals\nx y\tspace\nbell\tring\x07\nempty\t\nenamel\tshiny\n"
        << u"ENAMEL"_s << std::optional(own(u"shiny"_s));
    // The explicit length 5 is needed because the bytes start with a zero, which would otherwise
    // end the string at once.
    QTest::newRow("junk bytes") << kHeader + QByteArray("\0\xff\t\x80\n", 5) + "a\tb\n"
                                << u"A"_s << std::optional(own(u"b"_s));
    QTest::newRow("base not a word") << kHeader + "cats\tCat\tanimal\n" << u"CATS"_s << none;
    QTest::newRow("base without a definition") << kHeader + "cats\tcat\t\n" << u"CATS"_s << none;
    QTest::newRow("a third field") << kHeader + "cats\tcat\tanimal\tpet\n" << u"CATS"_s << none;
    QTest::newRow("control character in a definition") << kHeader + "bell\tring\x1b[2J\n"
                                                       << u"BELL"_s << none;
    QTest::newRow("pointer to nothing") << kHeader + "cats\t=cat\n" << u"CATS"_s << none;
    QTest::newRow("empty pointer") << kHeader + "cats\t=\n" << u"CATS"_s << none;
    QTest::newRow("pointer to itself") << kHeader + "cats\t=cats\n" << u"CATS"_s << none;
    QTest::newRow("cycle of two") << kHeader + "a\t=b\nb\t=a\n" << u"A"_s << none;
    // Four pointers, a to b to c to d to e, are still followed, and the base is the word at the
    // end of the chain.
    QTest::newRow("chain within the bound")
        << kHeader + "a\t=b\nb\t=c\nc\t=d\nd\t=e\ne\tend\n"
        << u"A"_s << std::optional(Definition{u"e"_s, u"end"_s});
    // A fifth pointer is one too many. The bound also ends cycles, with no need to remember the
    // words visited.
    QTest::newRow("chain past the bound") << kHeader + "a\t=b\nb\t=c\nc\t=d\nd\t=e\ne\t=f\nf\tend\n"
                                          << u"A"_s << none;
    // Lookup may not rely on the order of the file: zebra stands before apple here and must still
    // be found.
    QTest::newRow("unsorted") << kHeader + "zebra\tstriped\napple\tfruit\n"
                              << u"ZEBRA"_s << std::optional(own(u"striped"_s));
    // The file is out of order as well, so any sorting has to keep equal words in file order for
    // the first to win.
    QTest::newRow("duplicate: first kept") << kHeader + "cat\tfirst\nbat\twing\ncat\tsecond\n"
                                           << u"CAT"_s << std::optional(own(u"first"_s));
    // With the word and tab the line is over the limit by 4 bytes. It is skipped whole, and the
    // next row shows that reading resumes after its line end.
    QTest::newRow("huge line skipped")
        << kHeader + "cat\t" + QByteArray(Definitions::kMaxLineBytes, 'x') + "\ndog\tbarks\n"
        << u"CAT"_s << none;
    QTest::newRow("huge line: next line read")
        << kHeader + "cat\t" + QByteArray(Definitions::kMaxLineBytes, 'x') + "\ndog\tbarks\n"
        << u"DOG"_s << std::optional(own(u"barks"_s));
    // Together with the next row this fixes the limit: a word of exactly kMaxWordBytes is
    // accepted, one byte more is not.
    QTest::newRow("longest word") << kHeader + QByteArray(Definitions::kMaxWordBytes, 'q') +
                                         "\tlong\n"
                                  << QString(Definitions::kMaxWordBytes, u'Q')
                                  << std::optional(own(u"long"_s));
    QTest::newRow("word too long")
        << kHeader + QByteArray(Definitions::kMaxWordBytes + 1, 'q') + "\tlong\n"
        << QString(Definitions::kMaxWordBytes + 1, u'Q') << none;
}

void TestDefinitions::lookup() {
    QFETCH(QByteArray, file);
    QFETCH(QString, word);
    QFETCH(std::optional<Definition>, expected);
    const Definitions definitions = Definitions::parse(file);
    QCOMPARE(definitions.definition(word), expected);
}

// A file built to stall a reader: one long line without an end, a long chain of pointers, a
// file past the size cap. Each must end at once, with nothing or with what is well formed.
void TestDefinitions::hostileFilesEndQuickly() {
    const QByteArray endless = kHeader + "cat\t" + QByteArray(qsizetype{8} * 1024 * 1024, 'x');
    // The line has no end and is over the length limit, so the 8 MiB yield no entry.
    QVERIFY(Definitions::parse(endless).isEmpty());

    QByteArray chain = kHeader;
    // Each word points to the next and the last to a word that has no line, so an unbounded lookup
    // of the first would take 20000 steps to find nothing.
    for (int i = 0; i < 20000; ++i)
        chain += nthWord(i) + "\t=" + nthWord(i + 1) + '\n';
    const Definitions chained = Definitions::parse(chain);
    // Pointers are counted as entries without being resolved; where they lead matters only at
    // lookup.
    QCOMPARE(chained.size(), 20000);
    QCOMPARE(chained.definition(QString::fromLatin1(nthWord(0))), std::optional<Definition>());

    QByteArray oversized = kFile;
    // Pads with empty lines to exactly one byte over the cap, so the whole file is refused. With
    // that byte removed the same content is accepted, which shows that the size alone decided.
    oversized.append(Definitions::kMaxBytes - oversized.size() + 1, '\n');
    QVERIFY(Definitions::parse(oversized).isEmpty());
    QVERIFY(!Definitions::parse(oversized.chopped(1)).isEmpty());
}

void TestDefinitions::loadsOnlyWhenAsked() {
    fakes::MemoryFiles files;
    files.holds(kFile);
    // Held up, so that the reading cannot have ended, however the threads are scheduled; let go
    // when the promise goes.
    auto letRead = std::make_unique<std::promise<void>>();
    // The hook keeps its own shared future and waits on the reading thread. Destroying the promise
    // makes the future ready, so reset() releases the reader without a value being set.
    files.beforeRead = [waited = letRead->get_future().share()] { waited.wait(); };
    const QString path = wordlist::definitionsPath(files);
    QCOMPARE(path, QDir::toNativeSeparators(u"/game/definitions.dat"_s));

    wordlist::DefinitionsOnDemand definitions(files, path);
    // A failed QCOMPARE returns from the function early. Locals are destroyed in reverse order, so
    // this guard releases the reader before the destructor of definitions runs; in the other order
    // the test could hang.
    const auto letGo = qScopeGuard([&] { letRead.reset(); }); // before the reading is waited for
    QSignalSpy ready(&definitions, &wordlist::DefinitionsOnDemand::ready);
    // Time for a reading started unasked to show.
    QTest::qWait(100);
    QCOMPARE(files.reads, 0);
    // The first question starts the reading and does not wait for it.
    QCOMPARE(definitions.definition(u"ENAMELS"_s), std::optional<Definition>());
    letRead.reset();
    QVERIFY(ready.wait());
    QCOMPARE(definitions.definition(u"ENAMELS"_s), std::optional(kEnamelFromBase));
    QCOMPARE(definitions.definition(u"THAWING"_s).has_value(), true);
    // A word that is not there must not start another reading.
    QCOMPARE(definitions.definition(u"ZEBRA"_s), std::optional<Definition>());
    definitions.want();
    // Further lookups and a repeated want() use the table already loaded: one read and one signal
    // in all.
    QCOMPARE(files.reads, 1);
    QCOMPARE(ready.count(), 1);
}

// However long the file takes to read, a question is answered at once.
void TestDefinitions::readingNeverHoldsUpAQuestion() {
    fakes::MemoryFiles files;
    files.holds(kFile);
    std::promise<void> letRead;
    files.beforeRead = [waited = letRead.get_future().share()] { waited.wait(); };
    wordlist::DefinitionsOnDemand definitions(files, wordlist::definitionsPath(files));
    QSignalSpy ready(&definitions, &wordlist::DefinitionsOnDemand::ready);
    // want() starts the reading without asking for a word, and returns while the reader is still
    // held up.
    definitions.want();
    QElapsedTimer asked;
    asked.start();
    QCOMPARE(definitions.definition(u"ENAMEL"_s), std::optional<Definition>());
    // The reader stays blocked until set_value below, so a lookup that waited for it would never
    // get here.
    QVERIFY(asked.elapsed() < 1000);
    letRead.set_value();
    QVERIFY(ready.wait());
    QCOMPARE(definitions.definition(u"ENAMEL"_s), std::optional(kEnamel));
}

void TestDefinitions::unreadableFileMeansNone_data() {
    QTest::addColumn<platform::FileStatus>("status");
    QTest::addColumn<QString>("readError");
    QTest::addColumn<bool>("read");

    using platform::FileStatus;
    QTest::newRow("missing") << FileStatus{FileStatus::Missing, 0, {}} << QString() << false;
    QTest::newRow("a directory") << FileStatus{FileStatus::Other, 0, u"a directory"_s} << QString()
                                 << false;
    QTest::newRow("unreachable") << FileStatus{FileStatus::Unreachable, 0, u"Permission denied"_s}
                                 << QString() << false;
    // The reported size alone rules the file out, so it is refused before any byte is read.
    QTest::newRow("too large") << FileStatus{FileStatus::Regular, Definitions::kMaxBytes + 1, {}}
                               << QString() << false;
    // The status looks good and the failure comes only during the read, so this is the one row
    // where a read is attempted.
    QTest::newRow("read fails") << FileStatus{FileStatus::Regular, 100, {}}
                                << u"Input/output error"_s << true;
}

void TestDefinitions::unreadableFileMeansNone() {
    QFETCH(platform::FileStatus, status);
    QFETCH(QString, readError);
    QFETCH(bool, read);

    fakes::MemoryFiles files;
    // The bytes are a good file in every row, so an empty answer can only come from the status or
    // the read error.
    files.bytes = kFile;
    files.status_ = status;
    files.readError = readError;
    wordlist::DefinitionsOnDemand definitions(files, wordlist::definitionsPath(files));
    QSignalSpy ready(&definitions, &wordlist::DefinitionsOnDemand::ready);
    definitions.want();
    // wait() counts only signals that arrive after it is called, so ready must come through the
    // event loop, and must come on failure too, or whoever waits for it would wait forever.
    QVERIFY(ready.wait());
    QCOMPARE(definitions.definition(u"ENAMEL"_s), std::optional<Definition>());
    QCOMPARE(files.reads > 0, read);
}

// The shipped file, as the game reads it: every line well formed, an inflected form defined in
// the sense it has and naming the word it comes from.
void TestDefinitions::shippedFile() {
    QFile file(QStringLiteral(QUANDRIL_SHIPPED_DEFINITIONS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Every line but the header should give one entry, so a single malformed line in the shipped
    // file makes the sizes differ.
    const qsizetype lines = text.count('\n') - 1;
    const Definitions definitions = Definitions::parse(text);
    QCOMPARE(definitions.size(), lines);
    QCOMPARE(definitions.definition(u"AWARDED"_s),
             std::optional(Definition{u"award"_s, u"give, especially as an honor or reward"_s}));
    // Compares the base as well as the text, so both forms must lead to the same word in the same
    // sense.
    QCOMPARE(definitions.definition(u"AWARDING"_s), definitions.definition(u"AWARDED"_s));
    QCOMPARE(definitions.definition(u"GALLANT"_s),
             std::optional(Definition{{}, u"unflinching in battle or action"_s}));
    QCOMPARE(definitions.definition(u"ENAMELS"_s)->base, u"enamel"_s);
}

// No window or clipboard is needed, only a QCoreApplication, whose event loop delivers the ready
// signal.
QTEST_GUILESS_MAIN(TestDefinitions)
#include "tst_definitions.moc"
