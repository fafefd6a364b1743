// The yardstick for Zorblat's start-up: the least a Qt 6 Widgets program does
// to put one empty window on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(337, 86);
    window.show();
    return app.exec();
}
