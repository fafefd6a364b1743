#include "about/creditink.h"

#include "about/creditrules.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>
#include <limits>

CreditInk::CreditInk(const QStringList &lines, const QFont &font, const QImage &target)
    : m_lines(lines)
    , m_font(font)
    , m_ink(static_cast<std::size_t>(lines.size()))
    , m_height(qRound(target.deviceIndependentSize().height()))
{
}

void CreditInk::print(QImage &target, int index, int y, QRgb colour)
{
    Q_ASSERT(index >= 0 && index < m_lines.size());
    if (index < 0 || index >= m_lines.size())
        return;
    // A line more than a line's height outside the target changes no pixel:
    // the marks above and below its letters stay within that.
    if (y + 2 * CreditLinePitch <= 0) {
        if (index == m_gone)
            m_ink[static_cast<std::size_t>(m_gone++)] = LineInk();
        return;
    }
    if (y - CreditLinePitch >= m_height)
        return;
    LineInk &ink = m_ink[static_cast<std::size_t>(index)];
    if (!ink.rendered)
        render(index, target);
    blend(ink, target, y, colour);
}

CreditInk::Slice CreditInk::visibleSlice(const QString &text, const QImage &target) const
{
    QTextLayout layout(text, m_font, const_cast<QImage *>(&target));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    // Centred like every line; the box shows x = 0 to its width. A margin of
    // a few letters keeps overhanging glyphs and their neighbours' shaping.
    const qreal width = target.deviceIndependentSize().width();
    const qreal left = width / 2 - line.naturalTextWidth() / 2;
    constexpr qreal Margin = 4 * CreditLinePitch;
    const int first = line.xToCursor(-left - Margin, QTextLine::CursorOnCharacter);
    const int last = line.xToCursor(width - left + Margin, QTextLine::CursorOnCharacter);
    return Slice{text.mid(first, std::max(0, last - first + 1)), left + line.cursorToX(first)};
}

void CreditInk::render(int index, const QImage &target)
{
    const qreal ratio = target.devicePixelRatio();
    const QFontMetricsF metrics(m_font, &target);
    // A line far wider than the box is cut to the part that can show first.
    // The credits reader keeps no line longer than MaxCreditLineBytes, so
    // that takes a fraction of a tick, and only for the line coming into view.
    const QString &line = m_lines.at(index);
    const Slice slice = line.size() > LongLineLength
        ? visibleSlice(line, target)
        : Slice{line, target.deviceIndependentSize().width() / 2 - metrics.horizontalAdvance(line) / 2};
    const QString &text = slice.text;
    const qreal textLeft = slice.left;
    // Printed white on nothing, centred in the target, its top at 0; the
    // image covers its ink with a pixel to spare all round.
    const QPointF baseline(textLeft, metrics.ascent());
    const QRectF bounds = metrics.boundingRect(text).translated(baseline).adjusted(-1, -1, 1, 1);
    // Only the columns of the target are ever printed: a line far wider than
    // the box is rendered as far as it shows, not as far as it goes.
    const int left = std::max(-1, static_cast<int>(std::floor(bounds.left() * ratio)));
    const int top = static_cast<int>(std::floor(bounds.top() * ratio));
    const int right = std::min(target.width() + 1, static_cast<int>(std::ceil(bounds.right() * ratio)));
    const int bottom = static_cast<int>(std::ceil(bounds.bottom() * ratio));

    QImage image(std::max(1, right - left), std::max(1, bottom - top), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        painter.drawText(baseline - QPointF(left, top) / ratio, text);
    }

    LineInk &ink = m_ink[static_cast<std::size_t>(index)];
    ink = LineInk();
    for (int row = 0; row < image.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < image.width();) {
            if (qAlpha(pixels[column]) == 0) {
                ++column;
                continue;
            }
            const int start = column;
            const int offset = static_cast<int>(ink.coverage.size());
            for (; column < image.width() && qAlpha(pixels[column]) != 0; ++column)
                ink.coverage.push_back(static_cast<uchar>(qAlpha(pixels[column])));
            ink.runs.push_back({top + row, left + start, column - start, offset});
        }
    }
    ink.rendered = true;
}

void CreditInk::blend(const LineInk &ink, QImage &target, int y, QRgb colour)
{
    const int top = qRound(y * target.devicePixelRatio());
    const int height = target.height();
    const int width = target.width();
    uchar *const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    // Channels spread to 16 bits each (0x00AA00GG00RR00BB), so that one
    // multiplication weighs all four.
    const auto spread = [](quint32 pixel) { return (pixel & 0x00ff00ffULL) | (quint64(pixel & 0xff00ff00U) << 24); };
    const quint64 ink64 = spread(colour);
    for (const LineInk::Run &run : ink.runs) {
        const int row = top + run.row;
        if (row < 0)
            continue;
        if (row >= height)
            break; // the runs go down row by row
        // Lines wider than the target are cut at both sides.
        const int first = std::max(0, -run.column);
        const int last = std::min(run.length, width - run.column);
        if (first >= last)
            continue;
        const uchar *coverage = ink.coverage.data() + run.offset + first;
        auto *pixels = reinterpret_cast<QRgb *>(bits + row * stride) + (run.column + first);
        int k = 0;
#ifdef __SSE2__
        // Four pixels at a time, each channel in a 16-bit lane; the same
        // arithmetic as below, so the result is the same to the bit.
        const __m128i zero = _mm_setzero_si128();
        const __m128i ink16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i half = _mm_set1_epi16(128);
        const auto mix4 = [&](__m128i pixels16, short a0, short a1) {
            const __m128i alpha = _mm_set_epi16(a1, a1, a1, a1, a0, a0, a0, a0);
            __m128i mix = _mm_add_epi16(_mm_mullo_epi16(ink16, alpha),
                                        _mm_mullo_epi16(pixels16, _mm_sub_epi16(full, alpha)));
            mix = _mm_add_epi16(mix, half);
            return _mm_srli_epi16(_mm_add_epi16(mix, _mm_srli_epi16(mix, 8)), 8);
        };
        for (; k + 4 <= last - first; k += 4) {
            auto *at = reinterpret_cast<__m128i *>(pixels + k);
            const __m128i four = _mm_loadu_si128(at);
            const __m128i low = mix4(_mm_unpacklo_epi8(four, zero), short(coverage[k]), short(coverage[k + 1]));
            const __m128i high = mix4(_mm_unpackhi_epi8(four, zero), short(coverage[k + 2]), short(coverage[k + 3]));
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
#endif
        for (; k < last - first; ++k) {
            const quint32 alpha = coverage[k];
            if (alpha == 255) {
                pixels[k] = colour;
                continue;
            }
            // Each channel becomes (colour * alpha + pixel * (255 - alpha)) / 255.
            quint64 mix = ink64 * alpha + spread(pixels[k]) * (255 - alpha) + 0x0080008000800080ULL;
            mix = ((mix + ((mix >> 8) & 0x00ff00ff00ff00ffULL)) >> 8) & 0x00ff00ff00ff00ffULL;
            pixels[k] = quint32(mix & 0x00ff00ffU) | quint32((mix >> 24) & 0xff00ff00U);
        }
    }
}
