#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The program's own pictures, compiled in as resources.
enum class Picture { Icon, Critical, Exclamation, Information, Question, Coins };

// The picture at its design size; on a HiDPI screen (devicePixelRatio > 1) the
// double-resolution drawing, so that it stays crisp.
QPixmap picturePixmap(Picture picture, qreal devicePixelRatio = 1.0);
QIcon programIcon();
// What the picture shows, in a few words, for assistive technology.
QString pictureDescription(Picture picture);
// The program icon used as a mouse pointer.
QCursor programIconCursor();
