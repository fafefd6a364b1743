#include "about/aboutwindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "windows/twips.h"
#include "windows/windowset.h"

AboutWindow::AboutWindow(WindowSet &windows)
    : FormWindow(windows, WindowName::About, QSize(4545, 2640), QStringLiteral("About"))
{
    ClassicFrame *frame = addFrame(clientArea(), "Frame1", twips(120, 120, 4335, 2415),
                                   QStringLiteral("About Zorblat"));
    PictureBox *secretEntry = addPicture(frame, "Picture1", twips(120, 240, 615, 615), Picture::Critical, false);
    ClickLabel *thanks = addLabel(frame, "Label3", twips(120, 1920, 4095, 255),
                                  QStringLiteral("Thank You For Using This Program! -Varnesk"));
    ClickLabel *fundAppeal = addLabel(frame, "Label2", twips(120, 840, 4095, 1455),
                                      QStringLiteral("If you like Zorblat, please help the program fund so that more "
                                                     "silly programs can follow. Write to fund@example.org or visit "
                                                     "www.example.org/fund."));
    fundAppeal->setWordWrap(true);
    ClickLabel *story = addLabel(
        frame, "Label1", twips(720, 240, 3495, 615),
        QStringLiteral("Zorblat was written and finished in one day, as a joke for my friends."));
    story->setWordWrap(true);

    stackControls({secretEntry}, {thanks, fundAppeal, story});
    setTabChain({secretEntry});

    connect(secretEntry, &PictureBox::clicked, this, &AboutWindow::openExtraMode);
}

void AboutWindow::openExtraMode()
{
    windows().hide(WindowName::Main);
    windows().messageBox({.text = QStringLiteral("You just found the \"hidden\" options! Congrats!"),
                          .title = QStringLiteral("Zorblat"),
                          .icon = MessageBoxIcon::Exclamation});
    windows().hide(WindowName::About);
    windows().show(WindowName::Extra);
}
