#pragma once

#include "generator/generatorwindow.h"

// The extra-mode fake-error window: the generator of the main window, without
// its About button, plus the "Extra Options" strip that opens the credits
// window and the slot machine.
class ExtraWindow : public GeneratorWindow
{
    Q_OBJECT

public:
    explicit ExtraWindow(WindowSet &windows);

    void load() override;

public slots:
    void showCredits();
    void showSlotMachine();
};
