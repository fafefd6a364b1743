#include "about/about.h"

#include "about/credits.h"
#include "about/gradient.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "pictures/pictures.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QCloseEvent>
#include <QScreen>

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
    , m_pacer(FramePacer::steadyClock(), [this] { return screenRefreshRate(); })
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

void About::load()
{
    // The hidden surfaces match picOut's drawing area pixel for pixel.
    picOut->image() = surfaceFor(picOut, Qt::black);
    picBuffer = surfaceFor(picOut, Qt::black);
    picBackBuffer = surfaceFor(picOut, WindowFace);

    CreditsRead file = readCreditsFile(m_creditsPath);
    Credits = std::move(file.lines);
    CreditBytesRead = file.bytesRead;
    CreditCount = static_cast<int>(Credits.size());
    // A screen reader reads the lines that scroll past.
    picOut->setAccessibleDescription(Credits.join(u'\n'));
    m_ink = CreditInk(Credits, arialFont(12, true), picBuffer);

    ScrollBase = qRound(picBuffer.deviceIndependentSize().height());

    paintGradient(picBackBuffer, TwipsPerPixel / picBackBuffer.devicePixelRatio());

    ReDrawTimer.setInterval(5);
    ReDrawTimer.start();
}

void About::RedrawTimer_Timer()
{
    copyPixels(picBackBuffer, picBuffer);
    for (int i = 1; i <= CreditCount; ++i) {
        const int y = ScrollBase + i * LinePitch;
        if (creditsFinished(y, i == CreditCount)) {
            // The last frame composed reaches the screen before the window goes.
            if (m_pacer.takeWaitingFrame()) {
                copyPixels(picBuffer, picOut->image());
                picOut->repaint();
            }
            windows().close(name()); // which stops ReDrawTimer
            return;
        }
        m_ink.print(picBuffer, i - 1, y, m_colours(y));
    }
    // A tick comes every 5 ms, the screen refreshes every 16.7 ms (at 60 Hz):
    // the frames in between would be drawn over before anyone saw them.
    if (m_pacer.frameFinished()) {
        copyPixels(picBuffer, picOut->image());
        picOut->update();
    }
    --ScrollBase;
}

void About::setFrameClock(FramePacer::Clock clock, FramePacer::RefreshRate refreshRate)
{
    m_pacer = FramePacer(std::move(clock), std::move(refreshRate));
}

qreal About::screenRefreshRate() const
{
    const QScreen *shownOn = screen();
    return shownOn ? shownOn->refreshRate() : FramePacer::FallbackRefreshRate;
}

void About::closeEvent(QCloseEvent *event)
{
    ReDrawTimer.stop();
    FormWindow::closeEvent(event);
}
