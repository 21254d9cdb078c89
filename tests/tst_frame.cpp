// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's frame: the same light look under any desktop theme, and a board that scales
// with the window and reopens at the size the player left it.
#include "game/shape.h"
#include "gamefixture.h"
#include "halloffame/form2.h"
#include "platform/qt/filestorage.h"
#include "platform/qt/safefile.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qtinputbox.h"
#include "widgets/boardscaler.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A dark palette as a desktop theme hands it over: for the whole application and again for the
// kinds of control the theme styles on their own.
QPalette darkPalette() {
    QPalette dark(QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2e, 0x32));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        dark.setColor(role, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return dark;
}

void useDarkTheme() {
    QApplication::setPalette(darkPalette());
    for (const char* kind : {"QLabel", "QLineEdit", "QAbstractButton", "QPushButton", "QStatusBar"})
        QApplication::setPalette(darkPalette(), kind);
}

const QSize kPrescribed = fakes::twipsRect(0, 0, 6360, 5895).size();

// Where a control laid out at place lies in a window of size room: one factor across and down,
// the board centred above a status bar that spans the bottom.
QRect expectedPlace(const QRect& place, QSize room) {
    const double f = std::min(double(room.width()) / kPrescribed.width(),
                              double(room.height()) / kPrescribed.height());
    const double bar = 20 * f;
    const double left = (room.width() - kPrescribed.width() * f) / 2;
    const double top = (room.height() - bar - (kPrescribed.height() - 20) * f) / 2;
    return QRectF(left + place.x() * f, top + place.y() * f, place.width() * f, place.height() * f)
        .toRect();
}

bool near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

struct Looks {
    QImage board;
    QImage hallOfFame;
    QImage prompt;
};

// The three windows as drawn right now: the board after a check with a tooltip-bearing score,
// the hall of fame with the entry just made, and the name prompt.
Looks looks() {
    Looks seen;
    {
        fakes::ExampleBoard game;
        game.typeAll({u"maple"_s, u"map"_s, u"lamp"_s, u"axe"_s, u"examplz"_s});
        game.click(u"Command1"_s);
        game.answer(1)->setFocus();
        seen.board = game.form->grab().toImage();
    }
    {
        halloffame::Table table = halloffame::defaultTable();
        table[0] = {u"Ann"_s, u"120"_s};
        halloffame::Form2 window(table, nullptr, table[0]);
        window.show();
        seen.hallOfFame = window.grab().toImage();
    }
    // Active, as a prompt is when it opens: its box then shows it has the focus.
    fakes::WhenModalOpens grab([&seen](QWidget* prompt) {
        QApplication::setActiveWindow(prompt);
        QVERIFY(QTest::qWaitForWindowActive(prompt));
        seen.prompt = prompt->grab().toImage();
    });
    platform::QtInputBox().ask(nullptr, u"Congratulations, you made the hall of fame"_s,
                               u"Quandril"_s, u"Ann"_s);
    return seen;
}

// A game over the real files in folder, started as main() starts it.
struct StoredGame : fakes::ExampleBoard {
    explicit StoredGame(platform::Storage& storage)
        : ExampleBoard({u"---"_s, u"DW-"_s, u"TW-"_s, u"DL1"_s, u"---"_s}, &storage) {}
};

// The application's palette before a test, which the test puts back.
QPalette& savedPalette() {
    static QPalette saved;
    return saved;
}

} // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    // A blinking cursor would differ from one picture to the next.
    void initTestCase() { QApplication::setCursorFlashTime(0); }
    void init() { savedPalette() = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(savedPalette()); }
    void darkThemeLooksTheSame();
    void opensAtTheLaidOutSize();
    void boardScalesWithTheWindow_data();
    void boardScalesWithTheWindow();
    void neverSmallerThanLaidOut();
    void reopensAtTheSizeLeft();
    void sizeLeftOnALargerScreenIsKept();
    void sizeIsReadAtStartUp();
    void dialogsFollowTheBoardsZoom();
};

