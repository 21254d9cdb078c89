// The game window: the board, the answer boxes, the score column and the four buttons.
#pragma once

#include "game/board.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/glosses.h"
#include "game/lettervalues.h"
#include "game/reveal.h"
#include "halloffame/ranking.h"
#include "halloffame/store.h"
#include "platform/widgets/services.h"
#include "platform/widgets/windowsize.h"
#include "wordlist/definitions.h"
#include "wordlist/filetext.h"
#include "wordlist/wordlist.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Announcer;
class BoardScaler;
class StatusBar;
} // namespace platform

namespace game {

class Shape;

class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const platform::Services& services, QWidget* parent = nullptr);

    // The start-up sequence. Returns why the game cannot start, before the window is shown.
    std::optional<wordlist::LoadFailure> load();

    const Rows& quandrilWords() const { return QuandrilWord; }
    const TileScores& tileScores() const { return TileScore; }
    QString statusText() const;

signals:
    // A check ended, passed or failed; a failed one changed nothing but the boxes up to its row.
    void answersChecked(const game::CheckResult& result);
    // A deal is over, by New Game or by giving up once the hall of fame is done with, and is
    // about to be replaced.
    void dealFinished(const game::FinishedDeal& deal);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void makeScalable();
    void connectButton(QPushButton* button, void (Form1::*handler)());
    void connectListeners();
    // Records the finished deal, and shows it with the player's record in the status bar.
    void recordAndShow(const FinishedDeal& deal);
    void setStatusText(const QString& text);
    void replaceDeal();
    int lastCheckedScore() const;
    void setTile(int t, const QString& letter, const QString& value);
    void setRowScore(int r, const QString& score);
    // The score column's notes, worked out when the player or a screen reader asks.
    std::optional<QString> scoredAnswer(int r) const;
    QString scoreNote(int r) const;
    QString totalNote();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    std::optional<wordlist::LoadFailure> LoadDict();
    bool IsWordInDictionary(const QString& sIn) const;
    void NewGame();
    void ResetTable();
    void SetTileScores();
    void SelectWords();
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
    void reportStore(halloffame::StoreOutcome outcome);

    platform::Services services_;

    wordlist::WordList DictWords;
    // Read the first time a word is explained, never at start-up.
    wordlist::DefinitionsOnDemand definitions_;
    Define define_;
    TileScores TileScore{};
    Rows QuandrilWord;
    BonusCodes ScoreMultiplier;
    Rows dealtWords_; // the words QuandrilWord was shuffled from, revealed once the deal is over
    std::optional<Rows> passedAnswers_; // those of this deal's last check that passed
    std::optional<int> bestTotal_;      // the best final score the deal allows, once solved
    halloffame::StoreNotices storeNotices_;
    bool modalOpen_ = false; // the name prompt or the hall of fame is open over the window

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
    platform::StatusBar* SB = nullptr;
    platform::Announcer* announcer_ = nullptr;
    platform::BoardScaler* scaler_ = nullptr;
    std::optional<platform::WindowSize> leftSize_; // as stored when the game started
};

} // namespace game
