#include "generator/mainwindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "generator/errorcomposer.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

MainWindow::MainWindow(WindowSet &windows)
    : FormWindow(windows, WindowName::Main, QSize(7215, 1935), QStringLiteral("Zorblat-The Ultimate Error Generator!"))
    , m_controls(this)
{
    QPushButton *aboutButton = addButton(this, "Command3", twips(2040, 1560, 855, 315), QStringLiteral("A&bout"));

    const GeneratorControls &c = m_controls;
    stackControls(
        {c.titleEdit, c.titleFrame, aboutButton, c.generateAndEndButton, c.questionOption, c.informationOption,
         c.exclamationOption, c.criticalOption, c.generateAndReturnButton, c.questionPicture, c.informationPicture,
         c.exclamationPicture, c.criticalPicture, c.messageEdit, c.messageFrame},
        {c.rightGenerateLabel, c.leftGenerateLabel, c.iconLine, c.selectIconLabel, c.headingLabel, c.messageLabel});
    setTabChain({c.messageEdit, c.criticalPicture, c.exclamationPicture, c.informationPicture, c.questionPicture,
                 c.generateAndReturnButton, c.criticalOption, c.exclamationOption, c.informationOption,
                 c.questionOption, c.generateAndEndButton, aboutButton, c.titleEdit});

    connect(c.generateAndReturnButton, &QPushButton::clicked, this, &MainWindow::generateAndReturn);
    connect(c.generateAndEndButton, &QPushButton::clicked, this, &MainWindow::generateAndEnd);
    connect(aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);
}

void MainWindow::load()
{
    windows().messageBox({.text = QStringLiteral("Somewhere inside this program is a hidden \"extra\" options mode!"),
                          .title = QStringLiteral("Zorblat"),
                          .icon = MessageBoxIcon::Exclamation});
}

void MainWindow::generateAndReturn() { generate(windows(), name(), m_controls, GenerateVariant::Return); }

void MainWindow::generateAndEnd() { generate(windows(), name(), m_controls, GenerateVariant::NoReturn); }

void MainWindow::showAbout() { windows().show(WindowName::About); }
