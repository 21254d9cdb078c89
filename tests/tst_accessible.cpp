// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, asked of Qt's accessible interfaces directly: the same tree the
// accessibility bus carries, without the bus.
#include "gamefixture.h"
#include "halloffame/form2.h"
#include "platform/widgets/qtinputbox.h"
#include "record/record.h"
#include "widgets/announcer.h"
#include "widgets/elidedlabel.h"
#include "widgets/presentation.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString name(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// Every row deals EXAMPLE with its letters in order: E X A M P L E.
struct Game : fakes::ExampleBoard {
    explicit Game(platform::Storage* storage = nullptr)
        : ExampleBoard({u"TW-"_s, u"DL2"_s, u"---"_s, u"---"_s, u"---"_s}, storage) {}
    bool active() const {
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }
};

// What the announcer tells: each time it is shown, Qt tells a screen reader that a notification
// appeared, and Orca speaks it. Records its text then, and where the focus was.
class Heard final : public QObject {
public:
    explicit Heard(widgets::Announcer* announcer) { announcer->installEventFilter(this); }
    QStringList said;
    QList<QWidget*> focusWhenSaid;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            said << static_cast<widgets::Announcer*>(watched)->said();
            focusWhenSaid << QApplication::focusWidget();
        }
        return false;
    }
};

// Where a line edit's text attributes run from and to, at offset.
std::pair<int, int> attributeRun(QAccessibleTextInterface* text, int offset) {
    int start = -1;
    int end = -1;
    text->attributes(offset, &start, &end);
    return {start, end};
}

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void tilesReadAsLetterAndValue();
    void decorationIsHidden();
    void answerBoxesNameTheirRow();
    void scoresAndStatusAreRead();
    void buttonsCanBePressed();
    void hallOfFameIsATable();
    void windowIsAFrameNamedByItsTitle();
    void answerBoxTextIsOneRun_data();
    void answerBoxTextIsOneRun();
    void answerBoxTextCanBeWorked();
    void promptReadsTheNameWhole();
    void checksAndDealsAreAnnounced();
    void newBoardFromTheFirstBox();
    void recordGreetsOnce();
    void announcementsWaitForTheActiveWindow();
    void newPlaceIsAnnounced();
    void hallOfFameTakesTheKeyboard();
    void tableEdgesAreToldAsTheyStand();
    void finishedDealIsWalkedLineByLine();
    void announcementsAreForgotten();
};

void TestAccessible::tilesReadAsLetterAndValue() {
    Game game;
    const QString letters = u"EXAMPLE"_s;
    const int values[] = {1, 8, 1, 3, 3, 1, 1};
    for (int t = 0; t < 35; ++t) {
        QAccessibleInterface* tile = accessible(game.control<QLabel>(u"lblLetter(%1)"_s.arg(t)));
        QCOMPARE(tile->role(), QAccessible::StaticText);
        const int value = values[t % 7];
        QCOMPARE(tile->text(QAccessible::Name), u"%1, %2 %3"_s.arg(letters[t % 7])
                                                    .arg(value)
                                                    .arg(value == 1 ? u"point"_s : u"points"_s));
    }
}

void TestAccessible::decorationIsHidden() {
    Game game;
    for (int t = 0; t < 35; ++t) {
        // A tile's background is drawn by the window: nothing there for a screen reader.
        QVERIFY(!QAccessible::queryAccessibleInterface(game.control<QObject>(u"shp(%1)"_s.arg(t))));
        QVERIFY(
            accessible(game.control<QWidget>(u"lblLetterScore(%1)"_s.arg(t)))->state().invisible);
    }
    QVERIFY(!accessible(game.control<QWidget>(u"lblLetter(0)"_s))->state().invisible);
}

void TestAccessible::answerBoxesNameTheirRow() {
    // The row and how its word stands first, then the bonus and the letters.
    Game game;
    QAccessibleInterface* first = accessible(game.answer(0));
    QCOMPARE(first->role(), QAccessible::EditableText);
    QCOMPARE(first->text(QAccessible::Name), u"Row 1 word"_s);
    QCOMPARE(first->text(QAccessible::Description),
             u"Tripple word score. Letters: E, X, A, M, P, L, E"_s);
    QCOMPARE(fakes::descriptionOf(game.answer(1)),
             u"Double letter score on the second letter. Letters: E, X, A, M, P, L, E"_s);
    QCOMPARE(fakes::descriptionOf(game.answer(2)), u"No bonus. Letters: E, X, A, M, P, L, E"_s);
    game.type(0, u"example"_s);
    QCOMPARE(name(game.answer(0)), u"Row 1 word, not scored yet"_s);
    game.click(u"Command1"_s);
    QCOMPARE(name(game.answer(0)), u"Row 1 scored 104"_s);
    QCOMPARE(name(game.answer(1)), u"Row 2 scored 0"_s);
    game.type(0, u"ample"_s);
    QCOMPARE(name(game.answer(0)), u"Row 1 scored 104, for EXAMPLE; the box has changed since"_s);
}

