#pragma once

#include "shell/formwindow.h"

class ClickLabel;
class PictureBox;

// The borderless splash window shown at start-up. A click on its title,
// subtitle or either picture opens the main window.
class Form1 : public FormWindow
{
    Q_OBJECT

public:
    explicit Form1(WindowSet &windows);

    // The pointer over the window is the program icon, drawn at the window's scale.
    void scaleChanged(qreal devicePixelRatio) override;

    PictureBox *Picture2;
    PictureBox *Picture1;
    ClickLabel *Label2;
    ClickLabel *Label1;

private slots:
    void Label1_Click();
    void Label2_Click();
    void Picture1_Click();
    void Picture2_Click();

private:
    void openMainWindow();
};
