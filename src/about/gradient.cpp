#include "gradient.h"

#include <QRgb>

#include <algorithm>
#include <cmath>

namespace {

// The first band is full blue; over the gradient's height the bands fall to
// black.
constexpr int FullBlue = 255;
// A band starts every BandSpacing twips.
constexpr int BandSpacing = 5;
// A band's box runs from its top - BandAbove to its top + BandBelow inclusive.
constexpr int BandAbove = 1;
constexpr int BandBelow = 5;
// Neighbouring boxes overlap, so no point between the first and last band is
// left unpainted.
static_assert(BandAbove + BandBelow + 1 > BandSpacing);

// Round to nearest, halves to even (default floating-point rounding mode).
int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int clampChannel(int value) { return std::clamp(value, 0, 255); }

} // namespace

std::vector<GradientBand> gradientBands(int gradientHeight)
{
    std::vector<GradientBand> bands;
    if (gradientHeight < 0)
        return bands;
    if (gradientHeight == 0) {
        bands.push_back({0, FullBlue});
        return bands;
    }

    bands.reserve(static_cast<std::size_t>(gradientHeight / BandSpacing + 1));
    // Each band lies BandSpacing twips below the one before, and the blue
    // falls by FullBlue / gradientHeight a twip. The level is carried as a
    // running single-precision sum, so the small rounding drift of the
    // repeated additions is part of the result.
    float blueLevel = FullBlue;
    const float blueStep = -static_cast<float>(FullBlue * BandSpacing) / static_cast<float>(gradientHeight);
    for (int bandTop = 0; bandTop <= gradientHeight; bandTop += BandSpacing) {
        bands.push_back({bandTop, clampChannel(static_cast<int>(std::nearbyint(blueLevel)))});
        blueLevel = blueLevel + blueStep;
    }
    return bands;
}

void paintGradient(QImage &target, double twipsPerPixel)
{
    if (target.isNull() || !(twipsPerPixel > 0.0))
        return;

    const QImage::Format originalFormat = target.format();
    const bool direct = originalFormat == QImage::Format_RGB32 || originalFormat == QImage::Format_ARGB32
        || originalFormat == QImage::Format_ARGB32_Premultiplied;
    if (!direct)
        target.convertTo(QImage::Format_RGB32);

    const int heightTwips = roundEven(target.height() * twipsPerPixel);
    const std::vector<GradientBand> bands = gradientBands(heightTwips);
    const int lastTop = bands.back().top;

    // Each pixel row takes the colour of the last band whose box contains the
    // row's centre (in twips), which is what a non-antialiased fill of the boxes
    // in drawing order would leave there. Bands start every BandSpacing twips
    // and reach BandBelow + 1 > BandSpacing twips down, so the last band
    // covering a point is the one with the greatest top <= point + BandAbove.
    // The last band reaches past the bottom edge, and every box spans the full
    // width, so whole rows are filled at once.
    for (int row = 0; row < target.height(); ++row) {
        const double centre = (row + 0.5) * twipsPerPixel;
        int top = static_cast<int>(std::floor((centre + BandAbove) / BandSpacing)) * BandSpacing;
        top = std::clamp(top, 0, lastTop);
        const QRgb colour = qRgb(0, 0, bands[static_cast<std::size_t>(top / BandSpacing)].blue);
        auto *line = reinterpret_cast<QRgb *>(target.scanLine(row));
        std::fill(line, line + target.width(), colour);
    }

    if (!direct)
        target.convertTo(originalFormat);
}
