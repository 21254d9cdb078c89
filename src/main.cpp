// Quandril: make one word from each of five rows of seven shuffled letters.
#include "buildconfig.h"
#include "game/form1.h"
#include "platform/widgets/startupfailure.h"
#include "platform/widgets/systemservices.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1StringView(buildconfig::kApplicationId));
    QIcon icon;
    for (const int size : buildconfig::kIconSizes)
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    platform::installFontSubstitutes();

    platform::SystemServices system;
    game::Form1 form(system.services());
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    return QApplication::exec();
}
