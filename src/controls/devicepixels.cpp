#include "controls/devicepixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

DevicePixels::DevicePixels(QPainter &painter)
    : m_toDevice(painter.deviceTransform())
    , m_penWidth(std::max(1, static_cast<int>(std::lrint(std::abs(m_toDevice.m11())))))
{
    painter.setWorldTransform(m_toDevice.inverted(), true);
}

QRect DevicePixels::inside(const QRectF &logical) const
{
    // A hair of slack, so that an edge that falls on a pixel boundary after
    // floating-point scaling still counts as on it.
    constexpr qreal Slack = 1e-6;
    const QRectF device = m_toDevice.mapRect(logical);
    const int left = static_cast<int>(std::ceil(device.left() - Slack));
    const int top = static_cast<int>(std::ceil(device.top() - Slack));
    const int right = static_cast<int>(std::floor(device.right() + Slack));
    const int bottom = static_cast<int>(std::floor(device.bottom() + Slack));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
