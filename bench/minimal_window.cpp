// The least a Qt Widgets program does to show a window: the yardstick for the game's start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QApplication::processEvents();
    return 0;
}
