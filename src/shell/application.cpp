#include "shell/application.h"

#include "controls/accessibility.h"
#include "controls/design.h"
#include "shell/formwindow.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

bool hasGraphicalSession()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void configureApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Zorblat"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorblat.Zorblat"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    const QColor face(192, 192, 192);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, Qt::black);
    QApplication::setPalette(palette);
    QApplication::setFont(designFont());
    QApplication::setWindowIcon(programIcon());
    static const bool accessibilityInstalled = (installControlAccessibility(FormWindow::staticMetaObject), true);
    Q_UNUSED(accessibilityInstalled);
    Q_UNUSED(app);
}
