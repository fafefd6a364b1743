#pragma once

#include "generator/generatorcontrols.h"
#include "shell/formwindow.h"

class QGroupBox;
class QPushButton;

// The extra-mode fake-error window: the generator of the main window, without
// its About button, plus the "Extra Options" strip that opens the credits
// window and the slot machine.
class FormExtra : public FormWindow
{
    Q_OBJECT

public:
    explicit FormExtra(WindowSet &windows);

    void Form_Load() override;

    const GeneratorControls &controls() const { return m_controls; }
    QPushButton *Command5;
    QGroupBox *Frame3;
    QPushButton *Command4;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();

private:
    GeneratorControls m_controls;
};
