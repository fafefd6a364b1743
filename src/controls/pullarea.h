#pragma once

#include <QAbstractButton>

// An area without a look of its own that lies over a drawing and pulls it:
// a click on it, Space or Enter while it has the keyboard focus, or the press
// action of assistive technology, which sees it as a button. It takes the focus
// from the keyboard only, so a click leaves the focus where it was, and shows
// the focus as a dotted frame.
class PullArea : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PullArea(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
