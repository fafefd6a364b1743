#include "slot/slotmachinewindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "slot/bell.h"
#include "windows/twips.h"
#include "windows/windowset.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace {

constexpr int KnobLeft = 2250, KnobWidth = 510, KnobHeight = 420;
// The knob's top in twips, at rest and pulled down, and how long it stays down.
constexpr int KnobRest = 225, KnobPulled = 540;
constexpr int KnobDownMs = 300;

QLabel *addReel(QWidget *parent, const char *name, const QRect &geometry)
{
    QLabel *reel = addLabel(parent, name, geometry, QStringLiteral("0"));
    reel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    reel->setLineWidth(1);
    reel->setIndent(0); // a framed label would otherwise push its text half an "x" down
    reel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    reel->setFont(designFont(24, true));
    return reel;
}

} // namespace

SlotMachineWindow::SlotMachineWindow(WindowSet &windows)
    : FormWindow(windows, WindowName::SlotMachine, QSize(2775, 2760), QStringLiteral("Lucky Seven"),
                 Border::FixedSingle, Placement::WindowSystem)
    , m_random([this] { return m_uniform(); })
    , m_beep(desktopBell)
    , m_clock([] { return QDeadlineTimer::current().deadline(); })
{
    m_knobTimer = new QTimer(this);
    m_knobTimer->setObjectName(QStringLiteral("Timer1"));
    m_knobTimer->setInterval(KnobDownMs);
    m_knobTimer->setSingleShot(true);

    PictureBox *picture = addPicture(clientArea(), "Picture1", twips(2160, 2160, 615, 615), Picture::Critical, false);
    m_leftReel = addReel(clientArea(), "lblspin1", twips(135, 135, 600, 555));
    QLabel *nameLabel = addLabel(clientArea(), "Label1", twips(135, 900, 1995, 195), QStringLiteral("Lucky Seven"));
    nameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nameLabel->setFont(designFont(8.25, true));
    // The lever is pulled at its knob: by a click, or from the keyboard once
    // Tab has brought the focus there.
    PullArea *lever = addPullArea(clientArea(), "lblpull", twips(2340, 270, 330, 285));
    lever->setAccessibleName(QStringLiteral("Lever"));
    lever->setAccessibleDescription(QStringLiteral("Pulls the lever: a click, or Space or Enter"));
    m_knob = addShape(clientArea(), "shpspin", twips(KnobLeft, KnobRest, KnobWidth, KnobHeight), Shape::Kind::Circle,
                      Shape::Fill::Black);
    m_coins = addLabel(clientArea(), "imgcoins", twips(270, 1260, 1725, 645), QString());
    m_coins->setScaledContents(true); // the coins come with the window's scale (scaleChanged())
    m_coins->setAccessibleName(pictureDescription(Picture::Coins));
    m_coins->hide();
    Shape *coinTray = addShape(clientArea(), "Shape6", twips(225, 1215, 1815, 735), Shape::Kind::Rectangle,
                               Shape::Fill::Outline);
    Shape *leverJoint = addShape(clientArea(), "Shape5", twips(2340, 1575, 150, 195), Shape::Kind::Rectangle,
                                 Shape::Fill::Black);
    Shape *leverMount = addShape(clientArea(), "Shape4", twips(2205, 1395, 150, 510), Shape::Kind::Rectangle,
                                 Shape::Fill::Black);
    Shape *cabinet = addShape(clientArea(), "Shape3", twips(45, 45, 2175, 2085), Shape::Kind::Rectangle,
                              Shape::Fill::Outline);
    Shape *leverBar = addShape(clientArea(), "shpbar", twips(2430, 585, 150, 1140), Shape::Kind::Rectangle,
                               Shape::Fill::Black);
    m_rightReel = addReel(clientArea(), "lblspin3", twips(1485, 135, 600, 555));
    m_middleReel = addReel(clientArea(), "lblspin2", twips(810, 135, 600, 555));

    stackControls({picture},
                  {m_leftReel, nameLabel, lever, m_knob, m_coins, coinTray, leverJoint, leverMount, cabinet, leverBar,
                   m_rightReel, m_middleReel});
    setTabChain({picture, lever});

    connect(lever, &PullArea::clicked, this, &SlotMachineWindow::pullLever);
    connect(m_knobTimer, &QTimer::timeout, this, &SlotMachineWindow::knobTimerRanOut);
}

void SlotMachineWindow::load() { seedRandom(clockSeed()); }

void SlotMachineWindow::scaleChanged(qreal devicePixelRatio)
{
    m_coins->setPixmap(picturePixmap(Picture::Coins, devicePixelRatio));
}

void SlotMachineWindow::setKnobTop(int top) { m_knob->setGeometry(twips(KnobLeft, top, KnobWidth, KnobHeight)); }

void SlotMachineWindow::pullLever()
{
    setKnobTop(KnobPulled);
    // A pull while the knob is still down counts its time afresh.
    m_knobUpAt = m_clock() + KnobDownMs;
    m_knobTimer->start(KnobDownMs);

    const ReelDraw draw = drawReels(m_random);
    m_leftReel->setText(QString::number(draw.digits[0]));
    m_middleReel->setText(QString::number(draw.digits[1]));
    m_rightReel->setText(QString::number(draw.digits[2]));

    if (draw.anySeven()) {
        m_coins->show();
        m_beep();
    } else {
        m_coins->hide();
    }

    if (draw.allSevens()) {
        const MessageBoxAnswer answer = windows().messageBox({.text = QStringLiteral("Yaaaaaa, you like?"),
                                                              .title = QStringLiteral("Hooray!"),
                                                              .icon = MessageBoxIcon::Exclamation,
                                                              .buttons = MessageBoxButtons::YesNo});
        if (answer == MessageBoxAnswer::Yes)
            windows().messageBox(
                {.text = QStringLiteral("Good!"), .title = QStringLiteral("777"), .icon = MessageBoxIcon::Exclamation});
        else if (answer == MessageBoxAnswer::No)
            windows().messageBox({.text = QStringLiteral("Do what you want..."),
                                  .title = QStringLiteral("777"),
                                  .icon = MessageBoxIcon::Critical});
    }
}

void SlotMachineWindow::knobTimerRanOut()
{
    const qint64 left = m_knobUpAt - m_clock();
    if (left > 0)
        m_knobTimer->start(int(qMin<qint64>(left, KnobDownMs)));
    else
        releaseKnob();
}

void SlotMachineWindow::releaseKnob()
{
    setKnobTop(KnobRest);
    m_knobTimer->stop();
}
