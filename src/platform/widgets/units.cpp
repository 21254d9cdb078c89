// Fonts for the fixed layouts.
#include "units.h"

#include <cmath>

namespace platform {

QFont fontAt(const QString& family, double points, bool bold) {
    QFont font(family);
    // 9 points make 12 pixels; 10 make 13.33, rounded to 13.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"),
                              QStringLiteral("Liberation Sans Narrow"));
}

} // namespace platform
