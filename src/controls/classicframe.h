#pragma once

#include <QGroupBox>

// A frame in the classic manner: an etched rectangle whose top edge runs
// through the middle of the caption, drawn over the frame's own face, which
// hides the plain graphics beneath it.
//
// A frame with a red bold caption keeps that style to itself: the controls
// placed in it keep the font and colours of the surface the frame stands on.
class ClassicFrame : public QGroupBox
{
    Q_OBJECT

public:
    enum class CaptionStyle { Plain, RedBold };

    ClassicFrame(const QString &caption, QWidget *parent, CaptionStyle style = CaptionStyle::Plain);

    CaptionStyle captionStyle() const { return m_captionStyle; }

protected:
    void childEvent(QChildEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepSurfaceLook(QWidget *control) const;

    CaptionStyle m_captionStyle;
};
