// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts for the fixed layouts: asked for by a family the system lists, sized in points.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace widgets {

// The family to ask for in place of wanted: wanted itself when listed holds it, else the first of
// its substitutes that listed holds, else wanted, for Qt to find what comes closest. Family names
// match whatever their case, as the font database matches them.
QString listedFamily(const QString& wanted, const QStringList& substitutes,
                     const QStringList& listed);

// The family to ask for in place of family on this system, worked out once per family. The
// layouts name two fonts Debian lacks, "Times New Roman" and "Arial Narrow": where the system
// does not list them, their metric-compatible Liberation faces take their place. Asking for a
// family the font database lists spares fontconfig its search for a fallback at every font.
QString installedFamily(const QString& family);

// A font of family (see installedFamily) sized in points at 96 pixels an inch, so text keeps its
// size against the fixed layout whatever logical DPI the screen reports.
QFont fontAt(const QString& family, double points, bool bold);

} // namespace widgets
