#include "generator/extrawindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "generator/errorcomposer.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ExtraWindow::ExtraWindow(WindowSet &windows)
    : FormWindow(windows, WindowName::Extra, QSize(7230, 2745),
                 QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!"))
    , m_controls(this)
{
    // The shared controls sit where both designs put them; only the extra
    // strip and the stacking and focus orders are this window's own.
    QPushButton *slotMachineButton = addButton(this, "Command5", twips(1320, 2280, 1095, 375),
                                               QStringLiteral("S&lot Machine"));
    // One line high: the caption stays on one line, with thinner side margins.
    slotMachineButton->setText(QStringLiteral("S&lot Machine"));
    QGroupBox *extraOptionsFrame = addFrame(this, "Frame3", twips(0, 2040, 7215, 615), QStringLiteral("Extra Options"),
                                            ClassicFrame::CaptionStyle::RedBold);
    QPushButton *creditsButton = addButton(extraOptionsFrame, "Command4", twips(0, 240, 1095, 375),
                                           QStringLiteral("Better &About"));

    const GeneratorControls &c = m_controls;
    stackControls(
        {slotMachineButton, extraOptionsFrame, c.messageEdit, c.criticalPicture, c.exclamationPicture,
         c.informationPicture, c.questionPicture, c.generateAndReturnButton, c.criticalOption, c.exclamationOption,
         c.informationOption, c.questionOption, c.generateAndEndButton, c.titleEdit, c.titleFrame, c.messageFrame},
        {c.messageLabel, c.headingLabel, c.selectIconLabel, c.iconLine, c.leftGenerateLabel, c.rightGenerateLabel});
    setTabChain({c.titleEdit, c.generateAndEndButton, c.criticalOption, c.exclamationOption, c.informationOption,
                 c.questionOption, c.generateAndReturnButton, c.questionPicture, c.informationPicture,
                 c.exclamationPicture, c.criticalPicture, c.messageEdit, creditsButton, slotMachineButton});

    connect(c.generateAndReturnButton, &QPushButton::clicked, this, &ExtraWindow::generateAndReturn);
    connect(c.generateAndEndButton, &QPushButton::clicked, this, &ExtraWindow::generateAndEnd);
    connect(creditsButton, &QPushButton::clicked, this, &ExtraWindow::showCredits);
    connect(slotMachineButton, &QPushButton::clicked, this, &ExtraWindow::showSlotMachine);
}

void ExtraWindow::load()
{
    windows().messageBox({.text = QStringLiteral("I knew that!"),
                          .title = QStringLiteral("Zorblat"),
                          .icon = MessageBoxIcon::Exclamation});
}

void ExtraWindow::generateAndReturn() { generate(windows(), name(), m_controls, GenerateVariant::Return); }

void ExtraWindow::generateAndEnd() { generate(windows(), name(), m_controls, GenerateVariant::NoReturn); }

void ExtraWindow::showCredits() { windows().show(WindowName::Credits); }

void ExtraWindow::showSlotMachine() { windows().show(WindowName::SlotMachine); }
