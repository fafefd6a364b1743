#pragma once

#include "generator/generatorwindow.h"

// The main fake-error window, shown after the splash: the generator and an
// About button.
class MainWindow : public GeneratorWindow
{
    Q_OBJECT

public:
    explicit MainWindow(WindowSet &windows);

    void load() override;

public slots:
    void showAbout();
};
