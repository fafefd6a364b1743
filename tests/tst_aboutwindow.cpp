#include "harness.h"
#include "testmain.h"

#include "about/aboutwindow.h"
#include "controls/clicklabel.h"
#include "controls/picturebox.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "windows/splashwindow.h"
#include "windows/twips.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// The road to the About window: splash, main window (past its teaser), "A&bout".
struct AboutFixture : Harness
{
    AboutFixture()
    {
        windows.show(WindowName::Splash);
        windows.hide(WindowName::Splash);
        auto *main = qobject_cast<MainWindow *>(windows.show(WindowName::Main));
        QTest::mouseClick(findControl<QPushButton>(main, "Command3"), Qt::LeftButton);
        about = windows.window<AboutWindow>(WindowName::About);
        boxes.requests.clear();
    }

    // The window's controls, by their design names.
    QGroupBox *frame() const { return about->findChild<QGroupBox *>(QStringLiteral("Frame1")); }
    PictureBox *picture() const { return about->findChild<PictureBox *>(QStringLiteral("Picture1")); }
    QLabel *label(const char *name) const { return about->findChild<QLabel *>(QLatin1String(name)); }

    // A click where the window system would deliver it: to whatever lies at
    // `pos` of the window.
    void clickAt(QPoint pos) { QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, pos); }
    QPoint centreOf(QWidget *control) const { return control->mapTo(about, control->rect().center()); }

    AboutWindow *about = nullptr;
};

// What the windows look like at one moment.
struct WindowStates
{
    QString prompt;
    bool mainVisible = false;
    bool aboutVisible = false;
    bool extraLoaded = false;
    bool extraVisible = false;

    friend bool operator==(const WindowStates &, const WindowStates &) = default;
};

namespace QTest {
template <> char *toString(const WindowStates &s)
{
    return qstrdup(
        qPrintable(QStringLiteral("{%1: MainWindow %2, About %3, ExtraWindow %4}")
                       .arg(s.prompt, s.mainVisible ? "visible" : "hidden", s.aboutVisible ? "visible" : "hidden",
                            s.extraVisible      ? "visible"
                                : s.extraLoaded ? "hidden"
                                                : "not loaded")));
}
} // namespace QTest

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void hiddenEntryShowsTwoBoxesThenExtraMode();
    void clicksElsewhereDoNothing_data();
    void clicksElsewhereDoNothing();
    void pictureGivesNoSign();
    void focusedPictureLooksAndReadsLikeAnyOther();
    void mainAndAboutStayHiddenAfterEntry();
    void designLayout();
};

void TestAboutWindow::hiddenEntryShowsTwoBoxesThenExtraMode()
{
    AboutFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.about));
    QList<WindowStates> seen;
    f.boxes.duringBox = [&](const MessageBoxRequest &request) {
        seen.append({request.text, f.windows.isVisible(WindowName::Main), f.windows.isVisible(WindowName::About),
                     f.windows.isLoaded(WindowName::Extra), f.windows.isVisible(WindowName::Extra)});
    };

    f.clickAt(f.centreOf(f.picture()));

    QCOMPARE(f.boxes.requests,
             (QList<MessageBoxRequest>{
                 {QStringLiteral("You just found the \"hidden\" options! Congrats!"), QStringLiteral("Zorblat"),
                  MessageBoxIcon::Exclamation},
                 {QStringLiteral("I knew that!"), QStringLiteral("Zorblat"), MessageBoxIcon::Exclamation}}));
    QCOMPARE(seen,
             (QList<WindowStates>{
                 {QStringLiteral("You just found the \"hidden\" options! Congrats!"), false, true, false, false},
                 {QStringLiteral("I knew that!"), false, false, true, false}}));
    QVERIFY(f.windows.isVisible(WindowName::Extra));
    // Hidden, not closed.
    QVERIFY(f.windows.isLoaded(WindowName::Main) && !f.windows.isVisible(WindowName::Main));
    QVERIFY(f.windows.isLoaded(WindowName::About) && !f.windows.isVisible(WindowName::About));
    QCOMPARE(f.endCalls, 0);
}

void TestAboutWindow::clicksElsewhereDoNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("frame caption") << QStringLiteral("Frame1 caption");
    QTest::newRow("inside the frame") << QStringLiteral("Frame1");
    QTest::newRow("Label1") << QStringLiteral("Label1");
    QTest::newRow("Label2") << QStringLiteral("Label2");
    QTest::newRow("Label3") << QStringLiteral("Label3");
    QTest::newRow("bare surface") << QStringLiteral("Form2");
}

void TestAboutWindow::clicksElsewhereDoNothing()
{
    QFETCH(QString, target);
    AboutFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.about));
    AboutWindow *w = f.about;
    QGroupBox *frame = f.frame();
    QPoint pos;
    if (target == u"Frame1 caption")
        pos = frame->geometry().topLeft() + QPoint(20, 3);
    else if (target == u"Frame1") // the frame's own surface, below and beside the labels
        pos = frame->mapTo(w, QPoint(frame->width() - 4, frame->height() - 4));
    else if (target == u"Form2")
        pos = QPoint(3, w->height() / 2);
    else
        pos = f.centreOf(w->findChild<QWidget *>(target));
    QVERIFY(!f.picture()->geometry().contains(frame->mapFrom(w, pos)));

    f.clickAt(pos);
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, pos);

    QVERIFY(f.boxes.requests.isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(f.windows.isVisible(WindowName::Main));
    QVERIFY(!f.windows.isLoaded(WindowName::Extra));
}

