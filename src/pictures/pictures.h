#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// The grey face of the windows, which the pictures are drawn on (the committed
// drawings have it flattened in).
inline const QColor WindowFace(192, 192, 192);

// The program's own pictures, compiled in as resources.
enum class Picture { Icon, Critical, Exclamation, Information, Question, Coins };

// The picture at its design size on a screen of the given device pixel ratio,
// one picture pixel per device pixel: the committed drawings at 100 % and
// 200 %, and at every other scale the vector drawing rendered at exactly that
// size, so that 125 % or 150 % is as sharp as 200 %.
QPixmap picturePixmap(Picture picture, qreal devicePixelRatio = 1.0);
// The vector drawing of the picture rendered at `devicePixelRatio` times its
// design size (rounded up to whole pixels), on the grey window face.
QImage renderPicture(Picture picture, qreal devicePixelRatio);
// The picture's design size in pixels (at 100 %).
QSize pictureSize(Picture picture);
QIcon programIcon();
// A message icon's picture as a message box's icon, where no icon theme has
// one: without the grey face, fitted and centred in the square the box asks
// for, one picture pixel per device pixel at any scale (the committed drawings
// of 32 and 64 pixels, the vector drawing at every other size). Each size is
// drawn once. Null for a picture that is no message icon.
QIcon messageBoxIcon(Picture picture);
// What the picture shows, in a few words, for assistive technology.
QString pictureDescription(Picture picture);
// The program icon used as a mouse pointer.
QCursor programIconCursor(qreal devicePixelRatio);
