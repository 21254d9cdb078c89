// SPDX-License-Identifier: GPL-3.0-or-later
// The game window on the offscreen platform: start-up, the dealt board, New Game and the layout.
#include "game/shape.h"
#include "gamefixture.h"
#include "widgets/resourceicon.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Drives the game window over faked services and compares what its controls show with the form's
// own rows, with fixed measurements and with fixed texts. Each test that uses the Game fixture
// builds a fresh one and calls load() first, which deals the board and returns a failure only when
// start-up cannot go on. Controls are found by object name, with the tile index running from 0 to
// 34 over five rows of seven. The icon test stands apart and needs no window.
const QStringList kWords{u"cat"_s, u"example"_s, u"maplers"_s, u"zipping"_s,
                         u""_s,    u"quickly"_s, u"examples"_s};

// Puts the letters in order, so two strings come out equal exactly when one is a shuffle of the
// other: EXAMPLE and PLEXAME both give AEELMPX. The text is taken by value, so the caller's row is
// left as it was.
QString sorted(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

struct Game : fakes::GameFixture {
    // A test may bring its own words to narrow what can be dealt, as tilesShowRowsInOrder does
    // with just two.
    explicit Game(const QStringList& words = kWords)
        : GameFixture(words) {}
};

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void startUpDealsTheBoard();
    void tilesShowRowsInOrder();
    void newGameClearsAndRedeals();
    void focusOrder();
    void missingWordListStopsBeforeShowing();
    void controlGeometry_data();
    void controlGeometry();
    void fontsAndColours();
    void longestTextsFit();
    void iconReadsPicturesOnlyWhenAsked();
};

void TestForm1::startUpDealsTheBoard() {
    Game game;
    QVERIFY(!game.form->load());
    QVERIFY(game.form->isVisible());
    QCOMPARE(game.fakes.random.seeded(), 1);
    QCOMPARE(game.form->windowTitle(), u"Quandril"_s);
    // The count covers all seven entries of kWords, although only four of them have the seven
    // letters a row needs.
    QCOMPARE(game.form->statusText(), u"Dictionary loaded. 7 words in memory."_s);
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(game.answer(r)->text(), QString());
        QCOMPARE(game.text(u"lblScore(%1)"_s.arg(r)), u"0"_s);
        const QString row = game.form->quandrilWords()[r];
        // The tiles of a row are shuffled and the word behind it is random, so the row is matched
        // by its sorted letters against each seven-letter word. Case matters in the comparison:
        // the list is in lower case, the board in capitals.
        QVERIFY2(sorted(row) == sorted(u"EXAMPLE"_s) || sorted(row) == sorted(u"MAPLERS"_s) ||
                     sorted(row) == sorted(u"ZIPPING"_s) || sorted(row) == sorted(u"QUICKLY"_s),
                 qPrintable(row));
    }
    QCOMPARE(game.text(u"lblTotalScore"_s), u"Final Score: 0"_s);
    QCOMPARE(QApplication::focusWidget(), game.answer(0));
}

