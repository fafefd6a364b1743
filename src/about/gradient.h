#pragma once

#include <QImage>

#include <vector>

// One band of the credits background: its box starts at `top` (in twips) and
// is filled with the colour (0, 0, blue).
struct GradientBand
{
    int top;
    int blue;
};

// The bands of the blue-to-black background for a surface `gradientHeight`
// twips tall, in drawing order (top to bottom).
std::vector<GradientBand> gradientBands(int gradientHeight);

// Paints the background into every pixel of `target`; `twipsPerPixel` is the
// number of twips in one device pixel (15 at 96 dpi, 15 / devicePixelRatio on
// a HiDPI surface).
void paintGradient(QImage &target, double twipsPerPixel);
