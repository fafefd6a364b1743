#include "about/creditrules.h"
#include "testmain.h"

#include <QtTest>

class TestCreditRules : public QObject
{
    Q_OBJECT

private slots:
    void creditLineColour_data();
    void creditLineColour();
    void colourTableMatchesRule();
    void creditsFinished_data();
    void creditsFinished();
};

void TestCreditRules::creditLineColour_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("expected");

    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    QTest::newRow("far below") << 5000 << white;
    QTest::newRow("245") << 245 << white;
    QTest::newRow("244, red would pass 255") << 244 << white;
    QTest::newRow("235, both limited") << 235 << QColor(255, 255, 255);
    QTest::newRow("234") << 234 << QColor(254, 254, 255);
    QTest::newRow("100") << 100 << QColor(109, 109, 255);
    QTest::newRow("25, blue just full") << 25 << QColor(27, 27, 255);
    QTest::newRow("24") << 24 << QColor(26, 26, 245);
    QTest::newRow("20") << 20 << QColor(22, 22, 204);
    QTest::newRow("16") << 16 << QColor(17, 17, 163);
    QTest::newRow("15") << 15 << black;
    QTest::newRow("0") << 0 << black;
    QTest::newRow("above the top") << -40 << black;
}

void TestCreditRules::creditLineColour()
{
    QFETCH(int, y);
    QFETCH(QColor, expected);
    QCOMPARE(::creditLineColour(y), expected);
}

// The window looks colours up rather than working them out for each line of
// each tick; the lookup must give the rule's colour at every height.
void TestCreditRules::colourTableMatchesRule()
{
    const CreditColours colours;
    for (int y = -1000; y <= 1000; ++y) {
        if (colours(y) != ::creditLineColour(y).rgb())
            QFAIL(qPrintable(QStringLiteral("y = %1: looked up %2, the rule gives %3")
                                 .arg(y)
                                 .arg(colours(y), 8, 16)
                                 .arg(::creditLineColour(y).rgb(), 8, 16)));
    }
}

void TestCreditRules::creditsFinished_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("finished");

    QTest::newRow("last line gone") << -26 << true;
    QTest::newRow("last line far above") << -10000 << true;
    QTest::newRow("last line at the limit") << -25 << false;
    QTest::newRow("last line still visible") << 100 << false;
}

void TestCreditRules::creditsFinished()
{
    QFETCH(int, y);
    QFETCH(bool, finished);
    QCOMPARE(::creditsFinished(y), finished);
}

ZORBLAT_TEST_MAIN(TestCreditRules)

#include "tst_creditrules.moc"
