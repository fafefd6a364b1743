#pragma once

#include <QWidget>

// A horizontal line control in the window-text colour along the top of its
// box: one pixel wide at 100 %, the scale rounded to whole device pixels at
// other scales. Lines never take the focus.
class Line : public QWidget
{
    Q_OBJECT

public:
    explicit Line(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
