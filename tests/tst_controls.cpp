#include "harness.h"
#include "testmain.h"

#include "controls/builders.h"
#include "controls/caption.h"
#include "controls/design.h"
#include "controls/framebox.h"
#include "shell/form1.h"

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

    QVERIFY(frame->font().bold());
    QCOMPARE(frame->palette().color(QPalette::WindowText), DesignRed);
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
    QFontMetrics bold(frame->font());
    const int margin = 2 * inFrame->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, inFrame);
    QVERIFY(wrapCaption(caption, bold, geometry.width() - margin) != onSurface->text());
}

// Assistive technology reads a picture box as a picture (a pressable one with
// a press action), the program's windows as windows, and the credits' frame
// box as the frame it is.
void TestControls::accessibleRoles()
{
    Harness h;
    auto *splash = qobject_cast<Form1 *>(h.windows.show(WindowName::Form1));
    QVERIFY(splash);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(splash);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);

    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(splash->Picture1);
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

ZORBLAT_TEST_MAIN(TestControls)
#include "tst_controls.moc"