void TestAccessible::scoresAndStatusAreRead() {
    Game game;
    QCOMPARE(name(game.control<QLabel>(u"lblScore(0)"_s)), u"Row 1 score: 0"_s);
    game.type(0, u"example"_s);
    game.click(u"Command1"_s);
    QCOMPARE(name(game.control<QLabel>(u"lblScore(0)"_s)), u"Row 1 score: 104"_s);
    QCOMPARE(name(game.control<QLabel>(u"lblTotalScore"_s)), u"Final Score: 104"_s);

    game.type(1, u"meets"_s);
    game.click(u"Command1"_s);
    QAccessibleInterface* bar = accessible(game.form->findChild<QStatusBar*>(u"SB"_s));
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(name(game.control<QLabel>(u"SB.Panels(1)"_s)),
             u"'MEETS' cannot be formed from 'EXAMPLE'"_s);
}

void TestAccessible::buttonsCanBePressed() {
    Game game;
    for (const QString& button : {u"Command1"_s, u"Command2"_s, u"Command3"_s, u"Command4"_s}) {
        QAccessibleInterface* interface = accessible(game.control<QPushButton>(button));
        QCOMPARE(interface->role(), QAccessible::Button);
        QVERIFY(interface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
}

void TestAccessible::hallOfFameIsATable() {
    halloffame::Table table = halloffame::defaultTable();
    table[9] = {u"Jo"_s, u"31"_s};
    const halloffame::Form2 window(table);
    QAccessibleInterface* places = accessible(window.findChild<QWidget*>(u"places"_s));
    QCOMPARE(places->role(), QAccessible::Table);
    QCOMPARE(places->text(QAccessible::Name), u"Hall of fame"_s);
    QAccessibleTableInterface* grid = places->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(grid->columnDescription(0), u"Place"_s);
    QCOMPARE(grid->columnDescription(1), u"Name"_s);
    QCOMPARE(grid->columnDescription(2), u"Score"_s);
    const QStringList first{u"1."_s, u"Guest"_s, u"30"_s};
    const QStringList last{u"10."_s, u"Jo"_s, u"31"_s};
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(grid->cellAt(0, column)->text(QAccessible::Name), first[column]);
        QCOMPARE(grid->cellAt(9, column)->text(QAccessible::Name), last[column]);
        QAccessibleTableCellInterface* cell = grid->cellAt(9, column)->tableCellInterface();
        QCOMPARE(cell->rowIndex(), 9);
        QCOMPARE(cell->columnIndex(), column);
    }
    QVERIFY(!grid->cellAt(10, 0));
}

void TestAccessible::windowIsAFrameNamedByItsTitle() {
    // Orca looks for the title and the status bar in a frame; a filler has neither.
    Game game;
    QAccessibleInterface* window = accessible(game.form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Quandril"_s);
    QVERIFY(game.active());
    QVERIFY(window->state().active);
}

void TestAccessible::answerBoxTextIsOneRun_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a word") << u"maple"_s;
    QTest::newRow("upper-cased by a check") << u"EXAMPLE"_s;
    QTest::newRow("one letter") << u"a"_s;
    QTest::newRow("with a space") << u"map le"_s;
}

void TestAccessible::answerBoxTextIsOneRun() {
    // Qt's own empty runs made Orca read one letter short: "MAPL" for MAPLE.
    QFETCH(QString, typed);
    Game game;
    game.type(1, typed);
    QAccessibleTextInterface* text = accessible(game.answer(1))->textInterface();
    QVERIFY(text);
    const int length = int(typed.size());
    QCOMPARE(text->characterCount(), length);
    QCOMPARE(text->text(0, length), typed);
    for (int offset = 0; offset <= length; ++offset)
        QCOMPARE(attributeRun(text, offset), std::make_pair(0, length));
}

void TestAccessible::answerBoxTextCanBeWorked() {
    // What Orca asks of a box besides its text: selection, caret, words and where letters lie.
    Game game;
    QVERIFY(game.active());
    QLineEdit* box = game.answer(0);
    game.type(0, u"maple pea"_s);
    QAccessibleInterface* interface = accessible(box);
    QAccessibleTextInterface* text = interface->textInterface();
    QCOMPARE(interface->role(), QAccessible::EditableText);
    QVERIFY(interface->state().editable && interface->state().focused);
    QCOMPARE(interface->text(QAccessible::Value), u"maple pea"_s);

    box->selectAll();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::make_pair(start, end), std::make_pair(0, 9));
    text->setSelection(0, 1, 4);
    QCOMPARE(box->selectedText(), u"apl"_s);
    QCOMPARE(text->selectionCount(), 1);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(7);
    QCOMPARE(box->cursorPosition(), 7);
    QCOMPARE(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), u"pea"_s);
    QCOMPARE(std::make_pair(start, end), std::make_pair(6, 9));

    // Letter by letter to the right, each where the point inside it says it is.
    int left = std::numeric_limits<int>::min();
    for (int offset = 0; offset < 9; ++offset) {
        const QRect rect = text->characterRect(offset);
        QVERIFY2(rect.left() > left, qPrintable(QString::number(offset)));
        QVERIFY(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(rect.center()));
        QCOMPARE(text->offsetAtPoint(rect.center() - QPoint(rect.width() / 4, 0)), offset);
        left = rect.left();
    }
    QVERIFY(text->characterRect(9).isNull());

    interface->editableTextInterface()->replaceText(0, 5, u"lamp"_s);
    QCOMPARE(box->text(), u"lamp pea"_s);
}

