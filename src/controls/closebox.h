#pragma once

#include <QAbstractButton>

// The title bar's close box: a small raised button with a cross.
class CloseBox : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Width = 16;
    static constexpr int Height = 14;

    explicit CloseBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
