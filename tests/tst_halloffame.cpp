// The hall of fame through the game window: the name prompt, the entry, and its window.
#include "gamefixture.h"
#include "halloffame/form2.h"
#include "halloffame/store.h"
#include "platform/inputbox.h"

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QStringList kWords{u"example"_s, u"maple"_s, u"map"_s};
const int kDealable = 1; // EXAMPLE

// Runs check on the hall-of-fame window once it is up, then presses its OK button.
void whenHallOfFameOpens(const std::function<void(QDialog*)>& check, bool* seen) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll->stop();
        poll->deleteLater();
        *seen = true;
        check(window);
        QTest::mouseClick(window->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    });
    poll->start();
}

QString label(QDialog* window, const QString& name) {
    return window->findChild<QLabel*>(name)->text();
}

struct Game : fakes::GameFixture {
    explicit Game(platform::SettingsStore* store = nullptr)
        : GameFixture(kWords, store) {
        fakes.random.scriptDeal({0, 0, 0, 0, 0}, kDealable,
                                {u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
        if (form->load())
            qFatal("the fixture word list did not load");
    }
    // Scores 104 (EXAMPLE on a triple word) and offers it to the hall of fame.
    void scoreAndGiveUp(const std::function<void(QDialog*)>& whileShown = [](QDialog*) {}) {
        type(0, u"example"_s);
        click(u"Command1"_s);
        QCOMPARE(total(), u"Final Score: 104"_s);
        bool seen = false;
        whenHallOfFameOpens(whileShown, &seen);
        click(u"Command2"_s);
        QVERIFY(seen);
    }
    QString stored(const QString& key) const { return fakes.settings.values.value(key); }
};

} // namespace

class TestHallOfFame : public QObject {
    Q_OBJECT
private slots:
    void hiScoresOnAFreshStore();
    void lowScoreJustDeals_data();
    void lowScoreJustDeals();
    void nameForTheEntry_data();
    void nameForTheEntry();
    void nextBoardAfterTheWindowCloses();
    void namesShowAsPlainText();
    void unsavedTableIsReportedOnce();
    void unwritableStoreKeepsTheTable();
    void stuckLockIsReportedOnce();
    void screenReaderCannotActBehindModalWindows();
    void longNamesKeptWhole();
    void hallOfFameWindowLayout();
    void longestTextsFit();
};

void TestHallOfFame::hiScoresOnAFreshStore() {
    Game game;
    bool seen = false;
    whenHallOfFameOpens(
        [](QDialog* window) {
            QCOMPARE(window->windowTitle(), u"Quandril - Hall of fame!"_s);
            QVERIFY(window->isModal());
            for (int k = 0; k < 10; ++k) {
                QCOMPARE(label(window, u"lblPos(%1)"_s.arg(k)), u"%1."_s.arg(k + 1));
                QCOMPARE(label(window, u"lblName(%1)"_s.arg(k)), u"Guest"_s);
                QCOMPARE(label(window, u"lblScore(%1)"_s.arg(k)), u"30"_s);
            }
            QCOMPARE(label(window, u"Label1"_s),
                     u"For more free games visit https://quandril.github.io/"_s);
        },
        &seen);
    game.click(u"Command4"_s);
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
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
    QVERIFY(game.fakes.random.drawn() > draws);
    QCOMPARE(game.answer(0)->text(), QString());
    QCOMPARE(game.stored(u"Name01"_s), u"Guest"_s);
}

void TestHallOfFame::nameForTheEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("stored");
    QTest::newRow("typed") << u"Ann"_s << u"ann"_s << u"x"_s << u"x"_s << u"Ann"_s;
    QTest::newRow("spaces around a name kept")
        << u"  Dee  "_s << u"d"_s << u""_s << u""_s << u"  Dee  "_s;
    QTest::newRow("cancelled: username") << u""_s << u"bob"_s << u"x"_s << u"x"_s << u"bob"_s;
    QTest::newRow("blank: username") << u"   "_s << u"bob"_s << u"x"_s << u"x"_s << u"bob"_s;
    QTest::newRow("no username: login name")
        << u""_s << u""_s << u"carol"_s << u"x"_s << u"carol"_s;
    QTest::newRow("no variables: account") << u""_s << u""_s << u""_s << u"dan"_s << u"dan"_s;
    QTest::newRow("nothing known") << u""_s << u""_s << u""_s << u""_s << u"Guest"_s;
}

