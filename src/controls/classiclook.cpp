#include "controls/classiclook.h"

#include "pictures/pictures.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

QStyle *classicStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp); // lives as long as the application
    }
    return style;
}

QPalette classicPalette()
{
    const QColor face = WindowFace;
    QPalette palette = classicStyle()->standardPalette();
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
    return palette;
}

void applyClassicStyle(QWidget *widget)
{
    QStyle *style = classicStyle();
    if (widget->style() != style)
        widget->setStyle(style);
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (child->style() != style)
            child->setStyle(style);
    }
}
