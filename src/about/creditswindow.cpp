#include "about/creditswindow.h"

#include "about/credits.h"
#include "about/gradient.h"
#include "controls/builders.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "windows/twips.h"
#include "windows/windowset.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Copies every pixel of `from` onto `to`, which has the same size and format.
void copyPixels(const QImage &from, QImage &to)
{
    Q_ASSERT(from.size() == to.size() && from.format() == to.format());
    if (from.size() != to.size() || from.format() != to.format() || from.sizeInBytes() != to.sizeInBytes())
        return;
    std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
}

// A black surface for the drawing area of `box`, in device pixels.
QImage surfaceFor(const QWidget *box)
{
    const qreal ratio = box->devicePixelRatioF();
    const QSize area = box->contentsRect().size();
    QImage image(qRound(area.width() * ratio), qRound(area.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

// Lines longer than this many characters are laid out only as far as they
// show in the box.
constexpr qsizetype LongLineLength = 200;

// The part of a line that shows, centred, in a box the width of `frame`, and
// where it starts.
struct LineSlice
{
    QString text;
    qreal left = 0;
};

// A line far wider than the box, cut down to its characters that reach the
// box. A margin of a few letters either side keeps overhanging glyphs and
// their neighbours' shaping: the slice draws the same pixels as the line.
LineSlice visibleSlice(const QString &text, const QFont &font, QImage &frame)
{
    QTextLayout layout(text, font, &frame);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    const qreal width = frame.deviceIndependentSize().width();
    const qreal left = width / 2 - line.naturalTextWidth() / 2;
    constexpr qreal Margin = 4 * CreditLinePitch;
    const int first = line.xToCursor(-left - Margin, QTextLine::CursorOnCharacter);
    const int last = line.xToCursor(width - left + Margin, QTextLine::CursorOnCharacter);
    return LineSlice{text.mid(first, std::max(0, last - first + 1)), left + line.cursorToX(first)};
}

} // namespace

CreditsWindow::CreditsWindow(WindowSet &windows)
    : CreditsWindow(windows, creditsFilePath())
{
}

CreditsWindow::CreditsWindow(WindowSet &windows, const QString &creditsPath)
    : FormWindow(windows, WindowName::Credits, QSize(6720, 4470), QStringLiteral("Zorblat-Better About"))
    , m_scrollTimer(new QTimer(this))
    , m_pacer(FramePacer::steadyClock(), [this] { return screenRefreshRate(); })
    , m_creditsPath(creditsPath)
{
    setCursor(Qt::CrossCursor);

    m_scrollTimer->setObjectName(QStringLiteral("ReDrawTimer"));
    m_scrollTimer->setTimerType(Qt::PreciseTimer);
    m_scrollTimer->setInterval(CreditsTick);
    connect(m_scrollTimer, &QTimer::timeout, this, &CreditsWindow::advanceCredits);

    m_creditsBox = addFrameBox(clientArea(), "picOut", twips(113, 120, 6495, 4215));
    m_creditsBox->setFont(arialFont(11.25, true));
    // The cross is the window's own pointer; the box keeps the ordinary one.
    m_creditsBox->setCursor(Qt::ArrowCursor);
    m_creditsBox->setAccessibleName(QStringLiteral("Credits"));

    setTabChain({m_creditsBox});
}

void CreditsWindow::load()
{
    // The box is black until its first frame; frames and gradient match its
    // drawing area pixel for pixel.
    m_creditsBox->image() = surfaceFor(m_creditsBox);
    m_gradient = surfaceFor(m_creditsBox);
    paintGradient(m_gradient, TwipsPerPixel / m_gradient.devicePixelRatio());

    m_lines = readCreditsFile(m_creditsPath).lines;
    // A screen reader reads the lines that scroll past.
    m_creditsBox->setAccessibleDescription(m_lines.join(u'\n'));
    m_lineFont = arialFont(12, true);
    m_shown = std::vector<ShownLine>(static_cast<std::size_t>(m_lines.size()));
    m_gone = 0;

    // The first line starts a pitch below the bottom edge.
    m_scrollBase = qRound(m_gradient.deviceIndependentSize().height());

    m_scrollTimer->start();
}

void CreditsWindow::advanceCredits()
{
    const int lineCount = static_cast<int>(m_lines.size());
    const int lastLineTop = m_scrollBase + lineCount * CreditLinePitch;
    if (lineCount > 0 && creditsFinished(lastLineTop)) {
        // The frame of the tick before reaches the screen, if it has not,
        // before the window goes.
        if (m_pacer.takeWaitingFrame()) {
            composeFrame(m_scrollBase + 1);
            m_creditsBox->repaint();
        }
        windows().close(name()); // which stops the scroll timer
        return;
    }
    // A tick comes every 5 ms, the screen refreshes every 16.7 ms (at 60 Hz):
    // only the frames the screen takes are drawn.
    if (m_pacer.frameFinished()) {
        composeFrame(m_scrollBase);
        m_creditsBox->update();
    }
    --m_scrollBase;
}

void CreditsWindow::composeFrame(int scrollBase)
{
    QImage &frame = m_creditsBox->image();
    copyPixels(m_gradient, frame);
    const int height = qRound(frame.deviceIndependentSize().height());
    QPainter painter(&frame);
    painter.setFont(m_lineFont);
    for (int i = 1; i <= m_lines.size(); ++i) {
        const int y = scrollBase + i * CreditLinePitch;
        // A line more than a line's height outside the box changes no pixel:
        // the marks above and below its letters stay within that. Lines only
        // rise, so one that far above the top is gone for good.
        if (y + 2 * CreditLinePitch <= 0) {
            if (i - 1 == m_gone)
                m_shown[static_cast<std::size_t>(m_gone++)] = ShownLine();
            continue;
        }
        if (y - CreditLinePitch >= height)
            break; // and so are the lines after it
        const ShownLine &line = shownLine(i - 1);
        painter.setPen(QColor(m_colours(y)));
        painter.drawStaticText(QPointF(line.left, y), line.text);
    }
}

CreditsWindow::ShownLine &CreditsWindow::shownLine(int index)
{
    ShownLine &line = m_shown[static_cast<std::size_t>(index)];
    if (line.laidOut)
        return line;
    QImage &frame = m_creditsBox->image();
    const QString &text = m_lines.at(index);
    // The credits reader keeps no line longer than MaxCreditLineBytes, so
    // cutting one down takes a fraction of a tick, once, as it comes into view.
    const LineSlice slice = text.size() > LongLineLength
        ? visibleSlice(text, m_lineFont, frame)
        : LineSlice{text,
                    frame.deviceIndependentSize().width() / 2
                        - QFontMetricsF(m_lineFont, &frame).horizontalAdvance(text) / 2};
    line.text = QStaticText(slice.text);
    // What the file says, letter for letter, never markup.
    line.text.setTextFormat(Qt::PlainText);
    line.text.prepare(QTransform::fromScale(frame.devicePixelRatio(), frame.devicePixelRatio()), m_lineFont);
    line.left = slice.left;
    line.laidOut = true;
    return line;
}

void CreditsWindow::setFrameClock(FramePacer::Clock clock, FramePacer::RefreshRate refreshRate)
{
    m_pacer = FramePacer(std::move(clock), std::move(refreshRate));
}

qreal CreditsWindow::screenRefreshRate() const
{
    const QScreen *shownOn = screen();
    return shownOn ? shownOn->refreshRate() : FramePacer::FallbackRefreshRate;
}

void CreditsWindow::closeEvent(QCloseEvent *event)
{
    m_scrollTimer->stop();
    FormWindow::closeEvent(event);
}
