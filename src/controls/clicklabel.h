#pragma once

#include <QLabel>

// A label that reports clicks (labels are plain graphics: they never take the focus).
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
