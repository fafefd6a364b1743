#pragma once

#include "generator/generatorcontrols.h"
#include "shell/formwindow.h"

// The main fake-error window, shown after the splash.
class MainWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit MainWindow(WindowSet &windows);

    void load() override;

public slots:
    void generateAndReturn();
    void generateAndEnd();
    void showAbout();

private:
    const GeneratorControls m_controls;
};