void TestAccessible::promptReadsTheNameWhole() {
    QWidget parent;
    // As the game window is presented before any prompt opens over it, which is also what gives
    // line edits their interface.
    widgets::Presentation::of(&parent, widgets::Presentation::Role::Window);
    platform::QtInputBox prompt;
    bool seen = false;
    fakes::WhenModalOpens look([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        QVERIFY(edit);
        QAccessibleInterface* interface = accessible(edit);
        QCOMPARE(interface->text(QAccessible::Name),
                 u"Congratulations, you made the hall of fame"_s);
        QAccessibleTextInterface* text = interface->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), u"root"_s);
        for (int offset = 0; offset < 4; ++offset)
            QCOMPARE(attributeRun(text, offset), std::make_pair(0, 4));
        seen = true;
        static_cast<QDialog*>(dialog)->reject();
    });
    QCOMPARE(prompt.ask(&parent, u"Congratulations, you made the hall of fame"_s, u"Quandril"_s,
                        u"root"_s),
             QString());
    QVERIFY(seen);
}

void TestAccessible::checksAndDealsAreAnnounced() {
    Game game;
    auto* announcer = game.form->findChild<widgets::Announcer*>();
    QVERIFY(announcer);
    const Heard heard(announcer);
    QVERIFY(game.active());
    QCOMPARE(accessible(announcer)->role(), QAccessible::Notification);
    // Nothing for the eye or the keyboard.
    QVERIFY(announcer->geometry().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    // The first box, which has the focus, tells its row and letters.
    QTRY_COMPARE(announcer->said(), u"New board dealt."_s);

    game.type(0, u"example"_s);
    game.type(1, u"meets"_s);
    game.click(u"Command1"_s);
    // The reason first, the word named letter by letter and the letter the row lacks, before the
    // focus moves to the box at fault and the box is read; the row's letters are the box's to
    // tell.
    const QString failure = u"Cannot be formed, row 2: M, E, E, T, S. No T in this row."_s;
    QTRY_COMPARE(heard.said.value(0), failure);
    QCOMPARE(heard.focusWhenSaid.value(0), game.control<QPushButton>(u"Command1"_s));
    QCOMPARE(QApplication::focusWidget(), game.answer(1));
    // Its text is a label of its own, which Orca keeps in its message history.
    QAccessibleInterface* notification = accessible(announcer);
    QCOMPARE(notification->text(QAccessible::Name), QString());
    QCOMPARE(notification->childCount(), 1);
    QCOMPARE(notification->child(0)->role(), QAccessible::StaticText);
    QCOMPARE(notification->child(0)->text(QAccessible::Name), failure);
    // The box at fault holds an invalid entry until its word is no longer the one rejected. As the
    // focus arrives it does not say again why, just said; coming back to it, it does.
    QAccessibleInterface* box = accessible(game.answer(1));
    const QString letters =
        u"Double letter score on the second letter. Letters: E, X, A, M, P, L, E"_s;
    QCOMPARE(box->text(QAccessible::Name), u"Row 2 word, invalid entry"_s);
    QCOMPARE(box->text(QAccessible::Description), letters);
    QVERIFY(!name(game.answer(0)).contains(u"invalid"_s));
    game.answer(2)->setFocus();
    game.answer(1)->setFocus();
    QCOMPARE(box->text(QAccessible::Description),
             u"Cannot be formed: no T in this row. "_s + letters);
    // The review of the score beside it says why too.
    const auto* rowScore = game.control<QLabel>(u"lblScore(1)"_s);
    QVERIFY2(fakes::toolTipText(rowScore).startsWith(u"Cannot be formed: no T in this row.\n"_s),
             qPrintable(fakes::toolTipText(rowScore)));
    QTest::keyClick(game.answer(1), Qt::Key_Backspace);
    QCOMPARE(box->text(QAccessible::Name), u"Row 2 word, not scored yet"_s);
    QCOMPARE(box->text(QAccessible::Description), letters);
    QCOMPARE(fakes::toolTipText(rowScore), u"Not scored yet: check your words to score it."_s);

    game.type(1, u"maple"_s);
    game.click(u"Command1"_s);
    QTRY_COMPARE(heard.said.value(1), u"Final Score: 114. Row scores: 104, 10, 0, 0, 0."_s);

    // The deal's end and the next deal, in one line.
    game.scriptNextDeal({u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    game.click(u"Command3"_s);
    QTRY_COMPARE(heard.said.size(), 3);
    QVERIFY2(QRegularExpression(u"^Deal over: 114 of \\d+ possible, \\d+%. New board dealt.$"_s)
                 .match(heard.said.value(2))
                 .hasMatch(),
             qPrintable(heard.said.value(2)));
}

void TestAccessible::newBoardFromTheFirstBox() {
    // A screen reader can press a button from anywhere: a new deal from the first box leaves the
    // focus there, where nothing reads the box anew, so the announcement says it; from the
    // button, the focus comes back to the box, which is then read.
    Game game;
    auto* announcer = game.form->findChild<widgets::Announcer*>();
    const Heard heard(announcer);
    QVERIFY(game.active());
    game.answer(0)->setFocus();
    game.scriptNextDeal({u"TW-"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    game.control<QPushButton>(u"Command3"_s)->click();
    QTRY_COMPARE(heard.said.size(), 1);
    QVERIFY2(
        heard.said[0].endsWith(
            u"New board dealt. Row 1 word. Tripple word score. Letters: E, X, A, M, P, L, E."_s),
        qPrintable(heard.said[0]));
    game.control<QPushButton>(u"Command3"_s)->setFocus();
    game.control<QPushButton>(u"Command3"_s)->click();
    QTRY_COMPARE(heard.said.size(), 2);
    QVERIFY2(heard.said[1].endsWith(u"%. New board dealt."_s), qPrintable(heard.said[1]));
    QCOMPARE(QApplication::focusWidget(), game.answer(0));
}

void TestAccessible::recordGreetsOnce() {
    // A player with a record is greeted with it once the window is up, after the new board; a
    // first start has nothing to greet with, and a later record is the finished deal's to tell.
    for (const bool played : {false, true}) {
        fakes::FixedClock clock;
        fakes::MemoryStorage storage(clock);
        if (played) {
            storage.deals << record::RecordedDeal{clock.now().addDays(-3), 60, 200, {}, {}, {}}
                          << record::RecordedDeal{clock.now().addDays(-1), 100, 200, {}, {}, {}};
        }
        Game game(&storage);
        auto* announcer = game.form->findChild<widgets::Announcer*>();
        const Heard heard(announcer);
        QVERIFY(game.active());
        QTRY_VERIFY(storage.recordReads > 0);
        QTest::qWait(50);
        if (!played) {
            QVERIFY2(!heard.said.join(u' ').contains(u"Your record"_s),
                     qPrintable(heard.said.join(u'|')));
            continue;
        }
        QTRY_VERIFY2(heard.said.join(u' ').contains(u"Your record: 2 deals since "_s),
                     qPrintable(heard.said.join(u'|')));
        QVERIFY2(heard.said.join(u' ').endsWith(u", average 40% of the best."_s),
                 qPrintable(heard.said.join(u'|')));
        game.type(0, u"map"_s); // played, so counted
        game.click(u"Command3"_s);
        QTRY_COMPARE(game.recordTold, 3);
        QTest::qWait(50);
        QCOMPARE(heard.said.join(u' ').count(u"Your record"_s), 1);
    }
}

void TestAccessible::announcementsWaitForTheActiveWindow() {
    // As when the hall of fame closes and hands the focus back: what is said before the window
    // is active again would be cut off by the window's own speech.
    QWidget window;
    auto* announcer = new widgets::Announcer(&window);
    const Heard heard(announcer);
    QWidget other;
    window.show();
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    announcer->announce(u"First."_s);
    announcer->announce(u"Second."_s);
    QTest::qWait(50);
    QVERIFY(heard.said.isEmpty());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(heard.said, QStringList{u"First. Second."_s});
}

void TestAccessible::newPlaceIsAnnounced() {
    // Orca opens a dialog with its title and its labels, so the place is a label of no size,
    // said straight after the title; the footer, a footer, is not among them.
    halloffame::Table table = halloffame::defaultTable();
    table[3] = {u"Jo"_s, u"31"_s};
    for (const auto& entry :
         {std::optional<halloffame::Place>(table[3]), std::optional<halloffame::Place>()}) {
        const halloffame::Form2 window(table, nullptr, entry);
        auto* place = window.findChild<QLabel*>(u"entryPlace"_s);
        QVERIFY(place);
        QVERIFY(place->geometry().isEmpty());
        QCOMPARE(accessible(place)->role(), QAccessible::StaticText);
        QCOMPARE(accessible(place)->text(QAccessible::Name),
                 entry ? u"You are in place 4 with 31."_s : QString());
        QCOMPARE(accessible(window.findChild<QLabel*>(u"Label1"_s))->role(), QAccessible::Footer);
    }
}

void TestAccessible::hallOfFameTakesTheKeyboard() {
    halloffame::Table table = halloffame::defaultTable();
    table[3] = {u"Jo"_s, u"31"_s};
    halloffame::Form2 window(table, nullptr, table[3]);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* places = window.findChild<QWidget*>(u"places"_s);
    QAccessibleInterface* grid = accessible(places);
    // OK first, as ever; Tab reaches the places, starting at the player's.
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), places);
    QCOMPARE(grid->focusChild()->text(QAccessible::Name), u"4."_s);
    QVERIFY(grid->focusChild()->state().focused);
    QVERIFY(!grid->tableInterface()->cellAt(0, 0)->state().focused);

    const QList<std::pair<Qt::Key, QString>> moves{
        {Qt::Key_Right, u"Jo"_s},   {Qt::Key_Right, u"31"_s},   {Qt::Key_Right, u"31"_s},
        {Qt::Key_Up, u"30"_s},      {Qt::Key_Left, u"Guest"_s}, {Qt::Key_End, u"Guest"_s},
        {Qt::Key_Home, u"Guest"_s}, {Qt::Key_Left, u"1."_s},    {Qt::Key_Up, u"1."_s}};
    for (const auto& [key, cell] : moves) {
        QTest::keyClick(places, key);
        QCOMPARE(grid->focusChild()->text(QAccessible::Name), cell);
        QVERIFY(grid->focusChild()->state().focused);
    }
    // Each cell names its column through a header no one sees.
    QAccessibleTableInterface* cells = grid->tableInterface();
    for (int column = 0; column < 3; ++column) {
        const QList<QAccessibleInterface*> headers =
            cells->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers[0]->text(QAccessible::Name), cells->columnDescription(column));
    }
    QTest::keyClick(places, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);
    QVERIFY(!grid->focusChild());
    // Enter still closes the window from the places, as it does from OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), places);
    QTest::keyClick(places, Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestAccessible::tableEdgesAreToldAsTheyStand() {
    // Orca says a dialog's title and labels before every notification in it: over the game window
    // the hall of fame tells where its table ends from that window's status bar, where Orca says
    // a notification as it stands; every press at the edge tells it once.
    QWidget under;
    auto* bar = new QStatusBar(&under);
    under.show();
    halloffame::Form2 window(halloffame::defaultTable(), &under, std::nullopt);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* places = window.findChild<QWidget*>(u"places"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), places);
    QTest::keyClick(places, Qt::Key_Up);
    auto* edges = bar->findChild<widgets::Announcer*>();
    QVERIFY(edges);
    QVERIFY(!window.findChild<widgets::Announcer*>());
    QCOMPARE(edges->said(), u"Top of table: 1."_s);
    const Heard heard(edges);
    QTest::keyClick(places, Qt::Key_Up);
    QTest::keyClick(places, Qt::Key_End);
    QTest::keyClick(places, Qt::Key_Down);
    QTest::keyClick(places, Qt::Key_Right);
    QTest::keyClick(places, Qt::Key_Right);
    QTest::keyClick(places, Qt::Key_Right);
    QTRY_COMPARE(heard.said, (QStringList{u"Top of table: 1."_s, u"Bottom of table: 10."_s,
                                          u"End of row: 30."_s}));
    // It goes with the window.
    window.close();
}

// Orca drops a label's description: the finished deal's summary, each row, each definition and
// the record are list items of the status bar's second panel, which its screen review walks.
void TestAccessible::finishedDealIsWalkedLineByLine() {
    Game game;
    game.fakes.files.writeFile(u"definitions.dat"_s, "quandril-definitions 2\n"
                                                     "example\ta representative form\n");
    game.type(0, u"example"_s);
    game.click(u"Command1"_s);
    game.click(u"Command3"_s);
    QVERIFY(game.waitForRecord());
    auto* panel = game.control<QLabel>(u"SB.Panels(2)"_s);
    // The definitions are read after the deal is shown.
    QTRY_VERIFY(fakes::descriptionOf(panel).contains(u"representative"_s));
    QAccessibleInterface* list = accessible(panel);
    QCOMPARE(list->role(), QAccessible::List);
    QStringList lines;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        QVERIFY(!item->state().focusable && !item->state().invisible);
        // The first where the panel is, the rest along its foot, so that a review of the screen
        // reads each as a line of its own, in order.
        const QRect rect = item->rect();
        QCOMPARE(rect.left(), list->rect().left());
        QCOMPARE(rect.width(), list->rect().width());
        QCOMPARE(i == 0 ? rect : QRect(rect.left(), rect.top(), rect.width(), 1),
                 i == 0 ? list->rect()
                        : QRect(rect.left(), list->rect().bottom(), rect.width(), 1));
        const QString line = item->text(QAccessible::Name);
        QVERIFY2(line.split(u' ').size() <= 25, qPrintable(line));
        lines << line;
    }
    QCOMPARE(lines.first(), static_cast<widgets::ElidedLabel*>(panel)->fullText());
    QVERIFY2(lines.value(1).startsWith(u"Row 1: EXAMPLE."_s), qPrintable(lines.value(1)));
    QVERIFY2(lines.contains(u"EXAMPLE: a representative form"_s), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(u"Your record: 1 deal since 15 December."_s),
             qPrintable(lines.join(u'|')));
    QVERIFY2(lines.last().startsWith(u"Share of the best, last 1 deal, oldest first: "_s),
             qPrintable(lines.last()));

    // The bonus under a row that has none says so, for the review: a list of no lines would be
    // read as "list" and nothing more.
    auto* info = game.control<QLabel>(u"lblInfo(0)"_s);
    QCOMPARE(info->text(), QString());
    QAccessibleInterface* bonus = accessible(info);
    QCOMPARE(bonus->role(), QAccessible::List);
    QCOMPARE(bonus->childCount(), 1);
    QCOMPARE(bonus->child(0)->text(QAccessible::Name), u"No bonus"_s);
}

// What was announced is read as the notification is shown, then emptied: a reading of the status
// bar later does not say it again.
void TestAccessible::announcementsAreForgotten() {
    QWidget window;
    auto* bar = new QStatusBar(&window);
    auto* announcer = new widgets::Announcer(bar);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    announcer->announce(u"Deal over."_s);
    QAccessibleInterface* notification = accessible(announcer);
    QCOMPARE(notification->child(0)->text(QAccessible::Name), u"Deal over."_s);
    QTRY_COMPARE_WITH_TIMEOUT(notification->child(0)->text(QAccessible::Name), QString(), 10000);
    QCOMPARE(announcer->said(), u"Deal over."_s);
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