void TestFrame::darkThemeLooksTheSame() {
    platform::prepareApplication();
    const Looks light = looks();
    // The theme's palette is there when the application is made, as a desktop's is; and arrives
    // again over the game's own, as when the player switches themes while the game runs.
    useDarkTheme();
    platform::prepareApplication();
    const Looks darkAtStart = looks();
    useDarkTheme();
    const Looks darkSwitched = looks();
    for (const Looks* dark : {&darkAtStart, &darkSwitched}) {
        QVERIFY(!light.board.isNull() && !light.prompt.isNull());
        QCOMPARE(dark->board, light.board);
        QCOMPARE(dark->hallOfFame, light.hallOfFame);
        QCOMPARE(dark->prompt, light.prompt);
    }
    // And the look is the light one, not merely the same twice: the window's grey, black text.
    const QColor background = light.board.pixelColor(2, 2);
    QVERIFY2(background.lightness() > 200, qPrintable(background.name()));
}

void TestFrame::opensAtTheLaidOutSize() {
    fakes::ExampleBoard game;
    QCOMPARE(game.form->size(), kPrescribed);
    QCOMPARE(game.form->minimumSize(), kPrescribed);
    QVERIFY(game.form->maximumWidth() > 4 * kPrescribed.width());
    QVERIFY(game.form->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(game.control<QWidget>(u"txtAnswer(2)"_s)->geometry(),
             fakes::twipsRect(4140, 840 + 780 * 2, 1335, 285));
    QCOMPARE(QFontInfo(game.control<QWidget>(u"lblLetter(0)"_s)->font()).pixelSize(), 16);
}

void TestFrame::boardScalesWithTheWindow_data() {
    QTest::addColumn<QSize>("room");
    QTest::newRow("twice") << kPrescribed * 2;
    QTest::newRow("one and a half") << QSize(636, 590);
    QTest::newRow("maximised on a wide screen") << QSize(1600, 968);
    QTest::newRow("wider only") << QSize(900, kPrescribed.height());
    QTest::newRow("taller only") << QSize(kPrescribed.width(), 900);
}

void TestFrame::boardScalesWithTheWindow() {
    QFETCH(QSize, room);
    fakes::ExampleBoard game;
    game.typeAll({u"maple"_s, u"map"_s, u"lamp"_s, u"axe"_s, u"example"_s});
    game.click(u"Command1"_s);
    game.form->resize(room);
    QCOMPARE(game.form->size(), room);
    const double f = std::min(double(room.width()) / kPrescribed.width(),
                              double(room.height()) / kPrescribed.height());

    struct Control {
        QString name;
        QRect laidOut;
    };
    QList<Control> controls{{u"Label1"_s, fakes::twipsRect(135, 60, 6135, 435)},
                            {u"lblTotalScore"_s, fakes::twipsRect(1395, 5280, 3615, 195)},
                            {u"Command2"_s, fakes::twipsRect(3120, 4740, 1575, 375)},
                            {u"Command1"_s, fakes::twipsRect(4800, 4740, 1395, 375)}};
    for (int t = 0; t < 35; t += 6) {
        const int r = t / 7;
        const int c = t % 7;
        controls.append(
            {u"lblLetter(%1)"_s.arg(t), fakes::twipsRect(240 + 540 * c, 840 + 780 * r, 255, 255)});
        controls.append({u"lblLetterScore(%1)"_s.arg(t),
                         fakes::twipsRect(480 + 540 * c, 960 + 780 * r, 195, 195)});
    }
    for (int r = 0; r < 5; ++r) {
        controls.append(
            {u"txtAnswer(%1)"_s.arg(r), fakes::twipsRect(4140, 840 + 780 * r, 1335, 285)});
        controls.append(
            {u"lblScore(%1)"_s.arg(r), fakes::twipsRect(5640, 840 + 780 * r, 555, 255)});
        controls.append(
            {u"lblInfo(%1)"_s.arg(r), fakes::twipsRect(1080, 1260 + 780 * r, 2775, 195)});
    }
    for (const Control& control : controls) {
        const QRect place = game.control<QWidget>(control.name)->geometry();
        const QRect expected = expectedPlace(control.laidOut, room);
        QVERIFY2(near(place, expected),
                 qPrintable(u"%1 at %2,%3 %4x%5, expected %6,%7 %8x%9"_s.arg(control.name)
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height())));
    }
    const auto* tile = game.control<game::Shape>(u"shp(12)"_s);
    QVERIFY(near(tile->geometry(),
                 expectedPlace(fakes::twipsRect(180 + 540 * 5, 780 + 780, 495, 435), room)));

    // Fonts grow by the same factor, drawn at the new size rather than stretched.
    for (const auto& [name, pixels] : {std::pair{u"lblLetter(0)"_s, 16},
                                       {u"txtAnswer(2)"_s, 11},
                                       {u"lblScore(4)"_s, 13},
                                       {u"Command1"_s, 11}}) {
        const int shown = QFontInfo(game.control<QWidget>(name)->font()).pixelSize();
        QVERIFY2(std::abs(shown - pixels * f) <= 1,
                 qPrintable(u"%1: %2 px at %3x"_s.arg(name).arg(shown).arg(f)));
    }

    // The status bar keeps the bottom edge, all of it.
    const QRect bar = game.control<QStatusBar>(u"SB"_s)->geometry();
    QCOMPARE(bar.bottom(), room.height() - 1);
    QCOMPARE(bar.width(), room.width());
    QVERIFY(std::abs(bar.height() - 20 * f) <= 1);

    // Nothing clipped, nothing overlapping, nothing outside the window.
    fakes::verifyTextFits(game.form.get(), f);
    for (const QWidget* child : game.form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->geometry().isEmpty())
            QVERIFY2(QRect(QPoint(), room).contains(child->geometry()),
                     qPrintable(child->objectName()));
    }
    for (int r = 0; r < 5; ++r) {
        const QRect box = game.answer(r)->geometry();
        QVERIFY(!box.intersects(game.control<QWidget>(u"lblScore(%1)"_s.arg(r))->geometry()));
        QVERIFY(!box.intersects(game.control<QWidget>(u"lblInfo(%1)"_s.arg(r))->geometry()));
        if (r < 4)
            QVERIFY(!box.intersects(game.answer(r + 1)->geometry()));
    }
    QVERIFY(!game.control<QWidget>(u"Command2"_s)
                 ->geometry()
                 .intersects(game.control<QWidget>(u"Command1"_s)->geometry()));

    // Back at its size, everything is exactly where it was laid out.
    game.form->resize(kPrescribed);
    QCOMPARE(game.answer(4)->geometry(), fakes::twipsRect(4140, 840 + 780 * 4, 1335, 285));
    QCOMPARE(QFontInfo(game.control<QWidget>(u"lblLetter(0)"_s)->font()).pixelSize(), 16);
    QCOMPARE(game.control<QWidget>(u"SB"_s)->geometry(),
             fakes::twipsRect(0, 5895 - 300, 6360, 300));
}

