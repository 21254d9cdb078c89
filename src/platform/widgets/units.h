// The window layouts are drawn in twips and points; Qt works in device-independent pixels.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace platform {

// 1440 twips an inch at 96 pixels an inch: 15 twips a pixel. Qt scales pixels on high-DPI screens.
constexpr int twipsToPixels(int twips) {
    return (twips + 7) / 15;
}

constexpr QRect twips(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A font sized in points at 96 pixels an inch, so text keeps its size against the fixed layout
// whatever logical DPI the screen reports.
QFont fontAt(const QString& family, double points, bool bold);

// The layouts name two fonts Debian lacks; Liberation's metric-compatible faces take their place.
void installFontSubstitutes();

} // namespace platform
