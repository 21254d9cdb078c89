// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's controls and the start-up and New Game sequences.
#include "form1.h"

#include "game/dealing.h"
#include "game/form1fonts.h"
#include "game/scoring.h"
#include "game/seeding.h"
#include "game/shape.h"
#include "game/spoken.h"
#include "halloffame/store.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "platform/widgets/halloffamewindow.h"
#include "platform/widgets/inputbox.h"
#include "widgets/boardscaler.h"
#include "widgets/controls.h"
#include "widgets/palette.h"
#include "widgets/presentation.h"
#include "widgets/statusbar.h"
#include "widgets/units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

namespace game {

namespace {

const QColor kTileFill(224, 224, 224);
const QColor kTileBorder(128, 128, 128);
const QColor kBlue(0, 0, 192);
const QColor kGrey(128, 128, 128);
const QColor kDarkGrey(64, 64, 64);

constexpr int kClientWidth = widgets::twipsToPixels(6360);
constexpr int kClientHeight = widgets::twipsToPixels(5895);
constexpr int kStatusBarHeight = widgets::twipsToPixels(300);

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(parent);
    // What it offers is told when asked: presented before its caption is, which Qt tells of.
    widgets::Presentation::of(button);
    button->setText(caption);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

Form1::Form1(const platform::Services& services, QWidget* parent)
    : QWidget(parent)
    , services_(services) {
    setObjectName(QStringLiteral("Form1"));
    // Maximising enlarges the board, which scales with the window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // A small sans face for everything the layout gives no font, so the long instruction and
    // the button captions fit the fixed places they were drawn for.
    setFont(fonts::window());
    widgets::Presentation::of(this, widgets::Presentation::Role::Window);
    widgets::useFixedPaletteWhereThemed(this);
    createControls();
    makeScalable();
}

Form1::~Form1() {
    const QObjectList children = this->children();
    for (QObject* child : children) {
        if (!child->isWidgetType())
            delete child;
    }
}

void Form1::createControls() {
    Label1 = widgets::makeLabel(this, QStringLiteral("Label1"), widgets::twips(135, 60, 6135, 435));
    Label1->setText(QStringLiteral(
        "The object of 'Quandril' is to obtain the highest word score from the 5 words below using "
        "quandril rules.  All five sets of letters each make a 7 letter word!"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    widgets::setTextColor(Label1, kBlue);

    // Each face made once, and shared by its controls.
    const QFont tileLetter = fonts::tileLetter();
    const QFont narrow = fonts::narrow();
    const QFont answer = fonts::answer();
    const QFont score = fonts::score();

    // The shapes lie under every control: the window paints them, in paintEvent().
    for (int t = 0; t < kTiles; ++t) {
        const int r = t / kColumns;
        const int c = t % kColumns;
        shp[t] = new Shape(this);
        shp[t]->setObjectName(widgets::controlName("shp", t));
        shp[t]->setGeometry(widgets::twips(180 + 540 * c, 780 + 780 * r, 495, 435));
        shp[t]->setFillColor(kTileFill);
        shp[t]->setBorderColor(kTileBorder);
    }
    for (int t = 0; t < kTiles; ++t) {
        const int r = t / kColumns;
        const int c = t % kColumns;
        lblLetter[t] = widgets::makeLabel(this, widgets::controlName("lblLetter", t),
                                          widgets::twips(240 + 540 * c, 840 + 780 * r, 255, 255));
        lblLetter[t]->setFont(tileLetter);
        lblLetterScore[t] =
            widgets::makeLabel(this, widgets::controlName("lblLetterScore", t),
                               widgets::twips(480 + 540 * c, 960 + 780 * r, 195, 195));
        // The tile's name already says its value.
        widgets::Presentation::of(lblLetterScore[t], widgets::Presentation::Role::Decorative);
        lblLetterScore[t]->setFont(narrow);
    }

    Label2 =
        widgets::makeLabel(this, QStringLiteral("Label2"), widgets::twips(4140, 600, 975, 195));
    Label2->setText(QStringLiteral("Your word"));
    widgets::setTextColor(Label2, kGrey);
    Label3 =
        widgets::makeLabel(this, QStringLiteral("Label3"), widgets::twips(5640, 600, 555, 195));
    Label3->setText(QStringLiteral("Score"));
    widgets::setTextColor(Label3, kGrey);

    for (int r = 0; r < kRows; ++r) {
        lblInfo[r] = widgets::makeLabel(this, widgets::controlName("lblInfo", r),
                                        widgets::twips(1080, 1260 + 780 * r, 2775, 195));
        // Whose letter the bonus counts, a line of its own under it in a screen reader's review;
        // a row without one says so there, where an empty list would say only "list".
        widgets::Presentation& info =
            widgets::Presentation::of(lblInfo[r], widgets::Presentation::Role::Lines);
        info.setName([label = lblInfo[r]] {
            return label->text().isEmpty() ? QStringLiteral("No bonus") : label->text();
        });
        lblInfo[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Narrow, like the tile values, so the longest description fits under the row.
        lblInfo[r]->setFont(narrow);
        widgets::setTextColor(lblInfo[r], kBlue);

        txtAnswer[r] = new QLineEdit(this);
        widgets::Presentation::of(txtAnswer[r]);
        txtAnswer[r]->setObjectName(widgets::controlName("txtAnswer", r));
        txtAnswer[r]->setGeometry(widgets::twips(4140, 840 + 780 * r, 1335, 285));
        txtAnswer[r]->setFont(answer);
        txtAnswer[r]->setMaxLength(std::numeric_limits<int>::max());

        lblScore[r] = widgets::makeLabel(this, widgets::controlName("lblScore", r),
                                         widgets::twips(5640, 840 + 780 * r, 555, 255));
        // How the score came about, and whether the box still holds the word it is for: worked
        // out when read, line by line for a screen reader.
        widgets::Presentation::of(lblScore[r], widgets::Presentation::Role::Lines);
        lblScore[r]->setFont(score);
        widgets::setTextColor(lblScore[r], kDarkGrey);
    }

    lblTotalScore = widgets::makeLabel(this, QStringLiteral("lblTotalScore"),
                                       widgets::twips(1395, 5280, 3615, 195));
    // What a give-up would offer, and how the last check compares with the best possible.
    widgets::Presentation::of(lblTotalScore);
    lblTotalScore->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblTotalScore->setFont(score);

    Command3 = makeButton(this, QStringLiteral("Command3"), QStringLiteral("New Game"),
                          widgets::twips(180, 4740, 1095, 375));
    Command4 = makeButton(this, QStringLiteral("Command4"), QStringLiteral("Hi Scores"),
                          widgets::twips(1380, 4740, 1095, 375));
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("I can't do any more!"),
                          widgets::twips(3120, 4740, 1575, 375));
    Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Check my words"),
                          widgets::twips(4800, 4740, 1395, 375));
    connectButton(Command1, &Form1::Command1_Click);
    connectButton(Command2, &Form1::Command2_Click);
    connectButton(Command3, &Form1::Command3_Click);
    connectButton(Command4, &Form1::Command4_Click);

    // The message, and the finished deal in whatever room it leaves.
    SB = new widgets::StatusBar(this);
    SB->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);

    widgets::Presentation::of(Command2).setToolTip(
        QStringLiteral("Offers the final score of your last check to the hall of fame, then deals "
                       "a new board. "
                       "Words typed since the last check do not count: check them first."));

    QWidget* previous = txtAnswer[0];
    for (QWidget* next :
         std::initializer_list<QWidget*>{txtAnswer[1], txtAnswer[2], txtAnswer[3], txtAnswer[4],
                                         Command1, Command2, Command3, Command4}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void Form1::makeScalable() {
    // Opens at the size it was laid out for; the player may enlarge it, and the board with it.
    scaler_ = new widgets::BoardScaler(this, QSize(kClientWidth, kClientHeight));
    scaler_->keepAlongBottom(SB);
    for (Shape* tile : shp)
        scaler_->track(tile->geometry(), [tile](const QRect& place) { tile->setGeometry(place); });
}

Form1Controls Form1::controls() const {
    return {lblInfo, txtAnswer, lblScore, lblTotalScore, Command1, Command2, SB};
}

void Form1::connectButton(QPushButton* button, void (Form1::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] {
        // A screen reader presses buttons through the accessibility bus, which a modal window
        // does not block as it blocks the mouse and keyboard: a New Game behind the name prompt
        // would replace the score about to be entered.
        if (!modalOpen_)
            (this->*handler)();
    });
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const Shape* tile : shp) {
        if (event->region().intersects(tile->geometry()))
            tile->paint(painter);
    }
}

QString Form1::statusText() const {
    return SB->message();
}

void Form1::setStatusText(const QString& text) {
    SB->setMessage(text);
}

std::optional<wordlist::LoadFailure> Form1::load() {
    services_.random.seed(seedMaterial(services_.clock.now()));
    if (auto failure = LoadDict())
        return failure;
    setStatusText(QStringLiteral("Dictionary loaded. %1 words in memory.").arg(DictWords.size()));
    widgets::centreOnScreen(this);
    SortTheHighScores();
    show();
    txtAnswer[0]->setFocus();
    QApplication::processEvents();
    NewGame();
    return std::nullopt;
}

std::optional<wordlist::LoadFailure> Form1::LoadDict() {
    QCoreApplication::setApplicationName(QStringLiteral("Quandril"));
    setWindowTitle(QCoreApplication::applicationName());
    auto [words, failure] =
        wordlist::loadWordList(services_.files, wordlist::wordListPath(services_.files));
    DictWords = std::move(words);
    return failure;
}

bool Form1::IsWordInDictionary(const QString& sIn) const {
    return DictWords.contains(sIn);
}

void Form1::NewGame() {
    ResetTable();
    SetTileScores();
    const Rows words = SelectWords();
    displaywordsandscores();
    SetScoreMultiplier();
    DisplayMultiplier();
    emit dealt({words, QuandrilWord, ScoreMultiplier, TileScore});
}

void Form1::ResetTable() {
    for (Shape* tile : shp) {
        tile->setFillColor(kTileFill);
        tile->setBorderColor(kTileBorder);
    }
    for (int t = 0; t < kTiles; ++t)
        setTile(t, QString(), QString());
    const widgets::WindowWrites emptied;
    for (int r = 0; r < kRows; ++r) {
        txtAnswer[r]->setText(QString());
        lblInfo[r]->setText(QString());
        lblScore[r]->setText(QStringLiteral("0"));
    }
    lblTotalScore->setText(finalScoreText(0));
}

void Form1::SetTileScores() {
    TileScore = letterValues();
}

Rows Form1::SelectWords() {
    Deal deal = dealRows(DictWords, services_.random);
    QuandrilWord = std::move(deal.letters);
    return std::move(deal.words);
}

void Form1::displaywordsandscores() {
    QString letters;
    for (const QString& row : QuandrilWord)
        letters += row;
    for (int t = 0; t < std::min<int>(int(letters.size()), kTiles); ++t)
        setTile(t, letters.at(t), QString::number(letterValue(TileScore, letters.at(t))));
}

void Form1::setTile(int t, const QString& letter, const QString& value) {
    lblLetter[t]->setText(letter);
    lblLetterScore[t]->setText(value);
    lblLetter[t]->setAccessibleName(tileName(letter, value.toInt()));
}

void Form1::SetScoreMultiplier() {
    ScoreMultiplier = drawBonusCodes(services_.random);
}

void Form1::DisplayMultiplier() {
    for (int r = 0; r < kRows; ++r) {
        lblInfo[r]->setText(bonusDescription(ScoreMultiplier[r]));
        widgets::Presentation::of(lblInfo[r]).setToolTip(bonusExplanation(ScoreMultiplier[r]));
    }
}

bool Form1::IsWordInQuandrilWord(const QString& sIn, int iLine) const {
    return game::IsWordInQuandrilWord(sIn, QuandrilWord[iLine]);
}

void Form1::Command1_Click() {
    setStatusText(QString());
    Rows answers;
    for (int r = 0; r < kRows; ++r)
        answers[r] = txtAnswer[r]->text().toUpper();
    const CheckResult result = checkAnswers(
        answers, QuandrilWord, ScoreMultiplier, TileScore,
        {[this](const QString& sIn, int iLine) { return IsWordInQuandrilWord(sIn, iLine); },
         [this](const QString& sIn) { return IsWordInDictionary(sIn); }});
    // A box shows its answer upper-cased once its row has been checked; the rows after a failure
    // keep what was typed, and the scores stay as they were.
    const int checked = result.failure ? result.failure->row + 1 : kRows;
    {
        const widgets::WindowWrites upperCased;
        for (int r = 0; r < checked; ++r)
            txtAnswer[r]->setText(answers[r]);
    }
    if (result.failure) {
        setStatusText(result.failure->message);
    } else {
        for (int r = 0; r < kRows; ++r) {
            lblScore[r]->setText(QString::number(result.scores[r]));
        }
        lblTotalScore->setText(finalScoreText(result.total));
    }
    // Told before the focus moves, so that a screen reader says what was wrong ahead of the box.
    emit answersChecked(result);
    if (result.failure) {
        // Straight to the row at fault, its text selected, so typing replaces it.
        QLineEdit* box = txtAnswer[result.failure->row];
        box->setFocus();
        const widgets::WindowWrites selected;
        box->selectAll();
    }
}

void Form1::SortTheHighScores() {
    services_.storage.change(&halloffame::ensureDefaultTable);
}

bool Form1::IsThereAHiScore(const QString& lIn) {
    return halloffame::isHighScore(lIn, readHallOfFame()[halloffame::kPlaces - 1].score);
}

void Form1::SaveScore(const QString& sIn) {
    const int score = lastCheckedScore();
    services_.storage.change([score, sIn](platform::Settings& settings) {
        return halloffame::enterScore(settings, score, sIn);
    });
    showHallOfFame(halloffame::Place{sIn, QString::number(score)});
}

void Form1::showHallOfFame(const std::optional<halloffame::Place>& entry) {
    const halloffame::Table table = readHallOfFame();
    const QScopedValueRollback modal(modalOpen_, true);
    services_.hallOfFame.show(table, this, entry);
}

halloffame::Table Form1::readHallOfFame() {
    // Read afresh every time, with whatever other running games entered since.
    return halloffame::readTable(services_.storage.settings());
}

int Form1::lastCheckedScore() const {
    return halloffame::scoreValue(halloffame::offeredScore(lblTotalScore->text()));
}

QString Form1::userName() const {
    const platform::Environment& environment = services_.environment;
    return halloffame::fallbackName(environment.value(QStringLiteral("username")),
                                    environment.value(QStringLiteral("USER")),
                                    environment.accountName());
}

void Form1::Command2_Click() {
    const QScopedValueRollback givingUp(givingUp_, true);
    const QString t = halloffame::offeredScore(lblTotalScore->text());
    if (IsThereAHiScore(t)) {
        const QString user = userName();
        QString typed;
        {
            const QScopedValueRollback modal(modalOpen_, true);
            typed = services_.inputBox.ask(
                this, QStringLiteral("Congratulations, you made the hall of fame"),
                QCoreApplication::applicationName(), user);
        }
        SaveScore(halloffame::entryName(typed, user));
    }
    replaceDeal();
}

void Form1::Command3_Click() {
    replaceDeal();
}

DealEnd Form1::dealEnd(bool closed) const {
    const bool typed = std::any_of(txtAnswer.begin(), txtAnswer.end(),
                                   [](const QLineEdit* box) { return !box->text().isEmpty(); });
    return {lastCheckedScore(), typed, closed};
}

void Form1::closeEvent(QCloseEvent* event) {
    // The deal on the board goes with the window: the record keeps it, as far as it was played.
    // One given up on (a logout closing its name prompt) ends as a give-up does.
    if (!closed_ && !givingUp_)
        emit dealOver(dealEnd(true));
    closed_ = true;
    QWidget::closeEvent(event);
}

void Form1::replaceDeal() {
    emit dealOver(dealEnd(false));
    NewGame();
    // Back where the player types: a stray Space on the button would throw the new board away.
    txtAnswer[0]->setFocus();
}

void Form1::Command4_Click() {
    showHallOfFame(std::nullopt);
}

} // namespace game
