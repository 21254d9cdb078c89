// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a rectangle of the X screen as a PNG, for the desktop tests to compare what the real game
// drew.
//   grab_screen X Y WIDTH HEIGHT OUT.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Always the X server in DISPLAY: on any other platform, the offscreen one the tests' own
    // environment names for instance, the grab is an empty screen of Qt's own.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 6)
        return 2;
    const QPixmap grab = QGuiApplication::primaryScreen()->grabWindow(
        0, args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
    if (grab.isNull()) {
        std::fputs("grab_screen: the X screen gave no picture\n", stderr);
        return 1;
    }
    return grab.save(args[5], "PNG") ? 0 : 1;
}
