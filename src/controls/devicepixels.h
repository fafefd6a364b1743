#pragma once

#include <QRect>
#include <QTransform>

class QPainter;

// Drawing in whole device pixels. At a fractional scale (125 %, 150 %) a
// widget's edges fall inside device pixels, so a one-pixel line drawn along
// its edge lands half outside it and is cut off. Made at the start of a paint
// event, this switches the painter to device pixels and says which of them lie
// wholly inside a rectangle, and how wide a one-pixel pen is at this scale.
class DevicePixels
{
public:
    explicit DevicePixels(QPainter &painter);

    // The device pixels that lie wholly inside `logical` (the painter's
    // coordinates before the switch).
    QRect inside(const QRectF &logical) const;
    // The scale rounded to whole device pixels (halves to even), at least one.
    int penWidth() const { return m_penWidth; }

private:
    QTransform m_toDevice;
    int m_penWidth;
};