void TestFrame::neverSmallerThanLaidOut() {
    fakes::ExampleBoard game;
    game.form->resize(200, 150);
    QCOMPARE(game.form->size(), kPrescribed);
    game.form->resize(300, 1000);
    QCOMPARE(game.form->size(), QSize(kPrescribed.width(), 1000));
}

void TestFrame::reopensAtTheSizeLeft() {
    QTemporaryDir folder;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize left = QSize(700, 640).boundedTo(screen).expandedTo(kPrescribed);
    const fakes::FixedClock clock;
    {
        platform::FileStorage storage(folder.path(), folder.filePath(u"data"_s), clock);
        StoredGame game(storage);
        game.form->resize(left);
        QVERIFY(game.form->close());
    }
    const QSettings file(folder.filePath(u"Quandril.conf"_s), QSettings::IniFormat);
    QCOMPARE(file.value(u"Window/Width"_s).toInt(), left.width());
    QCOMPARE(file.value(u"Window/Height"_s).toInt(), left.height());
    QCOMPARE(file.value(u"HiScores/Name10"_s).toString(), u"Guest"_s);

    platform::FileStorage storage(folder.path(), folder.filePath(u"data"_s), clock);
    StoredGame game(storage);
    QCOMPARE(game.form->size(), left);
    // Centred at that size, as at the laid-out one.
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(game.form->pos(), QPoint(area.left() + (area.width() - left.width()) / 2,
                                      area.top() + (area.height() - left.height()) / 2));
    QVERIFY(near(game.answer(0)->geometry(),
                 expectedPlace(fakes::twipsRect(4140, 840, 1335, 285), left)));

    // Closed at the same size, nothing is written.
    const QString path = folder.filePath(u"Quandril.conf"_s);
    const platform::files::Found written = platform::files::judge(path);
    QVERIFY(game.form->close());
    QVERIFY(storage.flush(5000));
    QVERIFY(platform::files::judge(path).sameFile(written));
}

