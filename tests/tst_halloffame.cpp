// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame through the game window: the name prompt, the entry, and its window.
#include "buildconfig.h"
#include "gamefixture.h"
#include "halloffame/form2.h"
#include "halloffame/store.h"
#include "platform/qt/filestorage.h"
#include "platform/widgets/qthalloffamewindow.h"
#include "platform/widgets/qtinputbox.h"
#include "smalldisk.h"
#include "widgets/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using halloffame::Place;
using halloffame::Table;

namespace {

const Place kGuest{u"Guest"_s, u"30"_s};

QString label(const QWidget* window, const QString& name) {
    return window->findChild<QLabel*>(name)->text();
}

struct Game : fakes::ExampleBoard {
    explicit Game(platform::Storage* storage = nullptr)
        : ExampleBoard({u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s}, storage) {}
    // Scores 104 (EXAMPLE on a triple word) and offers it to the hall of fame.
    void scoreAndGiveUp() {
        type(0, u"example"_s);
        click(u"Command1"_s);
        QCOMPARE(total(), u"Final Score: 104"_s);
        click(u"Command2"_s);
    }
    QString stored(const QString& key) const { return fakes.storage.stored.value(key); }
    const QList<Table>& shown() const { return fakes.hallOfFame.shown; }
};

} // namespace

class TestHallOfFame : public QObject {
    Q_OBJECT
private slots:
    void hiScoresShowsTheStoredTable();
    void lowScoreJustDeals_data();
    void lowScoreJustDeals();
    void nameForTheEntry_data();
    void nameForTheEntry();
    void nextBoardAfterTheWindowCloses();
    void unsavedTableIsToldUntilSaved();
    void unwritableFolderKeepsTheTable();
    void fullDiskKeepsTheFileAndTheTable();
    void fileThatIsNoFileIsReported();
    void oversizedFileIsReported();
    void bothFilesFailingAreBothTold();
    void screenReaderCannotActBehindModalWindows();
    void longNamesKeptWhole();
    void hallOfFameWindowShowsTheTable();
    void hallOfFameWindowIsModalAndClosesWithOk();
    void namesShowAsPlainText();
    void hugeNamesShowWhatFits();
    void placesSayWhoseTheyAre();
    void entryAndFocusShow();
    void hallOfFameWindowLayout();
    void longestTextsFit();
};

void TestHallOfFame::hiScoresShowsTheStoredTable() {
    Game game;
    game.click(u"Command4"_s);
    QCOMPARE(game.shown().size(), 1);
    QCOMPARE(game.shown()[0], halloffame::defaultTable());
    QCOMPARE(game.fakes.hallOfFame.parent, game.form.get());
    QCOMPARE(game.fakes.hallOfFame.entries[0], std::nullopt); // no place to tell of

    // Read afresh each time: another game's entry shows at once.
    game.fakes.storage.stored.insert(u"Name01"_s, u"Ann"_s);
    game.click(u"Command4"_s);
    QCOMPARE(game.shown().size(), 2);
    QCOMPARE(game.shown()[1][0].name, u"Ann"_s);
}

void TestHallOfFame::lowScoreJustDeals_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("total");
    QTest::newRow("no check made") << QStringList() << u"Final Score: 0"_s;
    // MAP on the triple word row and MAPLE: 21 + 9, equal to the tenth place.
    QTest::newRow("equal to the tenth place")
        << QStringList{u"map"_s, u"maple"_s} << u"Final Score: 30"_s;
}

void TestHallOfFame::lowScoreJustDeals() {
    QFETCH(QStringList, answers);
    QFETCH(QString, total);
    Game game;
    for (int r = 0; r < answers.size(); ++r)
        game.type(r, answers[r]);
    if (!answers.isEmpty())
        game.click(u"Command1"_s);
    QCOMPARE(game.total(), total);
    const int draws = game.fakes.random.drawn();
    game.click(u"Command2"_s);
    QCOMPARE(game.fakes.inputBox.asked, 0);
    QVERIFY(game.shown().isEmpty());
    QVERIFY(game.fakes.random.drawn() > draws);
    QCOMPARE(game.answer(0)->text(), QString());
    QCOMPARE(game.stored(u"Name01"_s), u"Guest"_s);
}

