#include "pictures/pictures.h"

#include "pictures/messageicons.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <cstring>

namespace {

// The committed drawings, in the order of `Picture`: the file name they are
// stored under, their design size, and what the two that are no message icon
// show (the icons take their names from the icon table).
struct Drawing
{
    Picture picture;
    const char *file;
    int width;
    int height;
    const char *description;
};

constexpr std::array<Drawing, 6> Drawings = {{
    {Picture::Icon, "icon", 32, 32, "Zorblat icon"},
    {Picture::Critical, "critical", 39, 38, nullptr},
    {Picture::Exclamation, "exclamation", 40, 39, nullptr},
    {Picture::Information, "information", 42, 38, nullptr},
    {Picture::Question, "question", 42, 37, nullptr},
    {Picture::Coins, "coins", 115, 43, "Heap of gold coins"},
}};
static_assert(
    Drawings.size() == std::size_t(Picture::Coins) + 1 &&
        [] {
            for (std::size_t i = 0; i < Drawings.size(); ++i) {
                if (Drawings[i].picture != Picture(i))
                    return false;
            }
            return true;
        }(),
    "one drawing for every picture, in the order of Picture");

const Drawing &drawing(Picture picture) { return Drawings[std::size_t(picture)]; }

QString baseName(Picture picture) { return QLatin1String(drawing(picture).file); }

QString resourcePath(Picture picture, bool doubleSize)
{
    return QStringLiteral(":/pictures/%1%2.raw").arg(baseName(picture), doubleSize ? QStringLiteral("@2x") : QString());
}

// A picture as the build stored it (assets/rawpicture.cpp): its size, then its
// pixels, ready to use, read in place from the program's resources.
QImage readRawPicture(const QString &path)
{
    const QResource resource(path);
    constexpr qint64 HeaderSize = 12;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < HeaderSize)
        return {};
    const auto *bytes = resource.data();
    quint32 size[2] = {0, 0};
    std::memcpy(size, bytes + 4, sizeof size);
    const qint64 row = qint64(size[0]) * 4;
    if (std::memcmp(bytes, "ZRAW", 4) != 0 || size[0] == 0 || size[1] == 0 || size[0] > 4096 || size[1] > 4096
        || resource.size() != HeaderSize + row * size[1])
        return {};
    QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes + HeaderSize + y * row, std::size_t(row));
    return image;
}

QString vectorPath(Picture picture) { return QStringLiteral(":/pictures/%1.svg").arg(baseName(picture)); }

// The committed sizes of a message box's icon (assets/boxicons): 32 pixels
// square, Qt's message box icon at 100 %, and twice that.
constexpr int BoxIconSide = 32;

// A message icon's picture as a message box's icon, drawn at each size once.
class BoxIconEngine final : public QIconEngine
{
public:
    explicit BoxIconEngine(QString name)
        : m_name(std::move(name))
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return square(qMin(size.width(), size.height()));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = square(qRound(qMin(rect.width(), rect.height()) * ratio));
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(BoxIconSide, BoxIconSide), QSize(2 * BoxIconSide, 2 * BoxIconSide)};
    }

    QIconEngine *clone() const override { return new BoxIconEngine(*this); }
    QString key() const override { return QStringLiteral("ZorblatBoxIcon"); }

private:
    // The picture in a square of `side` device pixels.
    QPixmap square(int side)
    {
        if (side <= 0)
            return {};
        const auto kept = m_drawn.constFind(side);
        if (kept != m_drawn.constEnd())
            return *kept;
        QImage image;
        if (side == BoxIconSide || side == 2 * BoxIconSide)
            image = readRawPicture(QStringLiteral(":/boxicons/%1%2.raw")
                                       .arg(m_name, side == BoxIconSide ? QString() : QStringLiteral("@2x")));
        if (image.isNull()) {
            image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QSvgRenderer renderer(QStringLiteral(":/boxicons/%1.svg").arg(m_name));
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, side, side));
        }
        const QPixmap drawn = QPixmap::fromImage(image);
        m_drawn.insert(side, drawn);
        return drawn;
    }

    QString m_name;
    QHash<int, QPixmap> m_drawn;
};

} // namespace

QSize pictureSize(Picture picture) { return {drawing(picture).width, drawing(picture).height}; }

QImage renderPicture(Picture picture, qreal devicePixelRatio)
{
    const QSizeF size = QSizeF(pictureSize(picture)) * devicePixelRatio;
    QImage image(static_cast<int>(std::ceil(size.width() - 1e-6)), static_cast<int>(std::ceil(size.height() - 1e-6)),
                 QImage::Format_RGB32);
    image.fill(WindowFace);
    QSvgRenderer renderer(vectorPath(picture));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QPixmap picturePixmap(Picture picture, qreal devicePixelRatio)
{
    if (devicePixelRatio == 1.0)
        return QPixmap::fromImage(readRawPicture(resourcePath(picture, false)));
    if (devicePixelRatio == 2.0) {
        QPixmap pixmap = QPixmap::fromImage(readRawPicture(resourcePath(picture, true)));
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
    }
    return QPixmap::fromImage(renderPicture(picture, devicePixelRatio));
}

QIcon programIcon()
{
    QIcon icon;
    icon.addPixmap(picturePixmap(Picture::Icon, 1.0));
    QPixmap large = picturePixmap(Picture::Icon, 2.0);
    large.setDevicePixelRatio(1.0); // the 64 x 64 size of the icon, not a 32 x 32 one for HiDPI
    icon.addPixmap(large);
    return icon;
}

QIcon messageBoxIcon(Picture picture)
{
    const MessageIcon *icon = messageIconForPicture(picture);
    if (!icon)
        return {};
    return QIcon(new BoxIconEngine(QLatin1String(icon->themeName)));
}

QCursor programIconCursor(qreal devicePixelRatio)
{
    const QPixmap pixmap = picturePixmap(Picture::Icon, devicePixelRatio);
    return QCursor(pixmap, 16, 16);
}

QString pictureDescription(Picture picture)
{
    if (const MessageIcon *icon = messageIconForPicture(picture))
        return QStringLiteral("%1 icon").arg(QLatin1String(icon->name));
    return QLatin1String(drawing(picture).description);
}
