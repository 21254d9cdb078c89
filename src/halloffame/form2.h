// The hall-of-fame window: the ten places of the table it is given, the OK button and the footer.
#pragma once

#include "halloffame/ranking.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace halloffame {

class Form2 final : public QDialog {
    Q_OBJECT
public:
    explicit Form2(const Table& table, QWidget* parent = nullptr);

private:
    void Form_Load(const Table& table);
    void Command1_Click();

    std::array<QLabel*, kPlaces> lblPos{};
    std::array<QLabel*, kPlaces> lblName{};
    std::array<QLabel*, kPlaces> lblScore{};
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;
};

} // namespace halloffame
