#include "harness.h"
#include "testmain.h"

#include "controls/builders.h"
#include "controls/caption.h"
#include "controls/design.h"
#include "controls/framebox.h"
#include "windows/splashwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void redBoldFrameKeepsItsStyle_data();
    void redBoldFrameKeepsItsStyle();
    void redBoldFrameFitsCaptionsToTheSurfaceFont();
    void accessibleRoles();
    void linesAndShapesKeepEveryEdge_data();
    void linesAndShapesKeepEveryEdge();
};

// A control of each kind, built by its builder straight into `parent`.
static QWidget *buildControl(const QString &kind, QWidget *parent)
{
    const QRect geometry(0, 16, 73, 25);
    if (kind == u"button")
        return addButton(parent, "Command1", geometry, QStringLiteral("Better &About"));
    if (kind == u"label")
        return addLabel(parent, "Label1", geometry, QStringLiteral("Caption"));
    if (kind == u"option")
        return addOption(parent, "Option1", geometry, QStringLiteral("Option1"));
    if (kind == u"text box")
        return addTextBox(parent, "Text1", geometry);
    return addPicture(parent, "Picture1", geometry, Picture::Critical, true);
}

void TestControls::redBoldFrameKeepsItsStyle_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"button", "label", "option", "text box", "picture"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The caption is red and bold; what is placed in the frame looks as it would
// on the window beneath.
void TestControls::redBoldFrameKeepsItsStyle()
{
    QFETCH(QString, kind);
    QWidget surface;
    surface.setFont(designFont());
    ClassicFrame *frame = addFrame(&surface, "Frame1", QRect(0, 136, 482, 41), QStringLiteral("Extra Options"),
                                   ClassicFrame::CaptionStyle::RedBold);
    QWidget *control = buildControl(kind, frame);

    // The caption is drawn red, and as wide as the bold face sets it.
    const QImage drawn = frame->grab().toImage();
    int rightmostRed = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) == DesignRed)
                rightmostRed = qMax(rightmostRed, x);
        }
    }
    QFont heading = surface.font();
    heading.setBold(true);
    const int captionStart = 10; // the caption's box starts at 8, with 2 of room
    QVERIFY(rightmostRed > captionStart + QFontMetrics(surface.font()).horizontalAdvance(frame->title()));
    QVERIFY(rightmostRed < captionStart + QFontMetrics(heading).horizontalAdvance(frame->title()) + 2);
    QCOMPARE(control->parentWidget(), frame);
    QVERIFY(!control->font().bold());
    QCOMPARE(control->font(), surface.font());
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(control->palette().color(group, QPalette::WindowText),
                 surface.palette().color(group, QPalette::WindowText));
    }

    // A plain frame passes on the window's look as it is.
    ClassicFrame *plain = addFrame(&surface, "Frame2", QRect(0, 0, 482, 100), QStringLiteral("About"));
    QWidget *inPlain = buildControl(kind, plain);
    QCOMPARE(plain->font(), surface.font());
    QCOMPARE(inPlain->font(), surface.font());
    QCOMPARE(inPlain->palette().color(QPalette::WindowText), surface.palette().color(QPalette::WindowText));
}

// A button's caption is wrapped when the button is built; in a red bold frame
// it is fitted to the regular font it is drawn in, not to the bold heading.
void TestControls::redBoldFrameFitsCaptionsToTheSurfaceFont()
{
    QWidget surface;
    surface.setFont(designFont());
    ClassicFrame *frame = addFrame(&surface, "Frame1", QRect(0, 136, 482, 41), QStringLiteral("Extra Options"),
                                   ClassicFrame::CaptionStyle::RedBold);
    const QRect geometry(0, 16, 73, 25);
    const QString caption = QStringLiteral("Better &About");
    QPushButton *inFrame = addButton(frame, "Command4", geometry, caption);
    QPushButton *onSurface = addButton(&surface, "Command5", geometry, caption);
    QCOMPARE(inFrame->text(), onSurface->text());
    // The heading font would have wrapped this caption: the check above can tell.
    QFont heading = surface.font();
    heading.setBold(true);
    QFontMetrics bold(heading);
    const int margin = 2 * inFrame->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, inFrame);
    QVERIFY(wrapCaption(caption, bold, geometry.width() - margin) != onSurface->text());
}

