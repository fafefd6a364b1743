#pragma once

#include "about/creditink.h"
#include "about/creditrules.h"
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

    void Form_Load() override;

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

public slots:
    void RedrawTimer_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_creditsPath;
    CreditInk m_ink;
    const CreditColours m_colours;
};
