// SPDX-License-Identifier: GPL-3.0-or-later
// The window layouts are drawn in twips; Qt works in device-independent pixels.
#pragma once

#include <QRect>

namespace widgets {

// 1440 twips an inch at 96 pixels an inch: 15 twips a pixel. Qt scales pixels on high-DPI screens.
constexpr int twipsToPixels(int twips) {
    return (twips + 7) / 15;
}

constexpr QRect twips(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace widgets
