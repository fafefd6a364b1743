#pragma once

#include "generator/generatorcontrols.h"
#include "shell/formwindow.h"

class QPushButton;

// The main fake-error window, shown after the splash.
class FormMain : public FormWindow
{
    Q_OBJECT

public:
    explicit FormMain(WindowSet &windows);

    void Form_Load() override;

    const GeneratorControls &controls() const { return m_controls; }
    QPushButton *Command3;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    GeneratorControls m_controls;
};