void TestHallOfFame::nameForTheEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, username);
    QFETCH(QString, user);
    QFETCH(QString, account);
    QFETCH(QString, stored);
    Game game;
    game.fakes.environment.values = {{u"username"_s, username}, {u"USER"_s, user}};
    game.fakes.environment.account = account;
    game.fakes.inputBox.answer = typed;

    game.scoreAndGiveUp([&](QDialog* window) {
        QCOMPARE(label(window, u"lblName(0)"_s), stored);
        QCOMPARE(label(window, u"lblScore(0)"_s), u"104"_s);
        QCOMPARE(label(window, u"lblName(1)"_s), u"Guest"_s);
    });

    QCOMPARE(game.fakes.inputBox.asked, 1);
    QCOMPARE(game.fakes.inputBox.prompt, u"Congratulations, you made the hall of fame"_s);
    QCOMPARE(game.fakes.inputBox.title, u"Quandril"_s);
    const QString expectedDefault = halloffame::fallbackName(username, user, account);
    QCOMPARE(game.fakes.inputBox.defaultText, expectedDefault);
    QCOMPARE(game.stored(u"Name01"_s), stored);
    QCOMPARE(game.stored(u"Score01"_s), u"104"_s);
    QCOMPARE(game.stored(u"Name10"_s), u"Guest"_s);
}

void TestHallOfFame::nextBoardAfterTheWindowCloses() {
    Game game;
    game.fakes.inputBox.answer = u"Ann"_s;
    const int draws = game.fakes.random.drawn();
    game.scoreAndGiveUp([&](QDialog*) {
        // The old board is still there while the window is up.
        QCOMPARE(game.fakes.random.drawn(), draws);
        QCOMPARE(game.answer(0)->text(), u"EXAMPLE"_s);
        QCOMPARE(game.total(), u"Final Score: 104"_s);
    });
    QVERIFY(game.fakes.random.drawn() > draws);
    QCOMPARE(game.answer(0)->text(), QString());
    QCOMPARE(game.total(), u"Final Score: 0"_s);
}

void TestHallOfFame::namesShowAsPlainText() {
    Game game;
    game.fakes.inputBox.answer = u"<b>Bob</b><img src=x>"_s;
    game.scoreAndGiveUp([](QDialog* window) {
        const auto* name = window->findChild<QLabel*>(u"lblName(0)"_s);
        QCOMPARE(name->text(), u"<b>Bob</b><img src=x>"_s);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        for (const QLabel* other : window->findChildren<QLabel*>())
            QCOMPARE(other->textFormat(), Qt::PlainText);
    });
}

