#include "about/creditswindow.h"

#include "about/credits.h"
#include "about/gradient.h"
#include "controls/builders.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

#include <cstring>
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
    m_ink = CreditInk(m_lines, arialFont(12, true), m_gradient);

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
    for (int i = 1; i <= m_lines.size(); ++i) {
        const int y = scrollBase + i * CreditLinePitch;
        m_ink.print(frame, i - 1, y, m_colours(y));
    }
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
