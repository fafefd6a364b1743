#pragma once

#include "generator/generatorcontrols.h"
#include "shell/formwindow.h"

// The extra-mode fake-error window: the generator of the main window, without
// its About button, plus the "Extra Options" strip that opens the credits
// window and the slot machine.
class ExtraWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit ExtraWindow(WindowSet &windows);

    void load() override;

public slots:
    void generateAndReturn();
    void generateAndEnd();
    void showCredits();
    void showSlotMachine();

private:
    const GeneratorControls m_controls;
};
