#pragma once

#include "shell/formwindow.h"

// The "Lucky Seven" slot machine.
class Slot : public FormWindow
{
    Q_OBJECT

public:
    explicit Slot(WindowSet &windows);
};
