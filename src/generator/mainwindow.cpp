#include "generator/mainwindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "windows/twips.h"
#include "windows/windowset.h"

#include <QPushButton>

MainWindow::MainWindow(WindowSet &windows)
    : GeneratorWindow(windows, WindowName::Main, QSize(7215, 1935),
                      QStringLiteral("Zorblat-The Ultimate Error Generator!"))
{
    QPushButton *aboutButton = addButton(clientArea(), "Command3", twips(2040, 1560, 855, 315),
                                         QStringLiteral("A&bout"));

    const auto c = [this](const char *designName) { return generatorControl(designName); };
    stackControls({c("Text2"), c("Frame1"), aboutButton, c("Command2"), c("Option4"), c("Option3"), c("Option2"),
                   c("Option1"), c("Command1"), c("Picture4"), c("Picture3"), c("Picture2"), c("Picture1"), c("Text1"),
                   c("Frame2")},
                  {c("Label5"), c("Label2"), c("Line1"), c("Label4"), c("Label3"), c("Label1")});
    setTabChain({c("Text1"), c("Picture1"), c("Picture2"), c("Picture3"), c("Picture4"), c("Command1"), c("Option1"),
                 c("Option2"), c("Option3"), c("Option4"), c("Command2"), aboutButton, c("Text2")});

    connect(aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);
}

void MainWindow::load()
{
    windows().messageBox({.text = QStringLiteral("Somewhere inside this program is a hidden \"extra\" options mode!"),
                          .title = QStringLiteral("Zorblat"),
                          .icon = MessageBoxIcon::Exclamation});
}

void MainWindow::showAbout() { windows().show(WindowName::About); }
