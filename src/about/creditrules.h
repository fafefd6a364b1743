#pragma once

#include <QColor>
#include <QRgb>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

// Where a credit line stands and how it looks there. Heights are the y of a
// line's top in the credits buffer's pixels, whatever the buffer's height.

// The credits rise one pixel a tick, and a tick comes this often.
inline constexpr std::chrono::milliseconds CreditsTick{5};
// Line i stands this many pixels below line i - 1.
inline constexpr int CreditLinePitch = 18;
// A line at or above this y, next to the top edge, is black.
inline constexpr int CreditBlackUpTo = 15;
// A line at or below this y is white.
inline constexpr int CreditWhiteFrom = 245;
// Once the last line stands above this y the credits are over.
inline constexpr int CreditsOverAbove = -25;

// Colour of a credit line at `y`: black next to the top edge, then red and
// green rising with y over a blue that is full from y = 25 on, white from
// y = 235 on (after limiting) and in any case from CreditWhiteFrom.
QColor creditLineColour(int y);

// True when the last line, standing at `y`, has risen above CreditsOverAbove:
// the credits window closes then.
constexpr bool creditsFinished(int lastLineY) { return lastLineY < CreditsOverAbove; }

// creditLineColour for every y, worked out once: a lookup for every y between
// the black top and the white bottom.
class CreditColours
{
public:
    CreditColours();

    QRgb operator()(int y) const
    {
        return m_colours[static_cast<std::size_t>(std::clamp(y, CreditBlackUpTo, CreditWhiteFrom) - CreditBlackUpTo)];
    }

private:
    std::array<QRgb, CreditWhiteFrom - CreditBlackUpTo + 1> m_colours{};
};
