#include "generator/formextra.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "generator/errorcomposer.h"
#include "shell/twips.h"
#include "shell/windowset.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FormExtra::FormExtra(WindowSet &windows)
    : FormWindow(windows, WindowName::FormExtra, QSize(7230, 2745),
                 QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!"))
    , m_controls(this)
{
    // The shared controls sit where both designs put them; only the extra
    // strip and the stacking and focus orders are this window's own.
    Command5 = addButton(this, "Command5", twips(1320, 2280, 1095, 375), QStringLiteral("S&lot Machine"));
    // One line high: the caption stays on one line, with thinner side margins.
    Command5->setText(QStringLiteral("S&lot Machine"));
    Frame3 = addFrame(this, "Frame3", twips(0, 2040, 7215, 615), QStringLiteral("Extra Options"),
                      ClassicFrame::CaptionStyle::RedBold);
    Command4 = addButton(Frame3, "Command4", twips(0, 240, 1095, 375), QStringLiteral("Better &About"));

    const GeneratorControls &c = m_controls;
    stackControls({Command5, Frame3, c.Text1, c.Picture1, c.Picture2, c.Picture3, c.Picture4, c.Command1, c.Option1,
                   c.Option2, c.Option3, c.Option4, c.Command2, c.Text2, c.Frame1, c.Frame2},
                  {c.Label1, c.Label3, c.Label4, c.Line1, c.Label2, c.Label5});
    setTabChain({c.Text2, c.Command2, c.Option1, c.Option2, c.Option3, c.Option4, c.Command1, c.Picture4, c.Picture3,
                 c.Picture2, c.Picture1, c.Text1, Command4, Command5});

    connect(c.Command1, &QPushButton::clicked, this, &FormExtra::Command1_Click);
    connect(c.Command2, &QPushButton::clicked, this, &FormExtra::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &FormExtra::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FormExtra::Command5_Click);
}

void FormExtra::Form_Load()
{
    windows().messageBox(QStringLiteral("I knew that!"), MsgStyle::Exclamation, QStringLiteral("Zorblat"));
}

void FormExtra::Command1_Click() { generate(windows(), name(), m_controls, GenerateVariant::Return); }

void FormExtra::Command2_Click() { generate(windows(), name(), m_controls, GenerateVariant::NoReturn); }

void FormExtra::Command4_Click() { windows().show(WindowName::About); }

void FormExtra::Command5_Click() { windows().show(WindowName::Slot); }