void TestHallOfFame::nameForTheEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("offered"); // the prompt's default text
    QTest::addColumn<QString>("stored");
    QTest::newRow("typed") << u"Ann"_s << u"ann"_s << u"x"_s << u"x"_s << u"ann"_s << u"Ann"_s;
    QTest::newRow("spaces around a name kept")
        << u"  Dee  "_s << u"d"_s << u""_s << u""_s << u"d"_s << u"  Dee  "_s;
    QTest::newRow("cancelled: username")
        << u""_s << u"bob"_s << u"x"_s << u"x"_s << u"bob"_s << u"bob"_s;
    QTest::newRow("blank: username")
        << u"   "_s << u"bob"_s << u"x"_s << u"x"_s << u"bob"_s << u"bob"_s;
    QTest::newRow("no username: login name")
        << u""_s << u""_s << u"carol"_s << u"x"_s << u"carol"_s << u"carol"_s;
    QTest::newRow("no variables: account")
        << u""_s << u""_s << u""_s << u"dan"_s << u"dan"_s << u"dan"_s;
    QTest::newRow("nothing known") << u""_s << u""_s << u""_s << u""_s << u"Guest"_s << u"Guest"_s;
}

void TestHallOfFame::nameForTheEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, username);
    QFETCH(QString, user);
    QFETCH(QString, account);
    QFETCH(QString, offered);
    QFETCH(QString, stored);
    Game game;
    game.fakes.environment.values = {{u"username"_s, username}, {u"USER"_s, user}};
    game.fakes.environment.account = account;
    game.fakes.inputBox.answer = typed;

    game.scoreAndGiveUp();

    QCOMPARE(game.fakes.inputBox.asked, 1);
    QCOMPARE(game.fakes.inputBox.parent, game.form.get());
    QCOMPARE(game.fakes.inputBox.prompt, u"Congratulations, you made the hall of fame"_s);
    QCOMPARE(game.fakes.inputBox.title, u"Quandril"_s);
    QCOMPARE(game.fakes.inputBox.defaultText, offered);
    QCOMPARE(game.stored(u"Name01"_s), stored);
    QCOMPARE(game.stored(u"Score01"_s), u"104"_s);
    QCOMPARE(game.stored(u"Name10"_s), u"Guest"_s);
    // The hall of fame is shown with the entry in place.
    QCOMPARE(game.shown().size(), 1);
    QCOMPARE(game.shown()[0][0], (Place{stored, u"104"_s}));
    QCOMPARE(game.shown()[0][1], kGuest);
    // With the entry, so that the player can be told where it stands.
    QCOMPARE(game.fakes.hallOfFame.entries[0], (Place{stored, u"104"_s}));
}

void TestHallOfFame::nextBoardAfterTheWindowCloses() {
    Game game;
    game.fakes.inputBox.answer = u"Ann"_s;
    const int draws = game.fakes.random.drawn();
    bool wasOpen = false;
    game.fakes.hallOfFame.whileOpen = [&] {
        // The old board is still there while the window is up.
        wasOpen = true;
        QCOMPARE(game.fakes.random.drawn(), draws);
        QCOMPARE(game.answer(0)->text(), u"EXAMPLE"_s);
        QCOMPARE(game.total(), u"Final Score: 104"_s);
    };
    game.scoreAndGiveUp();
    QVERIFY(wasOpen);
    QVERIFY(game.fakes.random.drawn() > draws);
    QCOMPARE(game.answer(0)->text(), QString());
    QCOMPARE(game.total(), u"Final Score: 0"_s);
}

