#pragma once

#include <QtGlobal>

#include <functional>

// Decides which of a stream of finished frames go to the window system: at
// most one per refresh of the screen, and always the latest. Time is cut into
// refresh periods from the first frame on; the first frame finished within a
// period is handed out at once, later ones in the same period wait, and the
// next frame finished in a later period replaces them.
class FramePacer
{
public:
    // Nanoseconds on a steady clock.
    using Clock = std::function<qint64()>;
    // Refreshes per second of the screen the frames go to.
    using RefreshRate = std::function<qreal()>;

    FramePacer(Clock clock, RefreshRate refreshRate);

    // The process's steady clock.
    static Clock steadyClock();

    // A new frame is finished: whether to hand it out now.
    bool frameFinished();
    // Whether a finished frame has not been handed out; if so, it counts as
    // handed out from now on (for the last frame before the window goes).
    bool takeWaitingFrame();

    // The refresh rate used when the screen does not tell one.
    static constexpr qreal FallbackRefreshRate = 60;

private:
    qint64 currentPeriod();

    Clock m_clock;
    RefreshRate m_refreshRate;
    bool m_started = false;
    qint64 m_origin = 0;
    qint64 m_lastPeriod = 0;
    bool m_waiting = false;
};
