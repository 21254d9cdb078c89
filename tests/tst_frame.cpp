// The game window's frame: the same light look under any desktop theme.
#include "gamefixture.h"
#include "halloffame/form2.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qtinputbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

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

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