void TestHallOfFame::unsavedTableIsToldUntilSaved() {
    Game game;
    game.fakes.storage.settingsCause = u"No space left on device"_s;
    game.fakes.inputBox.answer = u"Ann"_s;
    game.scoreAndGiveUp();
    const QString notice =
        u"The hall of fame could not be saved in /memory: No space left on device."_s;
    QCOMPARE(game.notices(), notice);
    QCOMPARE(game.shown()[0][0], (Place{u"Ann"_s, u"104"_s}));

    // It stands through checks, which clear the message beside it. EXAMPLE scores at least 68
    // under any bonus.
    game.type(0, u"example"_s);
    game.click(u"Command1"_s);
    QCOMPARE(game.form->statusText(), QString());
    QCOMPARE(game.notices(), notice);
    game.click(u"Command2"_s);
    QCOMPARE(game.shown().size(), 2);

    // Saved once there is room, and the notice goes; a later failure is told again.
    game.fakes.storage.settingsCause.clear();
    game.fakes.storage.retry();
    QCOMPARE(game.notices(), QString());
    QCOMPARE(game.stored(u"Name01"_s), u"Ann"_s);
    game.fakes.storage.settingsCause = u"No space left on device"_s;
    game.type(0, u"example"_s);
    game.click(u"Command1"_s);
    game.click(u"Command2"_s);
    QCOMPARE(game.notices(), notice);
}

void TestHallOfFame::unwritableFolderKeepsTheTable() {
    // The real files, at a first start, where a file of another program stands in place of the
    // folder: the game goes on with its table, defaults and entries included.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(u"config"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const fakes::FixedClock clock;
    platform::FileStorage storage(dir.filePath(u"config/Quandril"_s),
                                  dir.filePath(u"data/Quandril"_s), clock);
    Game game(&storage);
    QTRY_COMPARE(game.notices(),
                 u"The hall of fame could not be saved in %1/config/Quandril: its folder "
                 "cannot be made."_s.arg(dir.path()));
    game.click(u"Command4"_s);
    QCOMPARE(game.shown().value(0), halloffame::defaultTable());
    game.fakes.inputBox.answer = u"Ann"_s;
    game.scoreAndGiveUp();
    QCOMPARE(game.fakes.inputBox.asked, 1);
    QCOMPARE(game.shown().size(), 2);
    QCOMPARE(game.shown()[1][0], (Place{u"Ann"_s, u"104"_s}));
    QCOMPARE(game.shown()[1][1], kGuest);
}

