// SPDX-License-Identifier: GPL-3.0-or-later
// A deal's score as a share of the best the deal allowed: the one figure every text and chart of
// the game shows for it.
#pragma once

#include <QString>

namespace record {

// score as a share of best, in whole percent from 0 to 100: 100 only for a deal that reached the
// best, and 0 only for one that scored nothing, whatever the rounding.
int sharePercent(int score, int best);

} // namespace record
