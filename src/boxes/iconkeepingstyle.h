#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The desktop's style, keeping each standard icon it makes. Qt's styles make
// a button's icon anew each time one is asked for when the icon theme has
// none of that name (OK, Yes, No on a desktop without such icons): every
// message box would decode the built-in pictures again and leave their
// pixmaps in the pixmap cache under keys that no later box asks for. Kept
// per icon, layout direction and icon theme, so a change of theme or
// direction makes them anew. Where no icon theme has the message boxes' dialog
// icons, it gives the program's pictures of them instead of its own bitmaps,
// in the square those bitmaps take, so that a box is laid out as Qt's.
class IconKeepingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    mutable QHash<QString, QIcon> m_icons;
    // Per icon theme and direction where the program's pictures stand in:
    // the side of the square they take.
    mutable QHash<QString, int> m_pictureSides;
};
