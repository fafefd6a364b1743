#pragma once

#include "controls/framebox.h"
#include "shell/formwindow.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include <array>
#include <unordered_map>
#include <vector>

// The credits window: the lines of credits.txt rise over a blue gradient, one
// pixel per tick, and the window closes itself once the last one has gone.
// Each frame is composed off screen and only then copied to the visible box.
class About : public FormWindow
{
    Q_OBJECT

public:
    explicit About(WindowSet &windows);
    // Reads its credits from `creditsPath` instead of the file beside the program.
    About(WindowSet &windows, const QString &creditsPath);

    void Form_Load() override;

    // Line i is placed this many pixels below line i - 1.
    static constexpr int LinePitch = 18;

    QTimer ReDrawTimer;
    FrameBox *picOut;
    // Hidden off-screen surfaces of picOut's drawing area: the gradient, and
    // the buffer in which each frame is composed.
    QImage picBuffer;
    QImage picBackBuffer;

    QStringList Credits;
    int CreditCount = 0;
    int ScrollBase = 0;

public slots:
    void RedrawTimer_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The ink of a credit line, rendered when the line first comes into view:
    // runs of covered device pixels with their coverage, so that printing the
    // line in any colour touches only the pixels it covers.
    struct LineInk
    {
        struct Run
        {
            int row;    // from the line's top
            int column; // from the buffer's left edge
            int length;
            int offset; // of its first coverage value
        };

        bool rendered = false;
        std::vector<Run> runs;
        std::vector<uchar> coverage; // 1 to 255, for each pixel of each run
    };

    // A line far wider than the box, cut down to the part that can show: its
    // characters that reach the buffer, and where the first of them starts.
    struct Slice
    {
        QString text;
        qreal left = 0;
    };

    Slice visibleSlice(const QString &text) const;
    void renderLine(int index);
    void printLine(const LineInk &ink, int y, QRgb colour);

    QString m_creditsPath;
    QFont m_lineFont;
    std::vector<LineInk> m_ink;
    // The slices of the lines too long to lay out during a tick, by index.
    std::unordered_map<int, Slice> m_longLines;
    // Lines before this one have scrolled away for good; their ink is gone.
    int m_gone = 0;
    // The line colours for every y between the all-black top and the
    // all-white bottom, looked up rather than worked out 3000 times a tick.
    std::array<QRgb, 231> m_colours{};
    static constexpr int FirstColourY = 15;
    // Lines longer than this many characters are sliced at load.
    static constexpr int LongLineLength = 200;
};
