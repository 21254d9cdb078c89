// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up failures: standard error always, a dialog when there is a screen to show it on.
#include "startupfailure.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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

namespace {

// A message Qt sent while the watch was on, with copies of what its context points to.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
bool watching = false;

QString noDisplayMessage() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) {
        return QStringLiteral("no graphical display was found: the platform \"%1\" named by "
                              "QT_QPA_PLATFORM could not be started.")
            .arg(platform);
    }
    QStringList named;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const QString value = qEnvironmentVariable(variable); !value.isEmpty())
            named << QLatin1StringView(variable) + u'=' + value;
    }
    if (named.isEmpty())
        return QStringLiteral("no graphical display was found: neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set.");
    return QStringLiteral("no graphical display was found: cannot reach %1.")
        .arg(named.join(QStringLiteral(" or ")));
}

void replayHeld() {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard guard(heldMutex);
        messages.swap(held);
    }
    // What was not given stays not given: a release build names no file or function.
    const auto given = [](const QByteArray& text) {
        return text.isNull() ? nullptr : text.constData();
    };
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(given(message.file), message.line, given(message.function),
                                         given(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

void holdOrStop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        const std::lock_guard guard(heldMutex);
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // The one fatal error a QApplication meets before it runs: no platform plugin could start,
    // for want of a display. A core dump says nothing more to a player than one line does.
    if (text.contains(QLatin1StringView("platform plugin"))) {
        std::fprintf(stderr, "quandril: %s\n", qUtf8Printable(noDisplayMessage()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    qInstallMessageHandler(nullptr);
    replayHeld();
    qt_message_output(type, context, text);
}

} // namespace

void watchForMissingDisplay() {
    watching = true;
    qInstallMessageHandler(holdOrStop);
}

void endDisplayWatch() {
    if (!watching)
        return;
    watching = false;
    qInstallMessageHandler(nullptr);
    replayHeld();
}

} // namespace platform
