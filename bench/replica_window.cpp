// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the game's start-up: a window showing exactly the game's first board (its 96
// controls in their faces, sizes and colours, the tiles, the icon) with the least work Qt allows,
// painted first empty and then dealt, in the game's order. Whatever the game spends beyond this
// is its own doing rather than the window's.
//   replica_window [BOARD]
// BOARD is a file of what a deal changes, as startup_probe writes it (see idle_report.h); without
// it the replica shows a board of its own. run.sh checks that its pixels equal the game's.
#include "buildconfig.h"
#include "idle_report.h"
#include "widgets/resourceicon.h"
#include "widgets/units.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <array>

namespace {

using widgets::twips;

constexpr int kRows = 5;
constexpr int kColumns = 7;
// Tiles are numbered row by row, so t % kColumns is the column and t / kColumns the row: tile 17
// is column 3 of row 2, both counted from 0.
constexpr int kTiles = kRows * kColumns;

// The faces the game's fonts come to on a system with Liberation, at their pixel sizes.
QFont face(const char* family, int pixels, bool bold) {
    QFont font(QString::fromLatin1(family));
    // A size in pixels, unlike one in points, does not change with the screen's resolution
    // setting.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The tiles lie under the controls: the window paints them, as the game's does.
class Window final : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (int t = 0; t < kTiles; ++t) {
            // Tile 8 is column 1 of row 1, so its corner lies at 720, 1560 twips. main places the
            // letter and value labels with the same steps of 540 and 780; change them together.
            const QRect tile =
                twips(180 + 540 * (t % kColumns), 780 + 780 * (t / kColumns), 495, 435);
            // When only a label has changed, just the tiles under the damaged region are drawn
            // again.
            if (!event->region().intersects(tile))
                continue;
            // Drawn once, at the first tile that needs painting, and reused for the others, which
            // ask for the same width and height. It keeps the window colour of that moment, which
            // shows outside the rounded corners. The inner painter ends with this block, before
            // the picture is used.
            if (tilePicture_.isNull()) {
                tilePicture_ = QPixmap(tile.size());
                tilePicture_.fill(palette().color(QPalette::Window));
                QPainter drawing(&tilePicture_);
                drawing.setRenderHint(QPainter::Antialiasing);
                drawing.setPen(QPen(QColor(128, 128, 128), 1.0));
                drawing.setBrush(QColor(224, 224, 224));
                // The half-pixel inset centres the one-pixel pen on the outermost pixels: for a
                // width of 33 the outline runs from 0.5 to 32.5 and fills pixels 0 and 32 without
                // blurring.
                drawing.drawRoundedRect(QRectF(0.5, 0.5, tile.width() - 1, tile.height() - 1), 3,
                                        3);
            }
            painter.drawPixmap(tile.topLeft(), tilePicture_);
        }
    }

private:
    QPixmap tilePicture_;
};

// The parent owns the label. A null font or palette leaves the label with what it inherits from
// the parent.
QLabel* label(QWidget* parent, const QRect& geometry, const QString& text = {},
              const QFont* font = nullptr, const QPalette* palette = nullptr) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from examining the string for markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (font)
        label->setFont(*font);
    if (palette)
        label->setPalette(*palette);
    return label;
}

// What a deal changes: 35 letters, their 35 values, five bonus lines and the status message.
struct Board {
    // One character for each tile, in the tile order of paintEvent; values follows the same order.
    QString letters;
    QStringList values;
    QStringList bonuses;
    QString status;
};

