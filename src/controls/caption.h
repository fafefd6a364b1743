#pragma once

#include <QString>

class QFontMetrics;

// Breaks a button caption into lines that fit `width` pixels, at spaces only.
QString wrapCaption(const QString &caption, const QFontMetrics &metrics, int width);
// The caption as read out: no access-key marks, no line breaks.
QString plainCaption(const QString &caption);
