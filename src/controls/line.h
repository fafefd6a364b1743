#pragma once

#include <QWidget>

// A line control: its whole box in the window-text colour, so a line one
// pixel high is a horizontal line. Lines never take the focus.
class Line : public QWidget
{
    Q_OBJECT

public:
    explicit Line(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
