#pragma once

#include "about/creditrules.h"
#include "about/creditswindow.h"
#include "about/gradient.h"
#include "controls/design.h"
#include "controls/framebox.h"
#include "windows/twips.h"
#include "windows/windowset.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QStaticText>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

// A credits file in a private temporary directory, for the credits window to
// read on load. The directory and the file go with the object.
class CreditsFile
{
public:
    QString path() const { return m_dir.filePath(QStringLiteral("credits.txt")); }

    // Replaces the file's bytes; false if they could not all be written.
    bool write(const QByteArray &bytes) const
    {
        QFile file(path());
        return m_dir.isValid() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir m_dir;
};

// Makes `windows` create its credits window reading `path` rather than the
// file beside the program.
inline void readCreditsFrom(WindowSet &windows, const QString &path)
{
    windows.setFactory(WindowName::Credits,
                       [path](WindowSet &set) -> FormWindow * { return new CreditsWindow(set, path); });
}

// The tick (the first being 1) during which the credits window closes itself,
// for `lines` lines in a box `boxHeight` pixels high. Worked out from where
// lines stand, not by the window: tick t shows line n at
// boxHeight - (t - 1) + pitch n, and the window closes on the first tick
// that has it above CreditsOverAbove.
constexpr int closingTick(int boxHeight, int lines)
{
    return boxHeight + CreditLinePitch * lines + 2 - CreditsOverAbove;
}

// The credits as designed: the last of n lines leaves on tick H + 18 n + 27.
static_assert(closingTick(0, 0) == 27 && closingTick(279, 1) == 279 + 18 + 27);

// The credits window's controls, by their design names.
inline FrameBox *creditsBox(const QWidget *window) { return window->findChild<FrameBox *>(QStringLiteral("picOut")); }
inline QTimer *scrollTimer(const QWidget *window) { return window->findChild<QTimer *>(QStringLiteral("ReDrawTimer")); }

// Height of the credits box's drawing area, in pixels.
inline int creditsBoxHeight(const QWidget *window) { return creditsBox(window)->contentsRect().height(); }

// The number of ticks, from the window's load, after which line 1 stands at
// `lineTop`.
inline int ticksToBringFirstLineTo(const QWidget *window, int lineTop)
{
    return creditsBoxHeight(window) + CreditLinePitch + 1 - lineTop;
}

// What the credits box shows inside its border, in device pixels.
inline QImage shownFrame(const QWidget *window)
{
    FrameBox *box = creditsBox(window);
    return box->grab(box->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The frame that tick `tick` (the first being 1) shows in the credits box of
// `window`, worked out without the window: the gradient, and over it each of
// `lines` drawn by the toolkit as static text, whole, at its height, in its
// colour, centred.
inline QImage expectedFrame(const QWidget *window, const QStringList &lines, int tick)
{
    const FrameBox *box = creditsBox(window);
    const qreal ratio = box->devicePixelRatioF();
    const QSize area = box->contentsRect().size();
    QImage frame(qRound(area.width() * ratio), qRound(area.height() * ratio), QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    paintGradient(frame, TwipsPerPixel / ratio);

    QPainter painter(&frame);
    const QFont font = arialFont(12, true);
    const QFontMetricsF metrics(font, &frame);
    painter.setFont(font);
    const int firstLineAt = area.height() - (tick - 1);
    for (int i = 1; i <= lines.size(); ++i) {
        const int y = firstLineAt + CreditLinePitch * i;
        if (y <= -2 * CreditLinePitch || y >= area.height() + CreditLinePitch)
            continue;
        const QString &text = lines.at(i - 1);
        QStaticText staticText(text);
        staticText.setTextFormat(Qt::PlainText);
        painter.setPen(creditLineColour(y));
        painter.drawStaticText(QPointF(area.width() / 2.0 - metrics.horizontalAdvance(text) / 2, y), staticText);
    }
    return frame;
}

// How far two frames differ: the largest difference of any channel of any
// pixel, where (or -1 if their sizes differ), and in how many pixels.
struct FrameDifference
{
    int worst = 0;
    QPoint at;
    long pixels = 0;
};

inline FrameDifference frameDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return {-1, {}, 0};
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    FrameDifference difference;
    for (int y = 0; y < first.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            if (((p[x] ^ q[x]) & 0xFFFFFF) == 0)
                continue;
            ++difference.pixels;
            const int channel = std::max(
                {qAbs(qRed(p[x]) - qRed(q[x])), qAbs(qGreen(p[x]) - qGreen(q[x])), qAbs(qBlue(p[x]) - qBlue(q[x]))});
            if (channel > difference.worst) {
                difference.worst = channel;
                difference.at = QPoint(x, y);
            }
        }
    }
    return difference;
}

// The same size and the same colour in every pixel.
inline bool sameFrame(const QImage &a, const QImage &b)
{
    const FrameDifference difference = frameDifference(a, b);
    return difference.worst == 0 && difference.pixels == 0;
}

inline QString describeDifference(const QImage &a, const QImage &b)
{
    const FrameDifference difference = frameDifference(a, b);
    if (difference.worst < 0)
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    return QStringLiteral("%1 pixels differ, by at most %2 at %3, %4")
        .arg(difference.pixels)
        .arg(difference.worst)
        .arg(difference.at.x())
        .arg(difference.at.y());
}

// Ticks a credits window on a screen that refreshes as often as the ticks
// come, so that every tick's frame is handed out: the box shows the frame of
// the latest tick.
class EveryTickShown
{
public:
    explicit EveryTickShown(CreditsWindow *window)
        : m_window(window)
    {
        const auto now = m_now;
        window->setFrameClock([now] { return *now; }, [] { return 1000.0 / CreditsTick.count(); });
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count && m_window; ++i) {
            m_window->advanceCredits();
            *m_now += std::chrono::nanoseconds(CreditsTick).count();
        }
    }

private:
    QPointer<CreditsWindow> m_window;
    std::shared_ptr<qint64> m_now = std::make_shared<qint64>(0);
};

// Counts the frames the credits box is handed: each paint of the box that
// the window asks for, by update() or repaint(). Paints of its own grabs do
// not count.
class CreditsBoxPaints : public QObject
{
public:
    explicit CreditsBoxPaints(QWidget *window)
        : m_window(window)
        , m_box(creditsBox(window))
    {
        m_box->installEventFilter(this);
    }

    // Paints since the last call, once the updates asked for are done.
    int take()
    {
        if (m_window)
            QCoreApplication::sendPostedEvents(m_window, QEvent::UpdateRequest);
        return std::exchange(m_paints, 0);
    }

    // The frame the box shows now.
    QImage shown()
    {
        m_grabbing = true;
        QImage frame = shownFrame(m_window);
        m_grabbing = false;
        return frame;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::Paint && !m_grabbing)
            ++m_paints;
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<FrameBox> m_box;
    int m_paints = 0;
    bool m_grabbing = false;
};