void TestForm1::tilesShowRowsInOrder() {
    Game game({u"example"_s, u"quizzed"_s});
    // QUIZZED in rows 1, 3 and 5, so that the spot check below always has its Z.
    game.fakes.random.scriptDeal({1, 0, 1, 0, 1}, 2,
                                 {u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
    QVERIFY(!game.form->load());
    const auto& rows = game.form->quandrilWords();
    const auto& values = game.form->tileScores();
    for (int t = 0; t < 35; ++t) {
        // Tile 16, for example, is row 2, column 2, both counted from zero.
        const QChar letter = rows[t / 7].at(t % 7);
        QCOMPARE(game.text(u"lblLetter(%1)"_s.arg(t)), QString(letter));
        // The values are indexed from 'A', so Z reads entry 25. This holds only while rows contain
        // nothing but capitals A to Z.
        QCOMPARE(game.text(u"lblLetterScore(%1)"_s.arg(t)),
                 QString::number(values[letter.unicode() - 'A']));
    }
    // One spot check against the letter values themselves.
    int zs = 0;
    for (int t = 0; t < 35; ++t) {
        if (game.text(u"lblLetter(%1)"_s.arg(t)) == u"Z"_s) {
            QCOMPARE(game.text(u"lblLetterScore(%1)"_s.arg(t)), u"10"_s);
            ++zs;
        }
    }
    // Three rows of QUIZZED with two Zs each make six. The count also keeps the loop above from
    // passing without having met a Z.
    QCOMPARE(zs, 6);
}

void TestForm1::newGameClearsAndRedeals() {
    Game game;
    QVERIFY(!game.form->load());
    // Held by value, so the next deal cannot change the rows it is compared with.
    const game::Rows first = game.form->quandrilWords();
    for (int r = 0; r < 5; ++r)
        QTest::keyClicks(game.answer(r), u"word"_s);
    // Taken after load() has made its own draws, so a higher count later can only come from the
    // click.
    const int drawsBefore = game.fakes.random.drawn();

    QTest::mouseClick(game.control<QPushButton>(u"Command3"_s), Qt::LeftButton);

    QVERIFY(game.fakes.random.drawn() > drawsBefore);
    QVERIFY(game.form->quandrilWords() != first);
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(game.answer(r)->text(), QString());
        QCOMPARE(game.text(u"lblScore(%1)"_s.arg(r)), u"0"_s);
    }
    // Compares the labels with the new rows, which shows that the board was redrawn and not just
    // dealt again inside the form.
    for (int t = 0; t < 35; ++t)
        QCOMPARE(game.text(u"lblLetter(%1)"_s.arg(t)),
                 QString(game.form->quandrilWords()[t / 7][t % 7]));
    QCOMPARE(game.form->statusText(), u"Dictionary loaded. 7 words in memory."_s);
}

void TestForm1::focusOrder() {
    Game game;
    QVERIFY(!game.form->load());
    QApplication::setActiveWindow(game.form.get());
    // Keyboard focus belongs to the active window, so the test waits for activation before it
    // relies on focusWidget().
    QVERIFY(QTest::qWaitForWindowActive(game.form.get()));
    QCOMPARE(QApplication::focusWidget(), game.answer(0));
    // The buttons follow their numbers, not their places: Command3 is the leftmost on the board
    // but comes third. The last entry returns to the first answer, which shows that the nine stops
    // form a closed ring with no other control in it.
    const QStringList order{u"txtAnswer(1)"_s, u"txtAnswer(2)"_s, u"txtAnswer(3)"_s,
                            u"txtAnswer(4)"_s, u"Command1"_s,     u"Command2"_s,
                            u"Command3"_s,     u"Command4"_s,     u"txtAnswer(0)"_s};
    for (const QString& name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestForm1::missingWordListStopsBeforeShowing() {
    // Built without the fixture, so no word list is supplied. Declared before the form, it is also
    // destroyed after it.
    fakes::FakeServices fakes;
    game::Form1 form(fakes.services());
    const auto failure = form.load();
    QVERIFY(failure);
    QCOMPARE(failure->exitStatus, 53);
    QVERIFY(failure->message.contains(fakes.files.path(u"words.dat"_s)));
    QVERIFY(!form.isVisible());
}

void TestForm1::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    // The control's name doubles as the row's name, so a failing row says which control is out of
    // place.
    auto row = [](const QString& name, const QRect& rect) {
        QTest::newRow(qPrintable(name)) << name << rect;
    };
    row(u"Label1"_s, fakes::twipsRect(135, 60, 6135, 435));
    for (int t = 0; t < 35; ++t) {
        const int r = t / 7;
        const int c = t % 7;
        // Measurements are in twips, fifteen to the pixel, so tiles repeat every 36 pixels across
        // and 52 down. Tile 12 is row 1, column 5: 2880 by 1560 twips, or pixel 192, 104.
        row(u"shp(%1)"_s.arg(t), fakes::twipsRect(180 + 540 * c, 780 + 780 * r, 495, 435));
        row(u"lblLetter(%1)"_s.arg(t), fakes::twipsRect(240 + 540 * c, 840 + 780 * r, 255, 255));
        row(u"lblLetterScore(%1)"_s.arg(t),
            fakes::twipsRect(480 + 540 * c, 960 + 780 * r, 195, 195));
    }
    for (int r = 0; r < 5; ++r) {
        row(u"lblInfo(%1)"_s.arg(r), fakes::twipsRect(1080, 1260 + 780 * r, 2775, 195));
        row(u"txtAnswer(%1)"_s.arg(r), fakes::twipsRect(4140, 840 + 780 * r, 1335, 285));
        row(u"lblScore(%1)"_s.arg(r), fakes::twipsRect(5640, 840 + 780 * r, 555, 255));
    }
    row(u"Label2"_s, fakes::twipsRect(4140, 600, 975, 195));
    row(u"Label3"_s, fakes::twipsRect(5640, 600, 555, 195));
    row(u"lblTotalScore"_s, fakes::twipsRect(1395, 5280, 3615, 195));
    row(u"Command3"_s, fakes::twipsRect(180, 4740, 1095, 375));
    row(u"Command4"_s, fakes::twipsRect(1380, 4740, 1095, 375));
    row(u"Command2"_s, fakes::twipsRect(3120, 4740, 1575, 375));
    row(u"Command1"_s, fakes::twipsRect(4800, 4740, 1395, 375));
    // The bar's 300 twips are taken off the window's height, so it ends exactly at the bottom
    // edge.
    row(u"SB"_s, fakes::twipsRect(0, 5895 - 300, 6360, 300));
    row(u"Form1"_s, fakes::twipsRect(0, 0, 6360, 5895));
}

void TestForm1::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    Game game;
    QVERIFY(!game.form->load());
    // The tile shapes are windowless: they keep a place of their own all the same.
    if (const auto* shape = game.form->findChild<game::Shape*>(name)) {
        QCOMPARE(shape->geometry(), expected);
        // Returns here because a shape is not a widget and the lookup below would not find it.
        return;
    }
    // The form is not a child of itself, so it is taken directly instead of being looked up by
    // name.
    const QWidget* widget = name == u"Form1"_s ? game.form.get() : game.control<QWidget>(name);
    QVERIFY(widget);
    if (widget == game.form.get()) {
        // Opens at its size, which is also the least it can be made.
        QCOMPARE(widget->size(), expected.size());
        QCOMPARE(widget->minimumSize(), expected.size());
    } else {
        // geometry() is relative to the parent, so the expected places hold for controls that sit
        // directly on the form.
        QCOMPARE(widget->geometry(), expected);
    }
}

void TestForm1::fontsAndColours() {
    Game game;
    QVERIFY(!game.form->load());
    struct Expected {
        QString name;
        QString family;
        int pixels;
        bool bold;
    };
    for (const Expected& e :
         {Expected{u"lblLetter(0)"_s, u"Liberation Serif"_s, 16, true},
          Expected{u"lblLetterScore(34)"_s, u"Liberation Sans Narrow"_s, 11, false},
          Expected{u"txtAnswer(2)"_s, u"Liberation Serif"_s, 11, true},
          Expected{u"lblScore(4)"_s, u"Liberation Serif"_s, 13, true},
          Expected{u"lblTotalScore"_s, u"Liberation Serif"_s, 13, true}}) {
        const QWidget* widget = game.control<QWidget>(e.name);
        // QFontInfo reports the face and size really used, which is why the Liberation names
        // appear here. At 96 dots to the inch, 12 points give 16 pixels and 8.25 points give 11.
        const QFontInfo info(widget->font());
        QCOMPARE(info.family(), e.family);
        QCOMPARE(info.pixelSize(), e.pixels);
        QCOMPARE(info.bold(), e.bold);
    }
    // Masked, because alignment() also carries the vertical flags, which would spoil a plain
    // comparison.
    QCOMPARE(game.control<QLabel>(u"lblTotalScore"_s)->alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    QCOMPARE(game.control<QLabel>(u"lblInfo(1)"_s)->alignment() & Qt::AlignRight, Qt::AlignRight);
    auto colour = [&](const QString& name) {
        return game.control<QWidget>(name)->palette().color(QPalette::WindowText);
    };
    QCOMPARE(colour(u"Label1"_s), QColor(0, 0, 192));
    QCOMPARE(colour(u"lblInfo(3)"_s), QColor(0, 0, 192));
    QCOMPARE(colour(u"Label2"_s), QColor(128, 128, 128));
    QCOMPARE(colour(u"Label3"_s), QColor(128, 128, 128));
    QCOMPARE(colour(u"lblScore(0)"_s), QColor(64, 64, 64));
    // A tile as drawn: its rounded border half way along its top and bottom edges, its fill
    // inside, where no letter or value lies over it.
    const QRect tile = game.control<game::Shape>(u"shp(12)"_s)->geometry();
    const QImage drawn = game.form->grab().toImage();
    QCOMPARE(drawn.pixelColor(tile.center().x(), tile.top()), QColor(128, 128, 128));
    QCOMPARE(drawn.pixelColor(tile.center().x(), tile.bottom()), QColor(128, 128, 128));
    // For this tile the point is 195, 129: left of the letter label, which starts at 196, and
    // below the value label, which ends at 128.
    QCOMPARE(drawn.pixelColor(tile.left() + 3, tile.bottom() - 3), QColor(224, 224, 224));
    // Text from outside the program never turns into markup.
    for (const QLabel* label : game.form->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestForm1::longestTextsFit() {
    Game game;
    QVERIFY(!game.form->load());
    // The widest texts the board can show: the longest bonus description, a full row score
    // and the highest final score.
    for (int r = 0; r < 5; ++r) {
        game.control<QLabel>(u"lblInfo(%1)"_s.arg(r))
            ->setText(u"Tripple letter score on the seventh letter"_s);
        game.control<QLabel>(u"lblScore(%1)"_s.arg(r))->setText(u"260"_s);
    }
    // Five rows at 260 each make 1300.
    game.control<QLabel>(u"lblTotalScore"_s)->setText(u"Final Score: 1300"_s);
    for (int t = 0; t < 35; ++t) {
        game.control<QLabel>(u"lblLetter(%1)"_s.arg(t))->setText(u"W"_s);
        game.control<QLabel>(u"lblLetterScore(%1)"_s.arg(t))->setText(u"10"_s);
    }
    // Comes last, since it has to measure the texts set above.
    fakes::verifyTextFits(game.form.get());
}

void TestForm1::iconReadsPicturesOnlyWhenAsked() {
    // The pictures are files that appear only after the icon is made: each one shows only if
    // it was read when first asked for, and is then kept.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QIcon icon(
        new widgets::ResourceIconEngine(dir.filePath(u"%1.png"_s), {256, 16, 24, 32, 48, 64, 128}));
    // No picture exists yet, so the sizes must come from the list handed over. That list starts
    // with 256, yet 16 is reported first.
    QCOMPARE(icon.availableSizes().size(), 7);
    QCOMPARE(icon.availableSizes().first(), QSize(16, 16));
    const auto place = [&dir](int size, Qt::GlobalColor colour) {
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(colour);
        return picture.save(dir.filePath(u"%1.png"_s.arg(size)));
    };
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QVERIFY(place(size, Qt::red));

    // A size it has, one between two, and one beyond the largest.
    QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().pixelColor(0, 0), QColor(Qt::red));
    // There is no picture of 20, yet the result is exactly that size; above the largest picture it
    // stays at 256 and is not enlarged.
    QCOMPARE(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
    QCOMPARE(icon.pixmap(QSize(1000, 1000)).size(), QSize(256, 256));
    // Read once: a picture changed since is not read again.
    QVERIFY(place(32, Qt::blue));
    QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().pixelColor(0, 0), QColor(Qt::red));
    // Size 48 has not been asked for until now, so the blue picture is the first one read. This
    // shows that each size is read and kept by itself.
    QVERIFY(place(48, Qt::blue));
    QCOMPARE(icon.pixmap(QSize(48, 48)).toImage().pixelColor(0, 0), QColor(Qt::blue));
    QVERIFY(!icon.pixmap(QSize(32, 32), QIcon::Disabled).isNull());
    // The game's own pictures, in its resources.
    const QIcon game(new widgets::ResourceIconEngine(u":/icons/%1.png"_s, {16, 32}));
    // QImage counts pictures of different formats as unequal, so the file's picture is first
    // converted to the format the pixmap gives.
    QCOMPARE(
        game.pixmap(QSize(32, 32)).toImage(),
        QImage(u":/icons/32.png"_s).convertToFormat(game.pixmap(QSize(32, 32)).toImage().format()));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
