#include "about/gradient.h"
#include "testmain.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

class TestGradient : public QObject
{
    Q_OBJECT

private slots:
    void bands_data();
    void bands();
    void bandColours_data();
    void bandColours();
    void rowColours_data();
    void rowColours();
    void renderedImage_data();
    void renderedImage();
};

void TestGradient::bands_data()
{
    QTest::addColumn<int>("height");

    for (int height : {4185, 4200, 4213, 4215, 8370, 1000, 101, 5, 3})
        QTest::newRow(qPrintable(QString::number(height))) << height;
}

void TestGradient::bands()
{
    QFETCH(int, height);

    const std::vector<GradientBand> bands = gradientBands(height);
    QCOMPARE(int(bands.size()), height / 5 + 1);
    QCOMPARE(bands.front().top, 0);
    QCOMPARE(bands.front().blue, 255);
    if (height % 5 == 0)
        QCOMPARE(bands.back().top, height);

    for (std::size_t i = 0; i < bands.size(); ++i) {
        const GradientBand &band = bands[i];
        QCOMPARE(band.top, int(i) * 5);
        QVERIFY2(band.blue >= 0 && band.blue <= 255, qPrintable(QString::number(band.blue)));
        if (i > 0)
            QVERIFY(band.blue <= bands[i - 1].blue);
        // Five bands span what the whole height does in 255 steps.
        const double ideal = 255.0 - 255.0 * band.top / height;
        QVERIFY2(
            std::abs(band.blue - ideal) <= 1.0,
            qPrintable(QStringLiteral("top %1: blue %2, expected about %3").arg(band.top).arg(band.blue).arg(ideal)));
    }

    const int lastTop = bands.back().top;
    const int expectedLast = std::max(0, int(std::nearbyint(255.0 - 255.0 * lastTop / height)));
    QCOMPARE(bands.back().blue, expectedLast);
}

void TestGradient::bandColours_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("blue");

    // Steps of exactly 42.5 put some levels on halves, which go to even.
    QTest::newRow("212.5 goes down") << 30 << 5 << 212;
    QTest::newRow("127.5 goes up") << 30 << 15 << 128;
    QTest::newRow("42.5 goes down") << 30 << 25 << 42;
    QTest::newRow("bottom") << 30 << 30 << 0;
    // The running single-precision level drifts off the exact value 127.5
    // and 42.5 here, so these bands do not round like the exact fraction.
    QTest::newRow("running sum just below a half") << 90 << 45 << 127;
    QTest::newRow("running sum just above a half") << 66 << 55 << 43;
}

void TestGradient::bandColours()
{
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, blue);

    const std::vector<GradientBand> bands = gradientBands(height);
    const auto band = std::find_if(bands.begin(), bands.end(), [top](const GradientBand &b) { return b.top == top; });
    QVERIFY(band != bands.end());
    QCOMPARE(band->blue, blue);
}

void TestGradient::rowColours_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<QList<int>>("rowBlues");

    // Bands of a 30 twip surface: 255 212 170 128 85 42 0 at tops 0, 5, ... 30.
    // Band n covers twips top-1 .. top+5, so where two overlap the later wins.
    QTest::newRow("one twip per pixel") << QSize(
        8, 30) << 1.0 << QList<int>{255, 255, 255, 255, 212, 212, 212, 212, 212, 170, 170, 170, 170, 170, 128,
                                    128, 128, 128, 128, 85,  85,  85,  85,  85,  42,  42,  42,  42,  42,  0};
    // Pixel centres at twips 7.5 and 22.5.
    QTest::newRow("fifteen twips per pixel") << QSize(3, 2) << 15.0 << QList<int>{212, 85};
}

void TestGradient::rowColours()
{
    QFETCH(QSize, size);
    QFETCH(double, twipsPerPixel);
    QFETCH(QList<int>, rowBlues);

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    paintGradient(image, twipsPerPixel);

    QList<int> blues;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb left = image.pixel(0, y);
        QCOMPARE(image.pixel(image.width() - 1, y), left);
        QCOMPARE(left, qRgb(0, 0, qBlue(left)));
        blues.append(qBlue(left));
    }
    QCOMPARE(blues, rowBlues);
}

void TestGradient::renderedImage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<QImage::Format>("format");

    QTest::newRow("96 dpi") << QSize(431, 279) << 15.0 << QImage::Format_RGB32;
    QTest::newRow("200%") << QSize(862, 558) << 7.5 << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("150%, 24-bit") << QSize(647, 419) << 10.0 << QImage::Format_RGB888;
}

void TestGradient::renderedImage()
{
    QFETCH(QSize, size);
    QFETCH(double, twipsPerPixel);
    QFETCH(QImage::Format, format);

    // Start from red so that any pixel the gradient misses shows up.
    QImage image(size, format);
    image.fill(QColor(255, 0, 0));
    paintGradient(image, twipsPerPixel);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), format);

    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const QRgb first = image.pixel(0, y);
        QCOMPARE(qRed(first), 0);
        QCOMPARE(qGreen(first), 0);
        QCOMPARE(qAlpha(first), 255);
        for (int x = 1; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                QFAIL(qPrintable(QStringLiteral("row %1 differs at column %2").arg(y).arg(x)));
        }
        if (y > 0 && qBlue(first) > qBlue(image.pixel(0, y - 1)))
            QFAIL(qPrintable(QStringLiteral("row %1 brighter than the row above").arg(y)));
        const double ideal = 255.0 * (1.0 - (y + 0.5) / height);
        if (std::abs(qBlue(first) - ideal) > 2.0)
            QFAIL(qPrintable(QStringLiteral("row %1: blue %2, expected about %3").arg(y).arg(qBlue(first)).arg(ideal)));
    }

    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY2(qBlue(image.pixel(0, height - 1)) <= 5, qPrintable(QString::number(qBlue(image.pixel(0, height - 1)))));
}

ZORBLAT_TEST_MAIN(TestGradient)
#include "tst_gradient.moc"