// A size left on a larger screen opens bounded to this one; closed as it opened, the size stays
// stored for when the game is back on the larger screen.
void TestFrame::sizeLeftOnALargerScreenIsKept() {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    fakes::GameFixture game(fakes::ExampleBoard::words());
    auto& memory = game.fakes.storage;
    memory.stored.insert(u"Name01"_s, u"Ann"_s);
    memory.stored.insert(u"Window/Width"_s, QString::number(screen.width() + 500));
    memory.stored.insert(u"Window/Height"_s, QString::number(screen.height() + 400));
    QVERIFY(!game.form->load());
    QCOMPARE(game.form->size(), screen);
    QVERIFY(game.form->close());
    QCOMPARE(memory.stored.value(u"Window/Width"_s), QString::number(screen.width() + 500));
    QCOMPARE(memory.writes, QStringList());
}

void TestFrame::sizeIsReadAtStartUp() {
    // A look at the settings at start-up, writing nothing, whatever they hold; sizes that are none
    // are ignored.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Case {
        QString width;
        QString height;
        QSize expected;
    };
    for (const Case& c :
         {Case{u"640"_s, u"600"_s, QSize(640, 600).boundedTo(screen)},
          Case{u"100"_s, u"100"_s, kPrescribed},
          Case{u"99999"_s, u"99999"_s, screen.expandedTo(kPrescribed)},
          Case{u"wide"_s, u"600"_s, kPrescribed}, Case{u"-640"_s, u"600"_s, kPrescribed},
          Case{QString(), QString(), kPrescribed}}) {
        fakes::GameFixture game(fakes::ExampleBoard::words());
        auto& memory = game.fakes.storage;
        memory.stored.insert(u"Name01"_s, u"Ann"_s);
        memory.stored.insert(u"Window/Width"_s, c.width);
        memory.stored.insert(u"Window/Height"_s, c.height);
        game.fakes.random.scriptDeal({0, 0, 0, 0, 0}, 1,
                                     {u"---"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s});
        QVERIFY(!game.form->load());
        QCOMPARE(game.form->size(), c.expected);
        QCOMPARE(memory.writes, QStringList());
    }
}

// Over an enlarged board the hall of fame opens at the board's zoom, its layout scaled as the
// board's is, and the name prompt in a font as much larger.
void TestFrame::dialogsFollowTheBoardsZoom() {
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    fakes::ExampleBoard game;
    const QSize hallOfFame = fakes::twipsRect(0, 0, 4680, 4410).size();
    const double zoom = std::min({1.5, double(room.width()) / kPrescribed.width(),
                                  double(room.height()) / kPrescribed.height()});
    if (zoom < 1.2)
        QSKIP("the screen leaves no room to enlarge the board");
    game.form->resize((QSizeF(kPrescribed) * zoom).toSize());
    const double factor = widgets::zoomOf(game.form.get());
    QVERIFY(factor > 1.19);

    halloffame::Form2 window(halloffame::defaultTable(), game.form.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), (QSizeF(hallOfFame) * factor).toSize());
    const auto* name = window.findChild<QLabel*>(u"lblName(9)"_s);
    const QPoint expected =
        (QPointF(fakes::twipsRect(773, 180 + 300 * 9, 2715, 255).topLeft()) * factor).toPoint();
    QVERIFY((name->mapTo(&window, QPoint()) - expected).manhattanLength() <= 2);
    QVERIFY(std::abs(QFontInfo(name->font()).pixelSize() - 12 * factor) <= 1);
    fakes::verifyTextFits(&window, factor);

    double promptPoints = 0;
    fakes::WhenModalOpens look([&promptPoints](QWidget* prompt) {
        promptPoints = prompt->findChild<QLabel*>()->font().pointSizeF();
    });
    platform::QtInputBox().ask(game.form.get(), u"Congratulations, you made the hall of fame"_s,
                               u"Quandril"_s, u"Ann"_s);
    QVERIFY(look.seen());
    QVERIFY(std::abs(promptPoints - QApplication::font().pointSizeF() * factor) < 0.1);
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
