#pragma once

#include "windows/formwindow.h"

// The plain About window. Its icon is the hidden way into the extra mode and
// gives no sign of it: no hand pointer, no button look.
class AboutWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(WindowSet &windows);

public slots:
    // The icon was clicked: the secret is out, and the extra mode takes the
    // place of the main window.
    void openExtraMode();
};
