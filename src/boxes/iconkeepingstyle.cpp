#include "boxes/iconkeepingstyle.h"

#include <QGuiApplication>

QIcon IconKeepingStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // An option may ask for something of its own (a state, a direction).
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QString key = QStringLiteral("%1 %2 %3 %4")
                            .arg(int(icon))
                            .arg(int(QGuiApplication::layoutDirection()))
                            .arg(QIcon::themeName(), QIcon::fallbackThemeName());
    const auto kept = m_icons.constFind(key);
    if (kept != m_icons.constEnd())
        return *kept;
    const QIcon made = QProxyStyle::standardIcon(icon, option, widget);
    m_icons.insert(key, made);
    return made;
}
