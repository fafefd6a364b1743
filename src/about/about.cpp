#include "about/about.h"

#include "about/credits.h"
#include "about/gradient.h"
#include "shell/controls.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <cstring>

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

FrameBox::FrameBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

void FrameBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), m_image);
}

About::About(WindowSet &windows)
    : About(windows, creditsFilePath())
{
}

About::About(WindowSet &windows, const QString &creditsPath)
    : FormWindow(windows, WindowName::About, QSize(6720, 4470), QStringLiteral("Zorblat-Better About"))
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

    setTabChain({picOut});
}

void About::Form_Load()
{
    // The hidden surfaces match picOut's drawing area pixel for pixel.
    picOut->image() = surfaceFor(picOut, Qt::black);
    picBuffer = surfaceFor(picOut, Qt::black);
    picBackBuffer = surfaceFor(picOut, QColor(192, 192, 192));

    Credits = loadCreditLines(m_creditsPath);
    CreditCount = static_cast<int>(Credits.size());

    // Everything a tick needs about the lines is measured once here.
    const qreal bufferWidth = picBuffer.deviceIndependentSize().width();
    m_lineFont = arialFont(12, true);
    const QFontMetricsF metrics(m_lineFont, &picBuffer);
    m_lines.clear();
    m_lines.reserve(Credits.size());
    // Ink may reach a little beyond the font's ascent and descent.
    m_inkTop = -1;
    m_inkBottom = metrics.height() + 1;
    for (const QString &text : std::as_const(Credits)) {
        Line line;
        line.text.setText(text);
        line.text.setTextFormat(Qt::PlainText);
        line.text.setPerformanceHint(QStaticText::AggressiveCaching);
        line.left = bufferWidth / 2 - metrics.horizontalAdvance(text) / 2;
        const QRectF ink = metrics.boundingRect(text); // relative to the baseline
        m_inkTop = std::min(m_inkTop, metrics.ascent() + ink.top() - 1);
        m_inkBottom = std::max(m_inkBottom, metrics.ascent() + ink.bottom() + 1);
        m_lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = creditLineColour(FirstColourY + static_cast<int>(i)).rgb();

    ScrollBase = qRound(picBuffer.deviceIndependentSize().height());

    paintGradient(picBackBuffer, TwipsPerPixel / picBackBuffer.devicePixelRatio());

    ReDrawTimer.setInterval(5);
    ReDrawTimer.start();
}

void About::RedrawTimer_Timer()
{
    copyPixels(picBackBuffer, picBuffer);

    {
        const qreal bufferHeight = picBuffer.deviceIndependentSize().height();
        QPainter painter(&picBuffer);
        painter.setFont(m_lineFont);
        const int lastColour = static_cast<int>(m_colours.size()) - 1;
        for (int i = 1; i <= CreditCount; ++i) {
            const int y = ScrollBase + i * LinePitch;
            const QRgb colour = m_colours[static_cast<std::size_t>(std::clamp(y - FirstColourY, 0, lastColour))];
            if (y <= FirstColourY && creditsFinished(y, i == CreditCount)) {
                painter.end();
                ReDrawTimer.stop();
                windows().close(name());
                return;
            }
            // A line whose ink lies wholly outside the buffer changes no pixel.
            if (y + m_inkTop >= bufferHeight || y + m_inkBottom <= 0)
                continue;
            const Line &line = m_lines[static_cast<std::size_t>(i - 1)];
            painter.setPen(QColor(colour));
            painter.drawStaticText(QPointF(line.left, y), line.text);
        }
    }

    copyPixels(picBuffer, picOut->image());
    picOut->update();
    --ScrollBase;
}

void About::closeEvent(QCloseEvent *event)
{
    ReDrawTimer.stop();
    FormWindow::closeEvent(event);
}
