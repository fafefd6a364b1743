#pragma once

#include "about/creditrules.h"
#include "about/framepacer.h"
#include "windows/formwindow.h"

#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QStringList>

#include <vector>

class FrameBox;
class QTimer;

// The credits window: the lines of credits.txt rise over a blue gradient, one
// pixel per tick, and the window closes itself once the last one has gone.
// The credits move every tick, but a frame is drawn only when it goes to the
// screen: at most once per refresh, and the last one before the window goes.
class CreditsWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit CreditsWindow(WindowSet &windows);
    // Reads its credits from `creditsPath` instead of the file beside the program.
    CreditsWindow(WindowSet &windows, const QString &creditsPath);

    void load() override;

    // The clock and refresh rate by which finished frames go to the screen
    // (by default the steady clock and the refresh rate of the window's screen).
    void setFrameClock(FramePacer::Clock clock, FramePacer::RefreshRate refreshRate);

public slots:
    // A tick of the scroll timer: the credits rise one pixel, or, once the
    // last line has gone, the window closes.
    void advanceCredits();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    qreal screenRefreshRate() const;
    // Draws the credits box's frame for line 1 standing a pitch below
    // `scrollBase`: the gradient, and the lines over it.
    void composeFrame(int scrollBase);

    // A credit line as drawn: laid out when it first comes into view, and
    // let go once it has risen above the top for good.
    struct ShownLine
    {
        QStaticText text;
        qreal left = 0; // centred in the box
        bool laidOut = false;
    };
    ShownLine &shownLine(int index);

    QTimer *m_scrollTimer;
    FrameBox *m_creditsBox;
    // The gradient, the size of the credits box's drawing area.
    QImage m_gradient;

    QStringList m_lines;
    // Line i (counted from 1) stands at m_scrollBase + i * CreditLinePitch.
    int m_scrollBase = 0;

    // Which ticks' frames the screen gets: one per refresh.
    FramePacer m_pacer;
    QString m_creditsPath;
    QFont m_lineFont;
    std::vector<ShownLine> m_shown;
    // Lines before this one have risen above the top for good.
    int m_gone = 0;
    const CreditColours m_colours;
};
