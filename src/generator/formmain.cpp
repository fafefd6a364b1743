#include "generator/formmain.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "generator/errorcomposer.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FormMain::FormMain(WindowSet &windows)
    : FormWindow(windows, WindowName::FormMain, QSize(7215, 1935),
                 QStringLiteral("Zorblat-The Ultimate Error Generator!"))
    , m_controls(this)
{
    Command3 = addButton(this, "Command3", twips(2040, 1560, 855, 315), QStringLiteral("A&bout"));

    const GeneratorControls &c = m_controls;
    stackControls({c.Text2, c.Frame1, Command3, c.Command2, c.Option4, c.Option3, c.Option2, c.Option1, c.Command1,
                   c.Picture4, c.Picture3, c.Picture2, c.Picture1, c.Text1, c.Frame2},
                  {c.Label5, c.Label2, c.Line1, c.Label4, c.Label3, c.Label1});
    setTabChain({c.Text1, c.Picture1, c.Picture2, c.Picture3, c.Picture4, c.Command1, c.Option1, c.Option2, c.Option3,
                 c.Option4, c.Command2, Command3, c.Text2});

    connect(c.Command1, &QPushButton::clicked, this, &FormMain::Command1_Click);
    connect(c.Command2, &QPushButton::clicked, this, &FormMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FormMain::Command3_Click);
}

void FormMain::Form_Load()
{
    windows().messageBox(QStringLiteral("Somewhere inside this program is a hidden \"extra\" options mode!"),
                         MsgStyle::Exclamation, QStringLiteral("Zorblat"));
}

void FormMain::Command1_Click() { generate(windows(), name(), m_controls, GenerateVariant::Return); }

void FormMain::Command2_Click() { generate(windows(), name(), m_controls, GenerateVariant::NoReturn); }

void FormMain::Command3_Click() { windows().show(WindowName::Form2); }
