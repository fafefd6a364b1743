#include "about/form2.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QGroupBox>

Form2::Form2(WindowSet &windows)
    : FormWindow(windows, WindowName::Form2, QSize(4545, 2640), QStringLiteral("About"))
{
    Frame1 = addFrame(this, "Frame1", twips(120, 120, 4335, 2415), QStringLiteral("About Zorblat"));
    Picture1 = addPicture(Frame1, "Picture1", twips(120, 240, 615, 615), Picture::Critical, false);
    Label3 = addLabel(Frame1, "Label3", twips(120, 1920, 4095, 255),
                      QStringLiteral("Thank You For Using This Program! -Varnesk"));
    Label2 = addLabel(Frame1, "Label2", twips(120, 840, 4095, 1455),
                      QStringLiteral("If you like Zorblat, please help the program fund so that more silly "
                                     "programs can follow. Write to fund@example.org or visit "
                                     "www.example.org/fund."));
    Label2->setWordWrap(true);
    Label1 = addLabel(Frame1, "Label1", twips(720, 240, 3495, 615),
                      QStringLiteral("Zorblat was written and finished in one day, as a joke for my friends."));
    Label1->setWordWrap(true);

    stackControls({Picture1}, {Label3, Label2, Label1});
    setTabChain({Picture1});

    connect(Picture1, &PictureBox::clicked, this, &Form2::Picture1_Click);
}

void Form2::Picture1_Click()
{
    windows().hide(WindowName::FormMain);
    windows().messageBox(QStringLiteral("You just found the \"hidden\" options! Congrats!"), MsgStyle::Exclamation,
                         QStringLiteral("Zorblat"));
    windows().hide(WindowName::Form2);
    windows().show(WindowName::FormExtra);
}
