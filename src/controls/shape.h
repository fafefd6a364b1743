#pragma once

#include <QWidget>

// A shape control: a rectangle or a circle, drawn as an outline in the
// window-text colour or filled black. The outline is one pixel wide at 100 %
// and the scale rounded to whole device pixels at other scales, always inside
// the box. A circle is as wide as its box is high (or as high as it is wide),
// centred in the box. Shapes take no clicks.
class Shape : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Rectangle, Circle };
    enum class Fill { Outline, Black };

    Shape(QWidget *parent, Kind kind, Fill fill);

    Kind kind() const { return m_kind; }
    Fill fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    Fill m_fill;
};
