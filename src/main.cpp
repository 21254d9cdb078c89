// Quandril: make one word from each of five rows of seven shuffled letters.
#include "game/form1.h"
#include "platform/startupfailure.h"
#include "platform/systemservices.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quandril.quandril"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    platform::SystemServices system;
    game::Form1 form(system.services());
    if (const auto failure = form.load()) {
        platform::reportStartupFailure(failure->message);
        return failure->exitStatus;
    }
    return QApplication::exec();
}
