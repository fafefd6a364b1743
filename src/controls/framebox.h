#pragma once

#include <QFrame>
#include <QImage>

// A picture box that shows a finished frame: whatever was last copied into
// its image is what it paints inside its border.
class FrameBox : public QFrame
{
    Q_OBJECT

public:
    explicit FrameBox(QWidget *parent);

    // The drawing area's image, in device pixels of the box's screen.
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