void TestAboutWindow::pictureGivesNoSign()
{
    AboutFixture f;
    AboutWindow *w = f.about;
    PictureBox *picture = f.picture();
    QVERIFY(picture);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The picture is the window's only stop for the keyboard, and has it from the start.
    QCOMPARE(QApplication::focusWidget(), picture);
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    for (QWidget *child : w->findChildren<QWidget *>()) {
        if (child != picture)
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }
    // Keys do nothing on it.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down})
        QTest::keyClick(w->windowHandle(), key);
    QVERIFY(f.boxes.requests.isEmpty());
    // No pointer hint: the window's arrow, inherited.
    QVERIFY(!picture->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(picture->cursor().shape(), Qt::ArrowCursor);
    // To assistive technology a picture with nothing to press, not a button.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(access->role(), QAccessible::Graphic);
    QVERIFY(!access->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Held down under the pointer it looks as it did.
    const QImage before = picture->grab().toImage();
    QTest::mousePress(picture, Qt::LeftButton, {}, picture->rect().center());
    QCOMPARE(picture->grab().toImage(), before);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, picture->rect().center());
}

// With the keyboard focus the secret picture shows the same mark as any
// other picture box, and reads out the same to assistive technology: the
// splash's right picture is the same picture in the same borderless box.
void TestAboutWindow::focusedPictureLooksAndReadsLikeAnyOther()
{
    AboutFixture f;
    auto *splash = f.windows.window<SplashWindow>(WindowName::Splash);
    QVERIFY(splash);
    f.windows.show(WindowName::Splash);
    splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    QCOMPARE(tabStops(1), QStringList{QStringLiteral("Picture2")});
    const QImage other = findControl<PictureBox>(splash, "Picture2")->grab().toImage();
    QAccessibleInterface *otherReading = QAccessible::queryAccessibleInterface(
        findControl<PictureBox>(splash, "Picture2"));
    f.windows.hide(WindowName::Splash);

    AboutWindow *w = f.about;
    PictureBox *picture = f.picture();
    QVERIFY(picture);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(picture);
    const QAccessible::Role role = reading->role();
    const QString name = reading->text(QAccessible::Name);
    const QString description = reading->text(QAccessible::Description);
    const QImage unfocused = picture->grab().toImage();
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab); // the focus stays, now shown
    QVERIFY(picture->hasFocus());

    const QImage focused = picture->grab().toImage();
    QVERIFY(focused != unfocused);
    QCOMPARE(focused, other);
    QCOMPARE(reading->role(), role);
    QCOMPARE(reading->role(), otherReading->role());
    QCOMPARE(reading->text(QAccessible::Name), name);
    QCOMPARE(reading->text(QAccessible::Name), otherReading->text(QAccessible::Name));
    QCOMPARE(reading->text(QAccessible::Description), description);
    QCOMPARE(reading->text(QAccessible::Description), otherReading->text(QAccessible::Description));
}

void TestAboutWindow::mainAndAboutStayHiddenAfterEntry()
{
    AboutFixture f;
    f.about->openExtraMode();
    auto *extra = f.windows.window<ExtraWindow>(WindowName::Extra);
    QVERIFY(extra);
    // Whatever the extra mode does, it never leads back.
    QTest::mouseClick(findControl<QPushButton>(extra, "Command1"), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(extra, "Command5"), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(extra, "Command4"), Qt::LeftButton);
    f.windows.close(WindowName::SlotMachine);
    f.windows.close(WindowName::Credits);
    QVERIFY(f.windows.isVisible(WindowName::Extra));
    QVERIFY(f.windows.isLoaded(WindowName::Main) && !f.windows.isVisible(WindowName::Main));
    QVERIFY(f.windows.isLoaded(WindowName::About) && !f.windows.isVisible(WindowName::About));
}

void TestAboutWindow::designLayout()
{
    AboutFixture f;
    AboutWindow *w = f.about;
    QCOMPARE(w->size(), QSize(303, 176));
    QCOMPARE(w->windowTitle(), QStringLiteral("About"));
    QGroupBox *frame = f.frame();
    PictureBox *picture = f.picture();
    QLabel *label1 = f.label("Label1");
    QLabel *label2 = f.label("Label2");
    QLabel *label3 = f.label("Label3");
    QVERIFY(frame && picture && label1 && label2 && label3);
    QCOMPARE(frame->parentWidget(), w);
    QCOMPARE(frame->geometry(), twips(120, 120, 4335, 2415));
    QCOMPARE(frame->title(), QStringLiteral("About Zorblat"));
    // Everything else lies in the frame, placed relative to it.
    const QList<std::pair<QWidget *, QRect>> inFrame = {
        {picture, twips(120, 240, 615, 615)},
        {label3, twips(120, 1920, 4095, 255)},
        {label2, twips(120, 840, 4095, 1455)},
        {label1, twips(720, 240, 3495, 615)},
    };
    for (const auto &[control, geometry] : inFrame) {
        QCOMPARE(control->parentWidget(), frame);
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(picture->contentsRect(), picture->rect()); // no border
    QCOMPARE(picture->picture(), Picture::Critical);
    QCOMPARE(label3->text(), QStringLiteral("Thank You For Using This Program! -Varnesk"));
    QVERIFY(label2->text().contains(u"@example.org"));

    // The texts are read in full: Label1 fits its box, Label2 ends above Label3,
    // and Label3 fits on its line.
    const auto textHeight = [](QLabel *label) {
        return label->fontMetrics()
            .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text())
            .height();
    };
    QVERIFY(textHeight(label1) <= label1->height());
    QVERIFY(label2->y() + textHeight(label2) <= label3->y());
    QVERIFY(label3->fontMetrics().horizontalAdvance(label3->text()) <= label3->width());
    // The picture is above the labels it touches.
    QCOMPARE(frame->childAt(picture->geometry().center()), picture);
}

ZORBLAT_TEST_MAIN(TestAboutWindow)

#include "tst_aboutwindow.moc"
