#include "boxes/iconkeepingstyle.h"

#include "pictures/messageicons.h"

#include <QGuiApplication>

namespace {

// The message icon that a standard pixmap of the style stands for, or null.
const MessageIcon *messageIconFor(QStyle::StandardPixmap pixmap)
{
    for (const MessageIcon &icon : MessageIcons) {
        const QStyle::StandardPixmap shown = icon.boxIcon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
            : icon.boxIcon == QMessageBox::Warning                                 ? QStyle::SP_MessageBoxWarning
            : icon.boxIcon == QMessageBox::Question                                ? QStyle::SP_MessageBoxQuestion
                                                                                   : QStyle::SP_MessageBoxInformation;
        if (shown == pixmap)
            return &icon;
    }
    return nullptr;
}

// What the kept icons depend on besides the icon: the direction and the
// icon themes.
QString themeKey()
{
    return QStringLiteral("%1 %2 %3")
        .arg(int(QGuiApplication::layoutDirection()))
        .arg(QIcon::themeName(), QIcon::fallbackThemeName());
}

} // namespace

QIcon IconKeepingStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // An option may ask for something of its own (a state, a direction).
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QString theme = themeKey();
    const QString key = QString::number(int(icon)) + u' ' + theme;
    const auto kept = m_icons.constFind(key);
    if (kept != m_icons.constEnd())
        return *kept;
    QIcon made = QProxyStyle::standardIcon(icon, option, widget);
    // An icon of a theme carries its name. Where no theme has a dialog icon,
    // the style's own small bitmap stands in; the program's picture takes its
    // place, in the square the bitmap takes (Qt enlarges no bitmap to the
    // size the style asks for), so the box is laid out as Qt's.
    if (made.name().isEmpty()) {
        if (const MessageIcon *message = messageIconFor(icon)) {
            const int asked = QProxyStyle::pixelMetric(PM_MessageBoxIconSize, nullptr, widget);
            m_pictureSides.insert(theme, made.actualSize(QSize(asked, asked)).width());
            made = messageBoxIcon(message->picture);
        }
    }
    m_icons.insert(key, made);
    return made;
}

int IconKeepingStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric != PM_MessageBoxIconSize)
        return QProxyStyle::pixelMetric(metric, option, widget);
    // A box asks for its icon at this size: where the program's pictures
    // stand in, at their square, so that they are drawn for the screen's
    // scale at the size Qt's bitmaps take.
    standardIcon(SP_MessageBoxInformation); // kept after the first box
    const auto side = m_pictureSides.constFind(themeKey());
    return side != m_pictureSides.constEnd() ? *side : QProxyStyle::pixelMetric(metric, option, widget);
}
