#pragma once

#include "shell/formwindow.h"

// The credits window.
class About : public FormWindow
{
    Q_OBJECT

public:
    explicit About(WindowSet &windows);
};