Board readBoard(const char* path) {
    if (!path) {
        return {QStringLiteral("ETRAWLSRSTYOEKAITENRCEDESNTIAIRERNB"),
                QStringLiteral("1 1 1 1 4 1 1 1 1 1 4 1 1 5 1 1 1 1 1 1 3 1 2 1 1 1 1 1 1 1 1 1 1 "
                               "1 3")
                    .split(u' '),
                {QStringLiteral("Double letter score on letter 3"), QStringLiteral("No bonus"),
                 QStringLiteral("Triple word score"), QStringLiteral("No bonus"),
                 QStringLiteral("Double word score")},
                QStringLiteral("Dictionary loaded. 56123 words in memory.")};
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("replica_window: cannot read %s", path);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Only the number of lines is checked. It guarantees the five bonuses that main indexes
    // directly; letters or values that fall short merely leave labels empty.
    if (lines.size() < 8)
        qFatal("replica_window: %s is not a board", path);
    return {lines[0], lines[1].split(u' '), lines.mid(2, kRows), lines[7]};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const Board board = readBoard(argc > 1 ? argv[1] : nullptr);
    QList<int> sizes(std::begin(buildconfig::kIconSizes), std::end(buildconfig::kIconSizes));
    // The icon takes ownership of the engine.
    QApplication::setWindowIcon(
        QIcon(new widgets::ResourceIconEngine(QStringLiteral(":/icons/%1.png"), std::move(sizes))));

    const QFont tileLetter = face("Liberation Serif", 16, true);
    const QFont narrow = face("Liberation Sans Narrow", 11, false);
    const QFont answer = face("Liberation Serif", 11, true);
    const QFont score = face("Liberation Serif", 13, true);

    Window window;
    // There is no maximize button, in keeping with the fixed size below.
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Quandril"));
    const QSize size(widgets::twipsToPixels(6360), widgets::twipsToPixels(5895));
    window.setFixedSize(size);
    // Children without a font of their own inherit this one, so it serves the instruction, the two
    // headings and the status texts.
    window.setFont(face("Liberation Sans", 11, false));
    // Each palette is a copy of the window's with only WindowText changed, the colour in which a
    // QLabel draws its text.
    QPalette blue = window.palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    QPalette grey = window.palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    QPalette darkGrey = window.palette();
    darkGrey.setColor(QPalette::WindowText, QColor(64, 64, 64));

    QLabel* instruction = label(
        &window, twips(135, 60, 6135, 435),
        QStringLiteral("The object of 'Quandril' is to obtain the highest word score from the 5 "
                       "words below using quandril rules.  All five sets of letters each make a 7 "
                       "letter word!"),
        nullptr, &blue);
    instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    instruction->setWordWrap(true);

    // The labels start without text so that the first paint shows an empty board; the pointers are
    // kept for dealing later.
    std::array<QLabel*, kTiles> letters{};
    std::array<QLabel*, kTiles> values{};
    for (int t = 0; t < kTiles; ++t) {
        const int x = 540 * (t % kColumns);
        const int y = 780 * (t / kColumns);
        letters[t] = label(&window, twips(240 + x, 840 + y, 255, 255), {}, &tileLetter);
        // The value's box begins at 480, inside the letter's, which ends at 495. Made later, the
        // value lies on top, so the order of these two lines matters.
        values[t] = label(&window, twips(480 + x, 960 + y, 195, 195), {}, &narrow);
    }
    label(&window, twips(4140, 600, 975, 195), QStringLiteral("Your word"), nullptr, &grey);
    label(&window, twips(5640, 600, 555, 195), QStringLiteral("Score"), nullptr, &grey);

    std::array<QLabel*, kRows> bonuses{};
    std::array<QLineEdit*, kRows> answers{};
    std::array<QLabel*, kRows> scores{};
    for (int r = 0; r < kRows; ++r) {
        // A tile of row r ends at 1215 + 780 * r twips, so the bonus line sits 45 twips beneath
        // it.
        bonuses[r] = label(&window, twips(1080, 1260 + 780 * r, 2775, 195), {}, &narrow, &blue);
        bonuses[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        answers[r] = new QLineEdit(&window);
        answers[r]->setGeometry(twips(4140, 840 + 780 * r, 1335, 285));
        answers[r]->setFont(answer);
        scores[r] = label(&window, twips(5640, 840 + 780 * r, 555, 255), {}, &score, &darkGrey);
    }
    QLabel* total = label(&window, twips(1395, 5280, 3615, 195), {}, &score);
    total->setAlignment(Qt::AlignCenter);

    // The window owns the buttons. None is connected to anything, as only their looks and their
    // cost count here.
    const auto button = [&window](const QString& caption, const QRect& geometry) {
        (new QPushButton(caption, &window))->setGeometry(geometry);
    };
    button(QStringLiteral("New Game"), twips(180, 4740, 1095, 375));
    button(QStringLiteral("Hi Scores"), twips(1380, 4740, 1095, 375));
    button(QStringLiteral("I can't do any more!"), twips(3120, 4740, 1575, 375));
    button(QStringLiteral("Check my words"), twips(4800, 4740, 1395, 375));

    auto* statusBar = new QStatusBar(&window);
    statusBar->setSizeGripEnabled(false);
    const int statusHeight = widgets::twipsToPixels(300);
    // A plain QWidget has no place set aside for a status bar, so it is put along the bottom edge
    // by hand.
    statusBar->setGeometry(0, size.height() - statusHeight, size.width(), statusHeight);
    QLabel* message = label(statusBar, {}, board.status);
    message->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The width is measured from the text to be shown, with 4 pixels to spare, and the fixed
    // policy holds it there.
    message->setFixedWidth(message->fontMetrics().horizontalAdvance(board.status) + 4);
    statusBar->addWidget(message);
    QLabel* deal = label(statusBar, {});
    // With its size hint ignored and a stretch of 1, this empty label takes whatever width the
    // message leaves.
    deal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar->addWidget(deal, 1);

    // Centres the window: 400 pixels on a screen 1920 wide that starts at 0 would go to 760.
    // Without a primary screen the placing is left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().left() + (screen->geometry().width() - size.width()) / 2,
                    screen->geometry().top() + (screen->geometry().height() - size.height()) / 2);
    window.show();
    answers[0]->setFocus();
    // Gives the empty board its turn to be painted. Without this call the texts below would be set
    // before any paint, and the window would do less work than the game it stands beside.
    QApplication::processEvents();

    // The dealt board, painted in the event loop.
    for (int t = 0; t < kTiles; ++t) {
        // Setting a text only schedules a repaint, so the changes of both loops can be painted
        // together once exec() runs.
        letters[t]->setText(board.letters.mid(t, 1));
        values[t]->setText(board.values.value(t));
    }
    for (int r = 0; r < kRows; ++r) {
        bonuses[r]->setText(board.bonuses[r]);
        scores[r]->setText(QStringLiteral("0"));
    }
    total->setText(QStringLiteral("Final Score: 0"));
    // Comes after the last change of text: the report counts only paints from here on, so the one
    // it waits for is that of the dealt board. It then ends the process itself, from within
    // exec().
    bench::reportWhenIdle(window);
    return QApplication::exec();
}
