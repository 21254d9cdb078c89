// The hall-of-fame window: the ten places, read afresh from the store every time it is shown.
#pragma once

#include "halloffame/ranking.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace platform {
class SettingsStore;
}

namespace halloffame {

class Form2 final : public QDialog {
    Q_OBJECT
public:
    explicit Form2(platform::SettingsStore& store, QWidget* parent = nullptr);

private:
    void Form_Load(platform::SettingsStore& store);
    void Command1_Click();

    std::array<QLabel*, kPlaces> lblPos{};
    std::array<QLabel*, kPlaces> lblName{};
    std::array<QLabel*, kPlaces> lblScore{};
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
};

// Shows the hall of fame modally over parent and returns when the player closes it.
void showHallOfFame(platform::SettingsStore& store, QWidget* parent);

} // namespace halloffame
