#pragma once

#include "shell/formwindow.h"

// The extra-mode fake-error window.
class FormExtra : public FormWindow
{
    Q_OBJECT

public:
    explicit FormExtra(WindowSet &windows);
};
