#pragma once

#include "shell/formwindow.h"

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include <vector>

// A picture box that shows a finished frame: whatever was last copied into
// its image is what it paints inside its border.
class FrameBox : public QFrame
{
    Q_OBJECT

public:
    explicit FrameBox(QWidget *parent);

    // The drawing area's image, in device pixels of the box's screen.
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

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
    QString m_creditsPath;
    QFont m_lineFont;
    qreal m_ascent = 0;
    qreal m_lineHeight = 0;
    // Per line, the left edge that centres it in the buffer.
    std::vector<qreal> m_lineLeft;
};
