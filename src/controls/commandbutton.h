#pragma once

#include <QPushButton>

// A command button whose access key clicks it at once, as a mouse click does,
// instead of showing the button pressed for a while first.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent *event) override;
};