void TestHallOfFame::unsavedTableIsReportedOnce() {
    fakes::FakeServices fakes;
    fakes.files.writeWords(kWords);
    fakes.settings.failWrites = true;
    game::Form1 form(fakes.services());
    QVERIFY(!form.load());
    QCOMPARE(form.statusText(), u"The hall of fame could not be saved to memory."_s);
    // The game goes on with the table it holds; a second failure is not repeated.
    QCOMPARE(fakes.settings.values.value(u"Name01"_s), u"Guest"_s);
    form.findChild<QLineEdit*>(u"txtAnswer(0)"_s)->setText(u"example"_s);
    QTest::mouseClick(form.findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    bool seen = false;
    whenHallOfFameOpens([](QDialog*) {}, &seen);
    fakes.inputBox.answer = u"Ann"_s;
    QTest::mouseClick(form.findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(fakes.settings.values.value(u"Name01"_s), u"Ann"_s);
    QCOMPARE(form.statusText(), QString());
}

void TestHallOfFame::unwritableStoreKeepsTheTable() {
    // The real store, first start, under a regular file where its folder should be.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(u"config"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    platform::QtSettingsStore store(dir.filePath(u"config/Quandril"_s));
    Game game(&store);
    QCOMPARE(game.form->statusText(),
             u"The hall of fame could not be saved to %1."_s.arg(store.location()));

    bool seen = false;
    whenHallOfFameOpens(
        [](QDialog* window) {
            for (int k = 0; k < 10; ++k) {
                QCOMPARE(label(window, u"lblName(%1)"_s.arg(k)), u"Guest"_s);
                QCOMPARE(label(window, u"lblScore(%1)"_s.arg(k)), u"30"_s);
            }
        },
        &seen);
    game.click(u"Command4"_s);
    QVERIFY(seen);

    game.fakes.inputBox.answer = u"Ann"_s;
    game.scoreAndGiveUp([](QDialog* window) {
        QCOMPARE(label(window, u"lblName(0)"_s), u"Ann"_s);
        QCOMPARE(label(window, u"lblScore(0)"_s), u"104"_s);
        QCOMPARE(label(window, u"lblName(1)"_s), u"Guest"_s);
    });
    QCOMPARE(game.fakes.inputBox.asked, 1);
}

void TestHallOfFame::stuckLockIsReportedOnce() {
    fakes::FakeServices fakes;
    fakes.files.writeWords(kWords);
    fakes.settings.lockStuck = true;
    game::Form1 form(fakes.services());
    QVERIFY(!form.load());
    QCOMPARE(form.statusText(),
             u"The hall of fame at memory could not be locked; going on without the lock."_s);
    QTest::mouseClick(form.findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    QCOMPARE(form.statusText(), QString());
    bool seen = false;
    whenHallOfFameOpens([](QDialog*) {}, &seen);
    QTest::mouseClick(form.findChild<QPushButton*>(u"Command4"_s), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(form.statusText(), QString());
}

void TestHallOfFame::screenReaderCannotActBehindModalWindows() {
    Game game;
    // What a screen reader's press does: Qt's animated click, which lands a moment later inside
    // whatever event loop is running, a modal window's included.
    const auto pressAll = [&] {
        for (const QString& name : {u"Command3"_s, u"Command2"_s, u"Command1"_s, u"Command4"_s}) {
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(game.control<QPushButton>(name));
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTest::qWait(300);
    };
    game.fakes.inputBox.answer = u"Ann"_s;
    game.fakes.inputBox.whileOpen = pressAll;
    const int draws = game.fakes.random.drawn();
    game.scoreAndGiveUp([&](QDialog*) {
        pressAll();
        QCOMPARE(game.fakes.random.drawn(), draws);
        QCOMPARE(game.total(), u"Final Score: 104"_s);
    });
    QCOMPARE(game.fakes.inputBox.asked, 1);
    QCOMPARE(game.stored(u"Name01"_s), u"Ann"_s);
    QCOMPARE(game.stored(u"Score01"_s), u"104"_s);
}

void TestHallOfFame::longNamesKeptWhole() {
    // The real prompt, with a default longer than Qt keeps in a line edit unless told.
    const QString name = QString(40000, u'n');
    platform::QtInputBox box;
    fakes::WhenModalOpens typeAndAccept([](QWidget* window) {
        auto* edit = window->findChild<QLineEdit*>();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, u"xyz"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(box.ask(u"Congratulations, you made the hall of fame"_s, u"Quandril"_s, name),
             name + u"xyz"_s);
    QVERIFY(typeAndAccept.seen());
}

void TestHallOfFame::hallOfFameWindowLayout() {
    fakes::MemoryStore store;
    halloffame::SortTheHighScores(store);
    halloffame::Form2 window(store);
    QCOMPARE(window.size(), QSize(312, 294));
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
    fakes::MemoryStore store;
    halloffame::SortTheHighScores(store);
    for (int place = 1; place <= 10; ++place)
        store.values.insert(u"Score%1"_s.arg(place, 2, 10, QChar(u'0')), u"9999"_s);
    halloffame::Form2 window(store);
    fakes::verifyTextFits(&window);
}

QTEST_MAIN(TestHallOfFame)
#include "tst_halloffame.moc"
