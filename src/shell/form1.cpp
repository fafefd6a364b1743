#include "shell/form1.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "shell/twips.h"
#include "shell/windowset.h"

Form1::Form1(WindowSet &windows)
    : FormWindow(windows, WindowName::Form1, QSize(5055, 1290), QStringLiteral("Zorblat"), Border::None)
{
    setCursor(programIconCursor(devicePixelRatioF()));

    Picture2 = addPicture(this, "Picture2", twips(3840, 480, 615, 615), Picture::Critical, false);
    Picture1 = addPicture(this, "Picture1", twips(600, 480, 615, 615), Picture::Critical, false);

    // The subtitle reaches below the window's bottom edge and is cut off there.
    Label2 = addLabel(this, "Label2", twips(0, 840, 5055, 1335), QStringLiteral("The Ultimate Error Generator!"));
    makeRedBold(Label2);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label1 = addLabel(this, "Label1", twips(120, 120, 4815, 615), QStringLiteral("Zorblat"));
    Label1->setFont(designFont(13.5, true, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The pictures take the focus; Space or Enter on them opens the main window
    // as a click does, so the splash can be passed without a mouse.
    Picture1->setPressable(true);
    Picture2->setPressable(true);

    stackControls({Picture2, Picture1}, {Label2, Label1});
    setTabChain({Picture1, Picture2});

    connect(Label1, &ClickLabel::clicked, this, &Form1::Label1_Click);
    connect(Label2, &ClickLabel::clicked, this, &Form1::Label2_Click);
    connect(Picture1, &PictureBox::clicked, this, &Form1::Picture1_Click);
    connect(Picture2, &PictureBox::clicked, this, &Form1::Picture2_Click);
}

void Form1::scaleChanged(qreal devicePixelRatio) { setCursor(programIconCursor(devicePixelRatio)); }

void Form1::Label1_Click() { openMainWindow(); }
void Form1::Label2_Click() { openMainWindow(); }
void Form1::Picture1_Click() { openMainWindow(); }
void Form1::Picture2_Click() { openMainWindow(); }

void Form1::openMainWindow()
{
    windows().hide(WindowName::Form1);
    windows().show(WindowName::FormMain);
}
