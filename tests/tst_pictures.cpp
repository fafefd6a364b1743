#include "testmain.h"

#include "pictures/pictures.h"

#include <QImage>

#include <algorithm>
#include <cmath>

// How far apart two drawings of the same size are: the mean of each pixel's
// largest channel difference, and the share of pixels off by more than a
// quarter of the range.
struct Difference
{
    double mean = 0;
    double farOff = 0;
};

Difference compareImages(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    int far = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int d = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            sum += d;
            far += d > 64;
        }
    }
    const double pixels = double(x.width()) * x.height();
    return {sum / pixels, far / pixels};
}

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void vectorDrawingMatchesCommittedPictures_data();
    void vectorDrawingMatchesCommittedPictures();
    void everyScaleDrawsOnePicturePixelPerDevicePixel_data();
    void everyScaleDrawsOnePicturePixelPerDevicePixel();
};

void TestPictures::vectorDrawingMatchesCommittedPictures_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QString>("png");
    QTest::addColumn<int>("ratio");
    const std::pair<Picture, const char *> pictures[] = {{Picture::Icon, "icon"},
                                                         {Picture::Critical, "critical"},
                                                         {Picture::Exclamation, "exclamation"},
                                                         {Picture::Information, "information"},
                                                         {Picture::Question, "question"},
                                                         {Picture::Coins, "coins"}};
    for (const auto &[picture, name] : pictures) {
        QTest::addRow("%s at 100 %%", name) << picture << QStringLiteral(":/pictures/%1.png").arg(name) << 1;
        QTest::addRow("%s at 200 %%", name) << picture << QStringLiteral(":/pictures/%1@2x.png").arg(name) << 2;
    }
}

// The pictures of the scales in between come from the vector drawings, so
// those must draw what the committed pictures show: same size, same place,
// the same colours up to the anti-aliasing of two renderers.
void TestPictures::vectorDrawingMatchesCommittedPictures()
{
    QFETCH(Picture, picture);
    QFETCH(QString, png);
    QFETCH(int, ratio);

    const QImage committed(png);
    QVERIFY(!committed.isNull());
    QCOMPARE(committed.size(), pictureSize(picture) * ratio);
    const QImage rendered = renderPicture(picture, ratio);
    QCOMPARE(rendered.size(), committed.size());
    const Difference difference = compareImages(rendered, committed);
    // A drawing shifted by one pixel, or with a part missing, is far beyond this.
    QVERIFY2(difference.mean < 5 && difference.farOff < 0.005,
             qPrintable(QStringLiteral("mean difference %1, %2 % of the pixels far off")
                            .arg(difference.mean)
                            .arg(100 * difference.farOff)));
}

void TestPictures::everyScaleDrawsOnePicturePixelPerDevicePixel_data()
{
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// A picture is drawn unscaled: at any scale the pixmap spans its design size
// and has as many pixels as the screen has there, so nothing stretches it.
// Between the committed sizes it is the vector drawing, not a resampled one.
void TestPictures::everyScaleDrawsOnePicturePixelPerDevicePixel()
{
    QFETCH(double, ratio);
    for (const Picture picture : {Picture::Icon, Picture::Critical, Picture::Exclamation, Picture::Information,
                                  Picture::Question, Picture::Coins}) {
        const QPixmap pixmap = picturePixmap(picture, ratio);
        const QSize design = pictureSize(picture);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.width(), int(std::ceil(design.width() * ratio)));
        QCOMPARE(pixmap.height(), int(std::ceil(design.height() * ratio)));
        if (ratio != 1.0 && ratio != 2.0)
            QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_RGB32), renderPicture(picture, ratio));
    }
}

ZORBLAT_TEST_MAIN(TestPictures)

#include "tst_pictures.moc"
