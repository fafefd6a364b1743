#include "about/creditrules.h"

#include <cmath>

namespace {

// Red and green reach 255 at this y, blue at the other.
constexpr double RedFullAt = 235.0;
constexpr double BlueFullAt = 25.0;

// Round to nearest, halves to even (default floating-point rounding mode).
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

QColor creditLineColour(int y)
{
    if (y >= CreditWhiteFrom)
        return QColor(255, 255, 255);
    if (y <= CreditBlackUpTo)
        return QColor(0, 0, 0);
    const int red = std::min(roundEven(y * (255.0 / RedFullAt)), 255);
    const int blue = std::min(roundEven(y * (255.0 / BlueFullAt)), 255);
    return QColor(red, red, blue);
}

CreditColours::CreditColours()
{
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = creditLineColour(CreditBlackUpTo + static_cast<int>(i)).rgb();
}
