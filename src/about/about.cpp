#include "about/about.h"

#include "about/credits.h"
#include "about/gradient.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Copies every pixel of `from` onto `to`, which has the same size and format.
void copyPixels(const QImage &from, QImage &to)
{
    Q_ASSERT(from.size() == to.size() && from.format() == to.format());
    if (from.size() != to.size() || from.format() != to.format() || from.sizeInBytes() != to.sizeInBytes())
        return;
    std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
}

// A surface for the drawing area of `box`, in device pixels.
QImage surfaceFor(const QWidget *box, QColor fill)
{
    const qreal ratio = box->devicePixelRatioF();
    const QSize area = box->contentsRect().size();
    QImage image(qRound(area.width() * ratio), qRound(area.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

} // namespace

About::About(WindowSet &windows)
    : About(windows, creditsFilePath())
{
}

About::About(WindowSet &windows, const QString &creditsPath)
    : FormWindow(windows, WindowName::About, QSize(6720, 4470), QStringLiteral("Zorblat-Better About"))
    , m_creditsPath(creditsPath)
{
    setCursor(Qt::CrossCursor);

    ReDrawTimer.setObjectName(QStringLiteral("ReDrawTimer"));
    ReDrawTimer.setTimerType(Qt::PreciseTimer);
    ReDrawTimer.setInterval(1);
    connect(&ReDrawTimer, &QTimer::timeout, this, &About::RedrawTimer_Timer);

    picOut = new FrameBox(this);
    picOut->setObjectName(QStringLiteral("picOut"));
    picOut->setGeometry(twips(113, 120, 6495, 4215));
    picOut->setFont(arialFont(11.25, true));
    // The cross is the window's own pointer; the box keeps the ordinary one.
    picOut->setCursor(Qt::ArrowCursor);
    picOut->setAccessibleName(QStringLiteral("Credits"));

    setTabChain({picOut});
}

void About::Form_Load()
{
    // The hidden surfaces match picOut's drawing area pixel for pixel.
    picOut->image() = surfaceFor(picOut, Qt::black);
    picBuffer = surfaceFor(picOut, Qt::black);
    picBackBuffer = surfaceFor(picOut, QColor(192, 192, 192));

    Credits = loadCreditLines(m_creditsPath);
    CreditCount = static_cast<int>(Credits.size());
    // A screen reader reads the lines that scroll past.
    picOut->setAccessibleDescription(Credits.join(u'\n'));
    m_lineFont = arialFont(12, true);
    m_ink.assign(Credits.size(), LineInk());
    // Laying out a very long line takes far longer than a tick: do it now.
    m_longLines.clear();
    for (int i = 0; i < CreditCount; ++i) {
        if (Credits.at(i).size() > LongLineLength)
            m_longLines.emplace(i, visibleSlice(Credits.at(i)));
    }
    m_gone = 0;
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = creditLineColour(FirstColourY + static_cast<int>(i)).rgb();

    ScrollBase = qRound(picBuffer.deviceIndependentSize().height());

    paintGradient(picBackBuffer, TwipsPerPixel / picBackBuffer.devicePixelRatio());

    ReDrawTimer.setInterval(5);
    ReDrawTimer.start();
}

void About::RedrawTimer_Timer()
{
    copyPixels(picBackBuffer, picBuffer);

    const int bufferHeight = qRound(picBuffer.deviceIndependentSize().height());
    const int lastColour = static_cast<int>(m_colours.size()) - 1;
    for (int i = 1; i <= CreditCount; ++i) {
        const int y = ScrollBase + i * LinePitch;
        const QRgb colour = m_colours[static_cast<std::size_t>(std::clamp(y - FirstColourY, 0, lastColour))];
        if (y <= FirstColourY && creditsFinished(y, i == CreditCount)) {
            ReDrawTimer.stop();
            windows().close(name());
            return;
        }
        // A line more than a line's height outside the buffer changes no
        // pixel: the marks above and below its letters stay within that.
        if (y - LinePitch >= bufferHeight || y + 2 * LinePitch <= 0)
            continue;
        LineInk &ink = m_ink[static_cast<std::size_t>(i - 1)];
        if (!ink.rendered)
            renderLine(i - 1);
        printLine(ink, y, colour);
    }
    // Lines that have left the top never come back.
    while (m_gone < CreditCount && ScrollBase + (m_gone + 1) * LinePitch + 2 * LinePitch <= 0)
        m_ink[static_cast<std::size_t>(m_gone++)] = LineInk();

    copyPixels(picBuffer, picOut->image());
    picOut->update();
    --ScrollBase;
}

About::Slice About::visibleSlice(const QString &text) const
{
    QTextLayout layout(text, m_lineFont, const_cast<QImage *>(&picBuffer));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    // Centred like every line; the box shows x = 0 to its width. A margin of
    // a few letters keeps overhanging glyphs and their neighbours' shaping.
    const qreal width = picBuffer.deviceIndependentSize().width();
    const qreal left = width / 2 - line.naturalTextWidth() / 2;
    constexpr qreal Margin = 4 * LinePitch;
    const int first = line.xToCursor(-left - Margin, QTextLine::CursorOnCharacter);
    const int last = line.xToCursor(width - left + Margin, QTextLine::CursorOnCharacter);
    return Slice{text.mid(first, std::max(0, last - first + 1)), left + line.cursorToX(first)};
}

void About::renderLine(int index)
{
    const qreal ratio = picBuffer.devicePixelRatio();
    const QFontMetricsF metrics(m_lineFont, &picBuffer);
    const auto longLine = m_longLines.find(index);
    const QString &text = longLine != m_longLines.end() ? longLine->second.text : Credits.at(index);
    const qreal textLeft = longLine != m_longLines.end()
        ? longLine->second.left
        : picBuffer.deviceIndependentSize().width() / 2 - metrics.horizontalAdvance(text) / 2;
    // Printed white on nothing, centred in the buffer, its top at 0; the
    // image covers its ink with a pixel to spare all round.
    const QPointF baseline(textLeft, metrics.ascent());
    const QRectF bounds = metrics.boundingRect(text).translated(baseline).adjusted(-1, -1, 1, 1);
    // Only the columns of the buffer are ever printed: a line far wider than
    // the box is rendered as far as it shows, not as far as it goes.
    const int left = std::max(-1, static_cast<int>(std::floor(bounds.left() * ratio)));
    const int top = static_cast<int>(std::floor(bounds.top() * ratio));
    const int right = std::min(picBuffer.width() + 1, static_cast<int>(std::ceil(bounds.right() * ratio)));
    const int bottom = static_cast<int>(std::ceil(bounds.bottom() * ratio));

    QImage image(std::max(1, right - left), std::max(1, bottom - top), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(m_lineFont);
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

void About::printLine(const LineInk &ink, int y, QRgb colour)
{
    const int top = qRound(y * picBuffer.devicePixelRatio());
    const int height = picBuffer.height();
    const int width = picBuffer.width();
    uchar *const bits = picBuffer.bits();
    const qsizetype stride = picBuffer.bytesPerLine();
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
        // Lines wider than the buffer are cut at both sides.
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
        const auto blend = [&](__m128i pixels16, short a0, short a1) {
            const __m128i alpha = _mm_set_epi16(a1, a1, a1, a1, a0, a0, a0, a0);
            __m128i mix = _mm_add_epi16(_mm_mullo_epi16(ink16, alpha),
                                        _mm_mullo_epi16(pixels16, _mm_sub_epi16(full, alpha)));
            mix = _mm_add_epi16(mix, half);
            return _mm_srli_epi16(_mm_add_epi16(mix, _mm_srli_epi16(mix, 8)), 8);
        };
        for (; k + 4 <= last - first; k += 4) {
            auto *at = reinterpret_cast<__m128i *>(pixels + k);
            const __m128i four = _mm_loadu_si128(at);
            const __m128i low = blend(_mm_unpacklo_epi8(four, zero), short(coverage[k]), short(coverage[k + 1]));
            const __m128i high = blend(_mm_unpackhi_epi8(four, zero), short(coverage[k + 2]), short(coverage[k + 3]));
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

void About::closeEvent(QCloseEvent *event)
{
    ReDrawTimer.stop();
    FormWindow::closeEvent(event);
}
