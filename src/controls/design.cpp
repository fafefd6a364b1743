#include "controls/design.h"

#include <QPalette>
#include <QWidget>

namespace {

// A font that takes nothing from the desktop's default font: every property
// is set, so that none is filled in from it.
QFont classicFont(const QStringList &families, qreal pointSize, bool bold, bool italic)
{
    QFont font(families.first());
    font.setFamilies(families);
    font.setStyleName(QString());
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    font.setFixedPitch(false);
    font.setKerning(true);
    font.setStretch(QFont::Unstretched);
    font.setCapitalization(QFont::MixedCase);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    return font;
}

} // namespace

QFont designFont(qreal pointSize, bool bold, bool italic)
{
    return classicFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                        QStringLiteral("DejaVu Sans")},
                       pointSize, bold, italic);
}

QFont arialFont(qreal pointSize, bool bold)
{
    return classicFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                        QStringLiteral("DejaVu Sans")},
                       pointSize, bold, false);
}

void makeRedBold(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, DesignRed);
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}
