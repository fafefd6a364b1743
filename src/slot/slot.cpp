#include "slot/slot.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "shell/twips.h"
#include "shell/windowset.h"
#include "slot/bell.h"

#include <QTimer>

namespace {

constexpr int KnobLeft = 2250, KnobWidth = 510, KnobHeight = 420;
constexpr int KnobRest = 225, KnobPulled = 540;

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

Slot::Slot(WindowSet &windows)
    : FormWindow(windows, WindowName::Slot, QSize(2775, 2760), QStringLiteral("Lucky Seven"), Border::FixedSingle,
                 Placement::WindowSystem)
    , m_random([this] { return m_uniform(); })
    , m_beep(desktopBell)
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);

    Picture1 = addPicture(this, "Picture1", twips(2160, 2160, 615, 615), Picture::Critical, false);
    lblspin1 = addReel(this, "lblspin1", twips(135, 135, 600, 555));
    Label1 = addLabel(this, "Label1", twips(135, 900, 1995, 195), QStringLiteral("Lucky Seven"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(designFont(8.25, true));
    lblpull = addLabel(this, "lblpull", twips(2340, 270, 330, 285), QString());
    lblpull->setAccessibleName(QStringLiteral("Lever"));
    lblpull->setAccessibleDescription(QStringLiteral("Click to pull the lever"));
    shpspin = addShape(this, "shpspin", twips(KnobLeft, KnobRest, KnobWidth, KnobHeight), Shape::Kind::Circle,
                       Shape::Fill::Black);
    imgcoins = addLabel(this, "imgcoins", twips(270, 1260, 1725, 645), QString());
    imgcoins->setPixmap(picturePixmap(Picture::Coins, devicePixelRatioF()));
    imgcoins->setScaledContents(true);
    imgcoins->setAccessibleName(pictureDescription(Picture::Coins));
    imgcoins->hide();
    Shape6 = addShape(this, "Shape6", twips(225, 1215, 1815, 735), Shape::Kind::Rectangle, Shape::Fill::Outline);
    Shape5 = addShape(this, "Shape5", twips(2340, 1575, 150, 195), Shape::Kind::Rectangle, Shape::Fill::Black);
    Shape4 = addShape(this, "Shape4", twips(2205, 1395, 150, 510), Shape::Kind::Rectangle, Shape::Fill::Black);
    Shape3 = addShape(this, "Shape3", twips(45, 45, 2175, 2085), Shape::Kind::Rectangle, Shape::Fill::Outline);
    shpbar = addShape(this, "shpbar", twips(2430, 585, 150, 1140), Shape::Kind::Rectangle, Shape::Fill::Black);
    lblspin3 = addReel(this, "lblspin3", twips(1485, 135, 600, 555));
    lblspin2 = addReel(this, "lblspin2", twips(810, 135, 600, 555));

    stackControls(
        {Picture1},
        {lblspin1, Label1, lblpull, shpspin, imgcoins, Shape6, Shape5, Shape4, Shape3, shpbar, lblspin3, lblspin2});
    setTabChain({Picture1});

    connect(lblpull, &ClickLabel::clicked, this, &Slot::lblpull_Click);
    connect(Timer1, &QTimer::timeout, this, &Slot::Timer1_Timer);
}

void Slot::scaleChanged(qreal devicePixelRatio)
{
    imgcoins->setPixmap(picturePixmap(Picture::Coins, devicePixelRatio));
}

void Slot::Form_Load() { seedRandom(clockSeed()); }

int Slot::knobTop() const { return shpspin->y() * TwipsPerPixel; }

bool Slot::coinsShown() const { return !imgcoins->isHidden(); }

void Slot::setKnobTop(int top) { shpspin->setGeometry(twips(KnobLeft, top, KnobWidth, KnobHeight)); }

void Slot::lblpull_Click()
{
    setKnobTop(KnobPulled);
    // A pull while the knob is still down counts the 300 milliseconds afresh.
    Timer1->start();

    const ReelDraw draw = drawReels(m_random);
    lblspin1->setText(QString::number(draw.digits[0]));
    lblspin2->setText(QString::number(draw.digits[1]));
    lblspin3->setText(QString::number(draw.digits[2]));

    if (draw.anySeven()) {
        imgcoins->show();
        m_beep();
    } else {
        imgcoins->hide();
    }

    if (draw.allSevens()) {
        const int answer = windows().messageBox(QStringLiteral("Yaaaaaa, you like?"),
                                                MsgStyle::Exclamation + MsgStyle::YesNo, QStringLiteral("Hooray!"));
        if (answer == IdYes)
            windows().messageBox(QStringLiteral("Good!"), MsgStyle::Exclamation, QStringLiteral("777"));
        else if (answer == IdNo)
            windows().messageBox(QStringLiteral("Do what you want..."), MsgStyle::Critical, QStringLiteral("777"));
    }
}

void Slot::Timer1_Timer()
{
    setKnobTop(KnobRest);
    Timer1->stop();
}
