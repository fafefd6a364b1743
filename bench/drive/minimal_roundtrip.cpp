// The yardstick for Zorblat's round trip through a message box: the least a
// Qt 6 Widgets program does for it. A window of the main window's size with
// one button where Zorblat has "Return To Menu"; the button hides the window,
// shows an untouched QMessageBox and shows the window again once it is
// answered. Started with "box", it shows only that box, once, and then ends.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "box") == 0) {
        QMessageBox::critical(nullptr, QStringLiteral("Minimal box"), QStringLiteral("Minimal"));
        return 0;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(481, 129);
    auto *button = new QPushButton(QStringLiteral("Return &To Menu"), &window);
    button->setGeometry(0, 96, 57, 33);
    QObject::connect(button, &QPushButton::clicked, [&window] {
        window.hide();
        QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
        box.exec();
        window.show();
    });
    window.show();
    return app.exec();
}
