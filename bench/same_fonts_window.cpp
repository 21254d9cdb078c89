// The floor for the game's start-up: a window of the game's size showing every font face and
// pixel size the game's window shows when it starts, painted once, then again with new text, as
// the game paints its empty board and then the dealt one. Whatever the game spends beyond this
// is its own doing rather than the fonts'.
#include "game/form1fonts.h"
#include "idle_report.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QLabel* addLabel(QWidget* window, const QString& text, const QRect& geometry,
                 const QFont* font = nullptr) {
    auto* label = new QLabel(text, window);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (font)
        label->setFont(*font);
    return label;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::installFontSubstitutes();

    const QFont tile = game::fonts::tileLetter();
    const QFont narrow = game::fonts::narrow();
    const QFont answer = game::fonts::answer();
    const QFont score = game::fonts::score();

    QWidget window;
    window.setFixedSize(platform::twipsToPixels(6360), platform::twipsToPixels(5895));
    window.setFont(game::fonts::window());

    QLabel* instruction = addLabel(&window, QStringLiteral("Make a word from each row of letters."),
                                   platform::twips(135, 60, 6135, 435));
    instruction->setWordWrap(true);
    QLabel* letter = addLabel(&window, QString(), platform::twips(240, 840, 255, 255), &tile);
    QLabel* value = addLabel(&window, QString(), platform::twips(480, 960, 195, 195), &narrow);
    QLabel* bonus = addLabel(&window, QString(), platform::twips(1080, 1260, 2775, 195), &narrow);
    QLabel* rowScore =
        addLabel(&window, QStringLiteral("0"), platform::twips(5640, 840, 555, 255), &score);

    auto* box = new QLineEdit(&window);
    box->setGeometry(platform::twips(4140, 840, 1335, 285));
    box->setFont(answer);
    auto* button = new QPushButton(QStringLiteral("New Game"), &window);
    button->setGeometry(platform::twips(180, 4740, 1095, 375));
    addLabel(&window, QStringLiteral("Dictionary loaded."), platform::twips(0, 5595, 6360, 300));

    window.show();
    box->setFocus();
    QApplication::processEvents();

    // The second paint, in the event loop, as the game's dealt board.
    letter->setText(QStringLiteral("Q"));
    value->setText(QStringLiteral("10"));
    bonus->setText(QStringLiteral("Double word score"));
    rowScore->setText(QStringLiteral("12"));
    bench::reportWhenIdle(window);
    return QApplication::exec();
}
