// A Qt program that changes nothing about its look and shows one message box:
// what a message box looks like on this desktop. The end-to-end tests hold
// Zorblat's boxes against it. Once the box is up it prints where its icon
// stands in it: "icon X Y WIDTH HEIGHT", in pixels at 100 %, and the name of
// the icon theme's icon it shows: "icon-name NAME", "icon-name -" where no
// theme has it and the style draws its own, or "icon-name none" for no icon.
//
//     refbox critical|warning|information|question TITLE TEXT [yesno]
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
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
            const QStyle::StandardPixmap shown = box.icon() == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
                : box.icon() == QMessageBox::Warning                                 ? QStyle::SP_MessageBoxWarning
                : box.icon() == QMessageBox::Question                                ? QStyle::SP_MessageBoxQuestion
                                                                                     : QStyle::SP_MessageBoxInformation;
            const QIcon standard = box.style()->standardIcon(shown, nullptr, &box);
            const QString name = standard.isNull() ? QStringLiteral("none")
                : standard.name().isEmpty()        ? QStringLiteral("-")
                                                   : standard.name();
            std::printf("icon-name %s\n", qPrintable(name));
            std::fflush(stdout);
        }
    });
    box.exec();
    return 0;
}
