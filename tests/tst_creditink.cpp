#include "testmain.h"

#include "about/creditink.h"
#include "controls/design.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

// A surface shaped like the credits buffer, in `ratio` device pixels per
// pixel, with something other than one flat colour to blend into.
QImage surface(qreal ratio)
{
    QImage image(qRound(431 * ratio), qRound(279 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 7) % 256, (y * 3) % 256, 255 - y * 255 / image.height());
    }
    return image;
}

// The largest difference of any channel of any pixel, and where it is.
QString worstDifference(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int difference = std::max(
                {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            if (difference > tolerance)
                return QStringLiteral("off by %1 at %2, %3").arg(difference).arg(x).arg(y);
        }
    }
    return {};
}

} // namespace

class TestCreditInk : public QObject
{
    Q_OBJECT

private slots:
    void printsAsTheToolkitPrints_data();
    void printsAsTheToolkitPrints();
    void linesOutOfViewChangeNothing_data();
    void linesOutOfViewChangeNothing();
    void inkGoneAboveComesBack();
};

void TestCreditInk::printsAsTheToolkitPrints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("ratio");

    const QString credits = QStringLiteral("Pictures and Icons");
    const QString wide = QStringLiteral("Thanks to Wolfgang, Ajay, Tove and Yvonne; ").repeated(12);
    QVERIFY(wide.size() > CreditInk::LongLineLength);
    // The screens the frames are held to, at 100 % and 200 %.
    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray at = " at " + QByteArray::number(ratio);
        QTest::newRow("white" + at) << credits << 250 << QColor(Qt::white) << ratio;
        QTest::newRow("blue, half transparent coverage" + at) << credits << 100 << QColor(109, 109, 255) << ratio;
        QTest::newRow("cut by the top edge" + at) << credits << -6 << QColor(Qt::black) << ratio;
        QTest::newRow("cut by the bottom edge" + at) << credits << 270 << QColor(Qt::white) << ratio;
        QTest::newRow("marks above and below" + at)
            << QStringLiteral("\u00c5ngstr\u00f6m j\u00e4gt Qy|") << 200 << QColor(200, 200, 255) << ratio;
        QTest::newRow("wider than the box" + at) << QString(60, u'W') << 150 << QColor(Qt::white) << ratio;
        QTest::newRow("long enough to be cut down first" + at) << wide << 120 << QColor(Qt::white) << ratio;
    }
}

// Printing a line must leave what the toolkit leaves when it draws the whole
// line centred at that height: the same pixels, colours and coverage.
void TestCreditInk::printsAsTheToolkitPrints()
{
    QFETCH(QString, text);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    QFETCH(qreal, ratio);

    const QFont font = arialFont(12, true);
    QImage printed = surface(ratio);
    QImage expected = printed.copy();
    {
        QPainter painter(&expected);
        const QFontMetricsF metrics(font, &expected);
        painter.setFont(font);
        painter.setPen(colour);
        const qreal left = expected.deviceIndependentSize().width() / 2 - metrics.horizontalAdvance(text) / 2;
        painter.drawText(QPointF(left, y + metrics.ascent()), text);
    }
    QVERIFY(expected != printed);

    CreditInk ink(QStringList{QStringLiteral("before"), text}, font, printed);
    ink.print(printed, 1, y, colour.rgb());
    const QString difference = worstDifference(printed, expected, 1);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Printed again from the ink already rendered, somewhere else.
    QImage again = surface(ratio);
    ink.print(again, 1, y, colour.rgb());
    QCOMPARE(again, printed);
}

void TestCreditInk::linesOutOfViewChangeNothing_data()
{
    QTest::addColumn<int>("y");

    QTest::newRow("a line below the bottom edge") << 279 + 18;
    QTest::newRow("far below") << 10000;
    QTest::newRow("two lines above the top") << -36;
    QTest::newRow("far above") << -10000;
}

void TestCreditInk::linesOutOfViewChangeNothing()
{
    QFETCH(int, y);

    const QImage before = surface(1.0);
    QImage target = before.copy();
    CreditInk ink(QStringList{QStringLiteral("\u00c5ngstr\u00f6m Qy|")}, arialFont(12, true), target);
    ink.print(target, 0, y, qRgb(255, 255, 255));
    QCOMPARE(target, before);
}

// Lines rise and their ink goes once they are gone above the top; a line
// brought back is rendered again, not printed from nothing.
void TestCreditInk::inkGoneAboveComesBack()
{
    const QImage before = surface(1.0);
    QImage seen = before.copy();
    const QStringList lines{QStringLiteral("one"), QStringLiteral("two")};
    CreditInk ink(lines, arialFont(12, true), seen);
    ink.print(seen, 0, 100, qRgb(255, 255, 255));
    ink.print(seen, 1, 118, qRgb(255, 255, 255));
    QVERIFY(seen != before);

    QImage gone = before.copy();
    ink.print(gone, 0, -1000, qRgb(255, 255, 255));
    ink.print(gone, 1, -982, qRgb(255, 255, 255));
    QCOMPARE(gone, before);

    QImage back = before.copy();
    ink.print(back, 0, 100, qRgb(255, 255, 255));
    ink.print(back, 1, 118, qRgb(255, 255, 255));
    QCOMPARE(back, seen);
}

ZORBLAT_TEST_MAIN(TestCreditInk)

#include "tst_creditink.moc"
