#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>

#include <vector>

// The ink of the credit lines on the credits buffer. A line is rendered once,
// when it first comes into view: runs of covered device pixels with their
// coverage, so that printing it in any colour, at any height, touches only
// the pixels it covers, exactly as the toolkit would have drawn it there.
class CreditInk
{
public:
    CreditInk() = default;
    // Ink for `lines` in `font`, centred on surfaces of the size and pixel
    // ratio of `target`.
    CreditInk(const QStringList &lines, const QFont &font, const QImage &target);

    // Prints line `index` with its top at `y` (pixels of `target`, which is
    // shaped like the constructor's) in `colour`, blending it into what is
    // there. Lines rise: a line printed out of view changes nothing, and one
    // gone above the top for good lets its ink go (rendered again if it ever
    // comes back).
    void print(QImage &target, int index, int y, QRgb colour);

    // Lines longer than this many characters are cut down to the part that
    // can show before they are rendered.
    static constexpr int LongLineLength = 200;

private:
    struct LineInk
    {
        struct Run
        {
            int row;    // from the line's top
            int column; // from the target's left edge
            int length;
            int offset; // of its first coverage value
        };

        bool rendered = false;
        std::vector<Run> runs;
        std::vector<uchar> coverage; // 1 to 255, for each pixel of each run
    };

    // A line far wider than the box, cut down to the part that can show: its
    // characters that reach the target, and where the first of them starts.
    struct Slice
    {
        QString text;
        qreal left = 0;
    };

    Slice visibleSlice(const QString &text, const QImage &target) const;
    void render(int index, const QImage &target);
    static void blend(const LineInk &ink, QImage &target, int y, QRgb colour);

    QStringList m_lines;
    QFont m_font;
    std::vector<LineInk> m_ink;
    // The target's height in its own pixels, rounded.
    int m_height = 0;
    // Lines before this one have scrolled away; their ink is gone.
    int m_gone = 0;
};
