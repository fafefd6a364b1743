#pragma once

#include "shell/formwindow.h"

// The plain About window.
class Form2 : public FormWindow
{
    Q_OBJECT

public:
    explicit Form2(WindowSet &windows);
};
