// A Qt program that changes nothing about its look and shows one message box:
// what a message box looks like on this desktop. The end-to-end tests hold
// Zorblat's boxes against it. Once the box is up it prints where its icon
// stands in it: "icon X Y WIDTH HEIGHT", in pixels at 100 %.
//
//     refbox critical|warning|information|question TITLE TEXT [yesno]
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4)
        return 2;
    const QString kind = args.at(1);
    QMessageBox box;
    box.setIcon(kind == QLatin1String("critical")       ? QMessageBox::Critical
                    : kind == QLatin1String("warning")  ? QMessageBox::Warning
                    : kind == QLatin1String("question") ? QMessageBox::Question
                                                        : QMessageBox::Information);
    box.setWindowTitle(args.at(2));
    box.setTextFormat(Qt::PlainText);
    box.setText(args.at(3));
    if (args.size() > 4 && args.at(4) == QLatin1String("yesno")) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    QTimer::singleShot(0, &box, [&box] {
        if (const auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"))) {
            const QRect where(icon->mapTo(&box, QPoint(0, 0)), icon->size());
            std::printf("icon %d %d %d %d\n", where.x(), where.y(), where.width(), where.height());
            std::fflush(stdout);
        }
    });
    box.exec();
    return 0;
}
