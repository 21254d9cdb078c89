// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing installed families for the layouts' fonts.
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace widgets {

// Turns a layout's family name and point size into a QFont. fontAt gets the family from
// installedFamily, which remembers each answer in a static hash and has listedFamily choose
// between a name and its substitutes.
QString listedFamily(const QString& wanted, const QStringList& substitutes,
                     const QStringList& listed) {
    if (listed.contains(wanted, Qt::CaseInsensitive))
        return wanted;
    for (const QString& substitute : substitutes) {
        if (listed.contains(substitute, Qt::CaseInsensitive))
            return substitute;
    }
    return wanted;
}

QString installedFamily(const QString& family) {
    // Fonts are made on the GUI thread only; the families installed do not change while the
    // game runs.
    static QHash<QString, QString> chosen;
    // The key keeps its case, so two spellings of one family are worked out and stored separately.
    const auto known = chosen.constFind(family);
    if (known != chosen.cend())
        return *known;
    QStringList substitutes;
    if (family.compare(QLatin1StringView("Times New Roman"), Qt::CaseInsensitive) == 0)
        substitutes << QStringLiteral("Liberation Serif");
    else if (family.compare(QLatin1StringView("Arial Narrow"), Qt::CaseInsensitive) == 0)
        substitutes << QStringLiteral("Liberation Sans Narrow");
    // The font database is queried only for a family that has a substitute; others pass through
    // unchanged.
    QString installed = substitutes.isEmpty()
                            ? family
                            : listedFamily(family, substitutes, QFontDatabase::families());
    chosen.insert(family, installed);
    return installed;
}

QFont fontAt(const QString& family, double points, bool bold) {
    QFont font(installedFamily(family));
    // 12 points become 12 * 96 / 72 = 16 pixels; 10 points become 13.33, rounded to 13.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

} // namespace widgets
