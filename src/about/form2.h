#pragma once

#include "shell/formwindow.h"

class ClickLabel;
class PictureBox;
class QGroupBox;

// The plain About window. Its icon is the hidden way into the extra mode and
// gives no sign of it: no hand pointer, no button look.
class Form2 : public FormWindow
{
    Q_OBJECT

public:
    explicit Form2(WindowSet &windows);

    QGroupBox *Frame1;
    PictureBox *Picture1;
    ClickLabel *Label3;
    ClickLabel *Label2;
    ClickLabel *Label1;

public slots:
    void Picture1_Click();
};
