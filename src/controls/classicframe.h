#pragma once

#include <QGroupBox>

// A frame in the classic manner: an etched rectangle whose top edge runs
// through the middle of the caption, drawn over the frame's own face, which
// hides the plain graphics beneath it.
//
// A frame with a red bold caption paints it so itself; the frame keeps the font
// and colours of the surface it stands on, and so do the controls placed in it.
class ClassicFrame : public QGroupBox
{
    Q_OBJECT

public:
    enum class CaptionStyle { Plain, RedBold };

    ClassicFrame(const QString &caption, QWidget *parent, CaptionStyle style = CaptionStyle::Plain);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CaptionStyle m_captionStyle;
};
