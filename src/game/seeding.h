// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up seed, taken from the clock.
#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <array>

namespace game {

// T to the power S: T the seconds since midnight in single precision, S the second of the minute.
double seedNumber(const QTime& time);

// The generator's starting state: the seed number, with T and the date mixed in too, because at
// second 00 the seed number is always 1 and every such start would deal the same board.
std::array<quint32, 5> seedMaterial(const QDateTime& now);

} // namespace game
