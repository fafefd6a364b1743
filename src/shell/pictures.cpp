#include "shell/pictures.h"

#include <QGuiApplication>

namespace {

QString baseName(Picture picture)
{
    switch (picture) {
    case Picture::Icon: return QStringLiteral("icon");
    case Picture::Critical: return QStringLiteral("critical");
    case Picture::Exclamation: return QStringLiteral("exclamation");
    case Picture::Information: return QStringLiteral("information");
    case Picture::Question: return QStringLiteral("question");
    case Picture::Coins: return QStringLiteral("coins");
    }
    return {};
}

QString resourcePath(Picture picture, bool doubleSize)
{
    return QStringLiteral(":/pictures/%1%2.png").arg(baseName(picture), doubleSize ? QStringLiteral("@2x") : QString());
}

} // namespace

QPixmap picturePixmap(Picture picture, qreal devicePixelRatio)
{
    const bool doubleSize = devicePixelRatio > 1.0;
    QPixmap pixmap(resourcePath(picture, doubleSize));
    if (doubleSize)
        pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(resourcePath(Picture::Icon, false), QSize(32, 32));
    icon.addFile(resourcePath(Picture::Icon, true), QSize(64, 64));
    return icon;
}

QCursor programIconCursor()
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QPixmap pixmap = picturePixmap(Picture::Icon, ratio);
    return QCursor(pixmap, 16, 16);
}

QString pictureDescription(Picture picture)
{
    switch (picture) {
    case Picture::Icon: return QStringLiteral("Zorblat icon");
    case Picture::Critical: return QStringLiteral("Critical icon");
    case Picture::Exclamation: return QStringLiteral("Exclamation icon");
    case Picture::Information: return QStringLiteral("Information icon");
    case Picture::Question: return QStringLiteral("Question icon");
    case Picture::Coins: return QStringLiteral("Heap of gold coins");
    }
    return {};
}
