#pragma once

#include <QPoint>
#include <QRect>

// The window designs are measured in twips: 1440 to the inch, 15 to a pixel at
// 96 dpi. Qt's logical pixels are 96-dpi pixels scaled for HiDPI, so one
// conversion serves every screen.
inline constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round to the nearest pixel (the designs sit on a 15-twip grid anyway).
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// Left, top, width and height in twips to a rectangle in pixels. The right and
// bottom edges are rounded on their own, so that touching controls stay touching.
constexpr QRect twips(int left, int top, int width, int height)
{
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

constexpr QPoint twipsPoint(int x, int y) { return QPoint(twipsToPixels(x), twipsToPixels(y)); }
