#pragma once

#include "windows/formwindow.h"

// The borderless splash window shown at start-up. A click on its title,
// subtitle or either picture opens the main window.
class SplashWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit SplashWindow(WindowSet &windows);

    // The pointer over the window is the program icon, drawn at the window's scale.
    void scaleChanged(qreal devicePixelRatio) override;

private:
    void openMainWindow();
};
