// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up the application the way every start of the game does.
#include "application.h"

#include "buildconfig.h"
#include "platform/widgets/startupfailure.h"
#include "widgets/palette.h"
#include "widgets/resourceicon.h"

#include <QApplication>
#include <QIcon>

namespace platform {

void prepareApplication() {
    endDisplayWatch();
    QGuiApplication::setDesktopFileName(QLatin1StringView(buildconfig::kApplicationId));
    QList<int> sizes(std::begin(buildconfig::kIconSizes), std::end(buildconfig::kIconSizes));
    QApplication::setWindowIcon(
        QIcon(new widgets::ResourceIconEngine(QStringLiteral(":/icons/%1.png"), std::move(sizes))));
    widgets::useFixedPalette();
}

} // namespace platform