void TestHallOfFame::fullDiskKeepsTheFileAndTheTable() {
    // The real files, on a disk with room for less than a new table.
    fakes::SmallDisk disk;
    if (!disk.mounted())
        return disk.runInANamespace();
    const QString folder = disk.filePath(u"Quandril"_s);
    const QTemporaryDir data; // the record, on a disk with room
    const fakes::FixedClock clock;
    const Place longest{QString(8500, u'L'), u"500"_s};
    {
        platform::FileStorage earlier(folder, data.path(), clock);
        earlier.change(&halloffame::ensureDefaultTable);
        earlier.change([&longest](platform::Settings& settings) {
            return halloffame::enterScore(settings, 500, longest.name);
        });
        QVERIFY(earlier.flush(5000));
    }
    QFile file(folder + u"/Quandril.conf"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(disk.leaveFree(2 * fakes::SmallDisk::kPage));

    platform::FileStorage storage(folder, data.path(), clock);
    Game game(&storage);
    QCOMPARE(game.form->statusText(), u"Dictionary loaded. 6 words in memory."_s);
    game.fakes.inputBox.answer = u"Ann"_s;
    game.scoreAndGiveUp();
    QTRY_COMPARE(
        game.notices(),
        u"The hall of fame could not be saved in %1: No space left on device."_s.arg(folder));
    QCOMPARE(game.shown().size(), 1);
    QCOMPARE(game.shown()[0][0], longest);
    QCOMPARE(game.shown()[0][1], (Place{u"Ann"_s, u"104"_s}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // Saved once there is room again, without a word from the player.
    disk.makeRoom();
    QTRY_COMPARE_WITH_TIMEOUT(game.notices(), QString(), 3 * platform::FileStorage::kRetryMs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Name02=Ann\n"));
}

void TestHallOfFame::fileThatIsNoFileIsReported() {
    // The real files, Quandril.conf a link to a folder: neither read nor replaced, and the player
    // told why; the game goes on with its table.
    QTemporaryDir config;
    const QString folder = config.filePath(u"Quandril"_s);
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(config.filePath(u"elsewhere"_s)));
    QVERIFY(QFile::link(config.filePath(u"elsewhere"_s), folder + u"/Quandril.conf"_s));
    const fakes::FixedClock clock;
    platform::FileStorage storage(folder, config.filePath(u"data"_s), clock);
    Game game(&storage);
    QTRY_COMPARE(game.notices(),
                 u"The hall of fame could not be read in %1: Quandril.conf is a link "
                 "to a directory."_s.arg(folder));
    game.fakes.inputBox.answer = u"Ann"_s;
    game.scoreAndGiveUp();
    QCOMPARE(game.shown().value(0)[0], (Place{u"Ann"_s, u"104"_s}));
    QCOMPARE(game.shown().value(0)[1], kGuest);
    QVERIFY(QFileInfo(config.filePath(u"elsewhere"_s)).isDir());
}

void TestHallOfFame::oversizedFileIsReported() {
    // The real files over one larger than any hall of fame: the player is told where it went.
    QTemporaryDir config;
    QFile big(config.filePath(u"Quandril.conf"_s));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(platform::SettingsFile::kMaxBytes + 1));
    big.close();
    const fakes::FixedClock clock;
    platform::FileStorage storage(config.path(), config.filePath(u"data"_s), clock);
    Game game(&storage);
    QTRY_COMPARE(game.notices(),
                 u"The hall of fame in %1 could not be used (Quandril.conf is over 4 "
                 "MB, too large to read): kept as Quandril.conf.too-big, and a new one "
                 "begun."_s.arg(config.path()));
    game.click(u"Command4"_s);
    QCOMPARE(game.shown().value(0), halloffame::defaultTable());
}

void TestHallOfFame::bothFilesFailingAreBothTold() {
    // Neither notice hides the other: both stand beside the message, each whole in the tooltip.
    Game game;
    game.fakes.storage.recordCause = u"the disk is full"_s;
    game.fakes.storage.settingsCause = u"the disk is full"_s;
    game.fakes.inputBox.answer = u"Ann"_s;
    game.scoreAndGiveUp();
    QVERIFY(game.waitForRecord());
    const QString settings = u"The hall of fame could not be saved in /memory: the disk is full."_s;
    const QString record = u"Your record could not be saved in /memory: the disk is full."_s;
    QCOMPARE(game.notices(), settings + u"  "_s + record);
    const auto* panel = game.control<QLabel>(u"SB.Notices"_s);
    QCOMPARE(fakes::toolTipText(panel), settings + u'\n' + record);
    QVERIFY(panel->isVisible() || !game.form->isVisible());
    game.fakes.storage.recordCause.clear();
    game.fakes.storage.retry();
    QCOMPARE(game.notices(), settings);
}

void TestHallOfFame::screenReaderCannotActBehindModalWindows() {
    Game game;
    // What a screen reader's press does: Qt's animated click, which lands a moment later inside
    // whatever event loop is running, a modal window's included.
    const QList<QPushButton*> buttons{
        game.control<QPushButton>(u"Command3"_s), game.control<QPushButton>(u"Command2"_s),
        game.control<QPushButton>(u"Command1"_s), game.control<QPushButton>(u"Command4"_s)};
    const auto pressAll = [&] {
        for (QPushButton* button : buttons) {
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        }
        // A button stays down until its click has landed: wait for all of them, here.
        QTRY_VERIFY(std::none_of(buttons.begin(), buttons.end(),
                                 [](const QPushButton* button) { return button->isDown(); }));
    };
    game.fakes.inputBox.answer = u"Ann"_s;
    // Only while the first window of each kind is open: were the presses to get through, they
    // would open more, and those would press again.
    game.fakes.inputBox.whileOpen = [&] {
        if (game.fakes.inputBox.asked == 1)
            pressAll();
    };
    const int draws = game.fakes.random.drawn();
    game.fakes.hallOfFame.whileOpen = [&] {
        if (game.shown().size() != 1)
            return;
        pressAll();
        QCOMPARE(game.fakes.random.drawn(), draws);
        QCOMPARE(game.total(), u"Final Score: 104"_s);
    };
    game.scoreAndGiveUp();
    QCOMPARE(game.fakes.inputBox.asked, 1);
    QCOMPARE(game.shown().size(), 1);
    QCOMPARE(game.stored(u"Name01"_s), u"Ann"_s);
    QCOMPARE(game.stored(u"Score01"_s), u"104"_s);
}

void TestHallOfFame::longNamesKeptWhole() {
    // The real prompt, with a default longer than Qt keeps in a line edit unless told.
    const QString name = QString(40000, u'n');
    QWidget parent;
    platform::QtInputBox box;
    fakes::WhenModalOpens typeAndAccept([&](QWidget* window) {
        QCOMPARE(window->parentWidget(), &parent);
        auto* edit = window->findChild<QLineEdit*>();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, u"xyz"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(box.ask(&parent, u"Congratulations, you made the hall of fame"_s, u"Quandril"_s, name),
             name + u"xyz"_s);
    QVERIFY(typeAndAccept.seen());
}

void TestHallOfFame::hallOfFameWindowShowsTheTable() {
    Table table = halloffame::defaultTable();
    table[0] = {u"Ann"_s, u"104"_s};
    // The title comes from the application's name, which the game sets as it starts.
    QCoreApplication::setApplicationName(u"Quandril"_s);
    const halloffame::Form2 window(table);
    QCOMPARE(window.windowTitle(), u"Quandril - Hall of fame!"_s);
    QVERIFY(window.isModal());
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(label(&window, u"lblPos(%1)"_s.arg(k)), u"%1."_s.arg(k + 1));
        QCOMPARE(label(&window, u"lblName(%1)"_s.arg(k)), table[k].name);
        QCOMPARE(label(&window, u"lblScore(%1)"_s.arg(k)), table[k].score);
    }
    // The address is the build's to set.
    QCOMPARE(label(&window, u"Label1"_s),
             u"For more free games visit "_s + QLatin1StringView(buildconfig::kHomePage));
}

void TestHallOfFame::hallOfFameWindowIsModalAndClosesWithOk() {
    QWidget parent;
    platform::QtHallOfFameWindow shower;
    fakes::WhenModalOpens pressOk([&](QWidget* window) {
        QCOMPARE(window->objectName(), u"Form2"_s);
        QCOMPARE(window->parentWidget(), &parent);
        QCOMPARE(label(window, u"lblName(0)"_s), u"Guest"_s);
        QTest::mouseClick(window->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    });
    shower.show(halloffame::defaultTable(), &parent, std::nullopt); // returns once OK is pressed
    QVERIFY(pressOk.seen());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHallOfFame::namesShowAsPlainText() {
    Table table = halloffame::defaultTable();
    table[0].name = u"<b>Bob</b><img src=x>"_s;
    const halloffame::Form2 window(table);
    const auto* name = window.findChild<QLabel*>(u"lblName(0)"_s);
    QCOMPARE(name->text(), u"<b>Bob</b><img src=x>"_s);
    for (const QLabel* each : window.findChildren<QLabel*>())
        QCOMPARE(each->textFormat(), Qt::PlainText);
}

void TestHallOfFame::hugeNamesShowWhatFits() {
    // A megabyte typed at the prompt is stored whole, through the real files.
    QTemporaryDir config;
    const fakes::FixedClock clock;
    const QString huge =
        QString(299, u'x') + u"\U0001F600"_s + QString(qsizetype(1024) * 1024, u'y');
    {
        platform::FileStorage storage(config.path(), config.filePath(u"data"_s), clock);
        Game game(&storage);
        game.fakes.inputBox.answer = huge;
        game.scoreAndGiveUp();
        QCOMPARE(game.shown().size(), 1);
        QVERIFY(game.shown()[0][0] == (Place{huge, u"104"_s}));
    }
    platform::FileStorage later(config.path(), config.filePath(u"data"_s), clock);
    QVERIFY(halloffame::readTable(later.settings())[0].name == huge);

    // Its window shows what fits of each place: ten such names, and a score from a hand-edited
    // file. Laying out all of them took seconds.
    Table table = halloffame::readTable(later.settings());
    for (int k = 1; k < 10; ++k)
        table[k].name = QString(qsizetype(1024) * 1024, QChar(u'A' + k));
    table[9].score = QString(qsizetype(1024) * 1024, u'9');
    halloffame::Form2 window(table);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int k = 0; k < 10; ++k) {
        for (const auto& [name, stored] : {std::pair{u"lblName(%1)"_s, table[k].name},
                                           std::pair{u"lblScore(%1)"_s, table[k].score}}) {
            const auto* shown = window.findChild<QLabel*>(name.arg(k));
            const QString text = shown->text();
            if (stored.size() < 100) {
                QCOMPARE(text, stored);
                continue;
            }
            QVERIFY2(text.size() < 100 && text.endsWith(u'\u2026') &&
                         stored.startsWith(text.chopped(1)),
                     qPrintable(text));
            // A screen reader is given the name as far as it was kept, which is more.
            const QString spoken = shown->accessibleName();
            QVERIFY(spoken.size() > text.size() && spoken.size() < 1000);
            QVERIFY(stored.startsWith(spoken.chopped(1)));
        }
    }
    fakes::verifyTextFits(&window);
}

void TestHallOfFame::placesSayWhoseTheyAre() {
    // A name cut at its column's edge is given whole by its tooltip and to a screen reader; and
    // of two places under one name, the row of the entry just made says it is that one.
    const QString cut = u"Zo the Magnificent Wordsmith of Umbridge-on-the-Wold"_s;
    const QString huge = QString(5000, u'w');
    Table table = halloffame::defaultTable();
    table[0] = {u"Ann"_s, u"320"_s};
    table[1] = {u"Ann"_s, u"300"_s};
    table[2] = {cut, u"200"_s};
    table[3] = {huge, u"100"_s};
    halloffame::Form2 window(table, nullptr, table[0]);
    const auto labelAt = [&window](const char* array, int k) {
        return window.findChild<QLabel*>(widgets::controlName(array, k));
    };
    const QString entry = u"Your entry just now: 320"_s;
    for (const char* array : {"lblPos", "lblName", "lblScore"}) {
        QCOMPARE(fakes::toolTipText(labelAt(array, 0)), entry);
        QCOMPARE(fakes::descriptionOf(labelAt(array, 0)), entry);
        QCOMPARE(fakes::toolTipText(labelAt(array, 1)), QString());
        QCOMPARE(fakes::descriptionOf(labelAt(array, 1)), QString());
    }
    QVERIFY(labelAt("lblName", 2)->text() != cut);
    QCOMPARE(fakes::toolTipText(labelAt("lblName", 2)), cut);
    QCOMPARE(fakes::descriptionOf(labelAt("lblName", 2)), cut);
    const QString kept = fakes::descriptionOf(labelAt("lblName", 3));
    QCOMPARE(kept.size(), 301);
    QVERIFY(kept.endsWith(u'\u2026') && huge.startsWith(kept.chopped(1)));
    QCOMPARE(fakes::toolTipText(labelAt("lblName", 3)), kept);
    // Names that fit say nothing more.
    QCOMPARE(fakes::toolTipText(labelAt("lblName", 4)), QString());

    // The same through the table a screen reader walks, from the row it starts in.
    QAccessibleInterface* places =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(u"places"_s));
    QAccessibleInterface* cell = places->tableInterface()->cellAt(0, 1);
    QCOMPARE(cell->text(QAccessible::Name), u"Ann"_s);
    QCOMPARE(cell->text(QAccessible::Description), entry);
}

namespace {

// Whether any pixel of image within rect is color.
bool drawnIn(const QImage& image, const QRect& rect, const QColor& color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

// The entry just made stands out in a colour of its own, in the labels' own font and on their
// background, and the cell the keyboard is on is outlined, wherever it moves.
void TestHallOfFame::entryAndFocusShow() {
    Table table = halloffame::defaultTable();
    table[2] = {u"Ann"_s, u"320"_s};
    halloffame::Form2 window(table, nullptr, table[2]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto labelAt = [&window](const char* array, int k) {
        return window.findChild<QLabel*>(widgets::controlName(array, k));
    };
    const QColor plain = labelAt("lblName", 0)->palette().color(QPalette::WindowText);
    for (const char* array : {"lblName", "lblScore"}) {
        const QColor entry = labelAt(array, 2)->palette().color(QPalette::WindowText);
        QVERIFY2(entry != plain, array);
        QCOMPARE(labelAt(array, 3)->palette().color(QPalette::WindowText), plain);
        QCOMPARE(labelAt(array, 2)->font(), labelAt(array, 3)->font());
        QVERIFY(!labelAt(array, 2)->autoFillBackground());
        // The text is drawn in it.
        const QImage image = labelAt(array, 2)->grab().toImage();
        QVERIFY(drawnIn(image, image.rect(), entry));
    }

    auto* places = window.findChild<QWidget*>(u"places"_s);
    // What the focus adds to the table: drawn on every side of the cell, and nowhere else.
    const QImage unfocused = places->grab().toImage();
    const auto verifyOutlined = [&](const QLabel* cell) {
        const QImage focused = places->grab().toImage();
        QRect changed;
        bool crowds = false; // drawn within a pixel of the cell, where its text may reach
        const QRect around = cell->geometry();
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                    changed |= QRect(x, y, 1, 1);
                    crowds = crowds || around.adjusted(-1, -1, 1, 1).contains(x, y);
                }
        QVERIFY2(changed.contains(around) && around.adjusted(-4, -4, 4, 4).contains(changed),
                 qPrintable(cell->objectName()));
        QVERIFY2(!crowds, qPrintable(cell->objectName()));
    };
    places->setFocus();
    QVERIFY(places->hasFocus());
    verifyOutlined(labelAt("lblPos", 2)); // the entry's row, where the table starts
    QTest::keyClick(places, Qt::Key_Down);
    QTest::keyClick(places, Qt::Key_Right);
    verifyOutlined(labelAt("lblName", 3));
    window.findChild<QPushButton*>(u"Command1"_s)->setFocus();
    QCOMPARE(places->grab().toImage(), unfocused);
}

void TestHallOfFame::hallOfFameWindowLayout() {
    halloffame::Form2 window(halloffame::defaultTable());
    QCOMPARE(window.size(), fakes::twipsRect(0, 0, 4680, 4410).size());
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(window.findChild<QWidget*>(u"lblPos(%1)"_s.arg(k))->geometry(),
                 fakes::twipsRect(353, 180 + 300 * k, 375, 255));
        QCOMPARE(window.findChild<QWidget*>(u"lblName(%1)"_s.arg(k))->geometry(),
                 fakes::twipsRect(773, 180 + 300 * k, 2715, 255));
        QCOMPARE(window.findChild<QWidget*>(u"lblScore(%1)"_s.arg(k))->geometry(),
                 fakes::twipsRect(3773, 180 + 300 * k, 555, 255));
        const QFontInfo font(window.findChild<QWidget*>(u"lblName(%1)"_s.arg(k))->font());
        QCOMPARE(font.family(), u"Liberation Serif"_s);
        QCOMPARE(font.pixelSize(), 12);
        QVERIFY(font.bold());
    }
    QVERIFY(window.findChild<QLabel*>(u"lblScore(0)"_s)->alignment() & Qt::AlignRight);
    QCOMPARE(window.findChild<QWidget*>(u"Command1"_s)->geometry(),
             fakes::twipsRect(1943, 3360, 795, 375));
    QCOMPARE(window.findChild<QWidget*>(u"Label1"_s)->geometry(),
             fakes::twipsRect(240, 3840, 4095, 375));
}

void TestHallOfFame::longestTextsFit() {
    Table table = halloffame::defaultTable();
    for (Place& place : table)
        place.score = u"9999"_s;
    const halloffame::Form2 window(table);
    fakes::verifyTextFits(&window);
}

QTEST_MAIN(TestHallOfFame)
#include "tst_halloffame.moc"
