// SPDX-License-Identifier: GPL-3.0-or-later
// The hall-of-fame window: the ten places of the table it is given, the OK button and the footer.
#pragma once

#include "halloffame/ranking.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace halloffame {

class Form2 final : public QDialog {
    Q_OBJECT
public:
    // entry is the player's, when they have just entered it: they are told its place.
    explicit Form2(const Table& table, QWidget* parent = nullptr,
                   const std::optional<Place>& entry = std::nullopt);

private:
    void Form_Load(const Table& table, const std::optional<Place>& entry);
    void Command1_Click();

    QWidget* places_ = nullptr; // lblPos, lblName and lblScore, read as a table
    std::array<QLabel*, kPlaces> lblPos{};
    std::array<QLabel*, kPlaces> lblName{};
    std::array<QLabel*, kPlaces> lblScore{};
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* entryPlace_ = nullptr; // the player's place, when they have just entered it
};

} // namespace halloffame
