#include "generator/extrawindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "windows/twips.h"
#include "windows/windowset.h"

#include <QPushButton>

ExtraWindow::ExtraWindow(WindowSet &windows)
    : GeneratorWindow(windows, WindowName::Extra, QSize(7230, 2745),
                      QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!"))
{
    // The generator sits where both designs put it; only the extra strip and
    // the stacking and focus orders are this window's own.
    QPushButton *slotMachineButton = addButton(clientArea(), "Command5", twips(1320, 2280, 1095, 375),
                                               QStringLiteral("S&lot Machine"));
    // One line high: the caption stays on one line, with thinner side margins.
    slotMachineButton->setText(QStringLiteral("S&lot Machine"));
    QGroupBox *extraOptionsFrame = addFrame(clientArea(), "Frame3", twips(0, 2040, 7215, 615),
                                            QStringLiteral("Extra Options"), ClassicFrame::CaptionStyle::RedBold);
    QPushButton *creditsButton = addButton(extraOptionsFrame, "Command4", twips(0, 240, 1095, 375),
                                           QStringLiteral("Better &About"));

    const auto c = [this](const char *designName) { return generatorControl(designName); };
    stackControls({slotMachineButton, extraOptionsFrame, c("Text1"), c("Picture1"), c("Picture2"), c("Picture3"),
                   c("Picture4"), c("Command1"), c("Option1"), c("Option2"), c("Option3"), c("Option4"), c("Command2"),
                   c("Text2"), c("Frame1"), c("Frame2")},
                  {c("Label1"), c("Label3"), c("Label4"), c("Line1"), c("Label2"), c("Label5")});
    setTabChain({c("Text2"), c("Command2"), c("Option1"), c("Option2"), c("Option3"), c("Option4"), c("Command1"),
                 c("Picture4"), c("Picture3"), c("Picture2"), c("Picture1"), c("Text1"), creditsButton,
                 slotMachineButton});

    connect(creditsButton, &QPushButton::clicked, this, &ExtraWindow::showCredits);
    connect(slotMachineButton, &QPushButton::clicked, this, &ExtraWindow::showSlotMachine);
}

void ExtraWindow::load()
{
    windows().messageBox({.text = QStringLiteral("I knew that!"),
                          .title = QStringLiteral("Zorblat"),
                          .icon = MessageBoxIcon::Exclamation});
}

void ExtraWindow::showCredits() { windows().show(WindowName::Credits); }

void ExtraWindow::showSlotMachine() { windows().show(WindowName::SlotMachine); }