// Assistive technology reads a picture box as a picture (a pressable one with
// a press action), the program's windows as windows, and the credits' frame
// box as the frame it is.
void TestControls::accessibleRoles()
{
    Harness h;
    auto *splash = qobject_cast<SplashWindow *>(h.windows.show(WindowName::Splash));
    QVERIFY(splash);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(splash);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);

    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(findControl<PictureBox>(splash, "Picture1"));
    QVERIFY(picture);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Critical icon"));
    QVERIFY(picture->actionInterface());
    QVERIFY(picture->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    QWidget surface;
    auto *still = addPicture(&surface, "Picture1", QRect(0, 0, 41, 41), Picture::Critical, false);
    QVERIFY(!QAccessible::queryAccessibleInterface(still)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    auto *frameBox = new FrameBox(&surface);
    auto *frame = new QFrame(&surface);
    QCOMPARE(QAccessible::queryAccessibleInterface(frameBox)->role(),
             QAccessible::queryAccessibleInterface(frame)->role());
    QCOMPARE_NE(QAccessible::queryAccessibleInterface(&surface)->role(), QAccessible::Window);
}

void TestControls::linesAndShapesKeepEveryEdge_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("pen"); // device pixels
    QTest::newRow("100 %") << 1.0 << 1;
    QTest::newRow("125 %") << 1.25 << 1;
    QTest::newRow("150 %") << 1.5 << 2;
    QTest::newRow("175 %") << 1.75 << 2;
    QTest::newRow("200 %") << 2.0 << 2;
}

// Drawn at a scale where the controls' edges fall inside device pixels, a
// line and an outline keep every edge, as wide as the scale rounded, inside
// their boxes.
void TestControls::linesAndShapesKeepEveryEdge()
{
    QFETCH(qreal, scale);
    QFETCH(int, pen);

    QWidget surface;
    surface.resize(64, 48);
    surface.setAutoFillBackground(true);
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    surface.setPalette(palette);
    // Odd positions: at 125 % and 175 % their edges fall inside device pixels.
    addHorizontalLine(&surface, "Line1", QPoint(3, 5), QPoint(57, 5));
    auto *shape = addShape(&surface, "Shape3", QRect(3, 11, 55, 33), Shape::Kind::Rectangle, Shape::Fill::Outline);

    QImage image(QSize(qCeil(64 * scale), qCeil(48 * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    surface.render(&image);
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const auto inside = [&](const QRect &logical) {
        return QRect(QPoint(qCeil(logical.left() * scale - 1e-6), qCeil(logical.top() * scale - 1e-6)),
                     QPoint(qFloor((logical.right() + 1) * scale + 1e-6) - 1,
                            qFloor((logical.bottom() + 1) * scale + 1e-6) - 1));
    };

    // The line: `pen` dark rows in every column of its length, all in its box.
    const QRect line = inside(surface.findChild<Line *>()->geometry());
    for (int x = line.left(); x <= line.right(); ++x) {
        int rows = 0;
        for (int y = 0; y < qCeil(9 * scale); ++y) {
            if (dark(x, y)) {
                QVERIFY2(line.contains(x, y), qPrintable(QStringLiteral("line ink at %1,%2").arg(x).arg(y)));
                ++rows;
            }
        }
        QVERIFY2(rows == pen, qPrintable(QStringLiteral("column %1: %2 rows").arg(x).arg(rows)));
    }

    // The outline: its four edges, `pen` pixels deep, on the box's outermost
    // whole device pixels; nothing just inside them.
    const QRect box = inside(shape->geometry());
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int d = 0; d < pen; ++d) {
            QVERIFY2(dark(x, box.top() + d) && dark(x, box.bottom() - d),
                     qPrintable(QStringLiteral("top or bottom edge missing at x = %1").arg(x)));
        }
        if (x > box.left() + pen && x < box.right() - pen)
            QVERIFY(!dark(x, box.top() + pen) && !dark(x, box.bottom() - pen));
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int d = 0; d < pen; ++d) {
            QVERIFY2(dark(box.left() + d, y) && dark(box.right() - d, y),
                     qPrintable(QStringLiteral("left or right edge missing at y = %1").arg(y)));
        }
        if (y > box.top() + pen && y < box.bottom() - pen)
            QVERIFY(!dark(box.left() + pen, y) && !dark(box.right() - pen, y));
    }
}

ZORBLAT_TEST_MAIN(TestControls)
#include "tst_controls.moc"
