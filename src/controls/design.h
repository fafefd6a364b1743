#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The designs' default face, MS Sans Serif, where it is installed; otherwise
// the closest installed sans-serif at the same point size.
QFont designFont(qreal pointSize = 8.25, bool bold = false, bool italic = false);
// The face of the credits, Arial or a metric-compatible stand-in.
QFont arialFont(qreal pointSize, bool bold = false);

inline const QColor DesignRed(255, 0, 0);

// Red bold text, as the designs' headings.
void makeRedBold(QWidget *widget);
