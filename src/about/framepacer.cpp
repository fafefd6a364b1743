#include "about/framepacer.h"

#include <QElapsedTimer>

#include <cmath>
#include <utility>

FramePacer::FramePacer(Clock clock, RefreshRate refreshRate)
    : m_clock(std::move(clock))
    , m_refreshRate(std::move(refreshRate))
{
}

FramePacer::Clock FramePacer::steadyClock()
{
    return [] {
        static QElapsedTimer timer = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return timer.nsecsElapsed();
    };
}

qint64 FramePacer::currentPeriod()
{
    qreal rate = m_refreshRate ? m_refreshRate() : FallbackRefreshRate;
    if (!std::isfinite(rate) || rate < 1)
        rate = FallbackRefreshRate;
    const qreal periodNs = 1e9 / rate;
    return static_cast<qint64>(std::floor(static_cast<qreal>(m_clock() - m_origin) / periodNs));
}

bool FramePacer::frameFinished()
{
    if (!m_started) {
        m_started = true;
        m_origin = m_clock();
        m_lastPeriod = 0;
    } else {
        const qint64 period = currentPeriod();
        if (period <= m_lastPeriod) {
            m_waiting = true;
            return false;
        }
        m_lastPeriod = period;
    }
    m_waiting = false;
    return true;
}

bool FramePacer::takeWaitingFrame()
{
    if (!m_waiting)
        return false;
    m_waiting = false;
    return true;
}
