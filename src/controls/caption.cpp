#include "controls/caption.h"

#include <QFontMetrics>
#include <QStringList>

QString plainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&' && i + 1 < caption.size()) {
            plain += caption.at(++i); // "&&" reads as one "&"
        } else if (c == u'\n') {
            plain += u' ';
        } else {
            plain += c;
        }
    }
    return plain;
}

QString wrapCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    const QStringList words = caption.split(u' ');
    QStringList lines;
    QString line;
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(plainCaption(candidate)) <= width) {
            line = candidate;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines.join(u'\n');
}
