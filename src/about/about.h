#pragma once

#include "about/creditink.h"
#include "about/creditrules.h"
#include "about/framepacer.h"
#include "controls/framebox.h"
#include "shell/formwindow.h"

#include <QImage>
#include <QStringList>
#include <QTimer>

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

    void load() override;

    // Line i is placed this many pixels below line i - 1.
    static constexpr int LinePitch = CreditLinePitch;

    QTimer ReDrawTimer;
    FrameBox *picOut;
    // Hidden off-screen surfaces of picOut's drawing area: the gradient, and
    // the buffer in which each frame is composed.
    QImage picBuffer;
    QImage picBackBuffer;

    QStringList Credits;
    int CreditCount = 0;
    // How many bytes of the credits file the load read.
    qint64 CreditBytesRead = 0;
    int ScrollBase = 0;

    // The clock and refresh rate by which finished frames go to the screen
    // (by default the steady clock and the refresh rate of the window's screen).
    void setFrameClock(FramePacer::Clock clock, FramePacer::RefreshRate refreshRate);
    // Frames copied to picOut and handed to the window system so far.
    qint64 framesHandedOut() const { return m_pacer.framesHandedOut(); }

public slots:
    void RedrawTimer_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    qreal screenRefreshRate() const;

    // Every tick composes a frame; the screen gets one per refresh.
    FramePacer m_pacer;
    QString m_creditsPath;
    CreditInk m_ink;
    const CreditColours m_colours;
};
