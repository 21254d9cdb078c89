// SPDX-License-Identifier: GPL-3.0-or-later
// The game window: the board, the answer boxes, the score column and the four buttons. It keeps
// the state its design gives it and tells what happens through its signals; whatever else reacts
// to a deal listens to them (see assembly.h).
#pragma once

#include "game/board.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/dealmodel.h"
#include "game/form1controls.h"
#include "game/lettervalues.h"
#include "halloffame/ranking.h"
#include "platform/widgets/services.h"
#include "wordlist/filetext.h"
#include "wordlist/wordlist.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class BoardScaler;
class StatusBar;
} // namespace widgets

namespace game {

class Shape;

class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const platform::Services& services, QWidget* parent = nullptr);
    // What listens to the window reads its word list, from threads of its own too: it goes
    // before the list does.
    ~Form1() override;
    Q_DISABLE_COPY_MOVE(Form1)

    // The start-up sequence. Returns why the game cannot start, before the window is shown.
    std::optional<wordlist::LoadFailure> load();

    Form1Controls controls() const;

    const wordlist::WordList& dictWords() const { return DictWords; }
    const Rows& quandrilWords() const { return QuandrilWord; }
    const TileScores& tileScores() const { return TileScore; }
    QString statusText() const;

signals:
    // A new deal is on the board, its bonuses described.
    void dealt(const game::DealtBoard& board);
    // A check ended, passed or failed; a failed one changed nothing but the boxes up to its row.
    void answersChecked(const game::CheckResult& result);
    // The deal is over, by New Game or by giving up once the hall of fame is done with, and is
    // about to be replaced; or the window is closing on it.
    void dealOver(const game::DealEnd& end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void makeScalable();
    void connectButton(QPushButton* button, void (Form1::*handler)());
    void setStatusText(const QString& text);
    void replaceDeal();
    int lastCheckedScore() const;
    DealEnd dealEnd(bool closed) const;
    void setTile(int t, const QString& letter, const QString& value);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    std::optional<wordlist::LoadFailure> LoadDict();
    bool IsWordInDictionary(const QString& sIn) const;
    void NewGame();
    void ResetTable();
    void SetTileScores();
    // Fills QuandrilWord, and gives the words its rows were shuffled from to the deal's
    // listeners: the window does not keep them.
    [[nodiscard]] Rows SelectWords();
    void displaywordsandscores();
    void SetScoreMultiplier();
    void DisplayMultiplier();
    bool IsWordInQuandrilWord(const QString& sIn, int iLine) const;
    void SortTheHighScores();
    bool IsThereAHiScore(const QString& lIn);
    void SaveScore(const QString& sIn);
    void showHallOfFame(const std::optional<halloffame::Place>& entry);
    halloffame::Table readHallOfFame();
    QString userName() const;

    platform::Services services_;

    wordlist::WordList DictWords;
    TileScores TileScore{};
    Rows QuandrilWord;
    BonusCodes ScoreMultiplier;
    bool modalOpen_ = false; // the name prompt or the hall of fame is open over the window
    bool givingUp_ = false;  // from the click until the next deal is on the board
    bool closed_ = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<Shape*, kTiles> shp{};
    std::array<QLabel*, kTiles> lblLetter{};
    std::array<QLabel*, kTiles> lblLetterScore{};
    std::array<QLabel*, kRows> lblInfo{};
    std::array<QLineEdit*, kRows> txtAnswer{};
    std::array<QLabel*, kRows> lblScore{};
    QLabel* lblTotalScore = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    widgets::StatusBar* SB = nullptr;
    widgets::BoardScaler* scaler_ = nullptr;
};

} // namespace game
