// Start-up failures: standard error always, a dialog when there is a screen to show it on.
#include "startupfailure.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace platform {

void reportStartupFailure(const QString& message) {
    std::fprintf(stderr, "quandril: %s\n", qUtf8Printable(message));
    // Nobody can answer a dialog on a headless platform; it would wait for ever.
    const QString platformName = QGuiApplication::platformName();
    if (platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quandril"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace platform
