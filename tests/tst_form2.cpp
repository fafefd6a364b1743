#include "harness.h"
#include "testmain.h"

#include "about/form2.h"
#include "controls/clicklabel.h"
#include "controls/picturebox.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/twips.h"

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
        windows.show(WindowName::Form1);
        windows.hide(WindowName::Form1);
        auto *main = qobject_cast<MainWindow *>(windows.show(WindowName::FormMain));
        QTest::mouseClick(findControl<QPushButton>(main, "Command3"), Qt::LeftButton);
        form2 = windows.window<Form2>(WindowName::Form2);
        boxes.requests.clear();
    }

    // A click where the window system would deliver it: to whatever lies at
    // `pos` of the window.
    void clickAt(QPoint pos) { QTest::mouseClick(form2->windowHandle(), Qt::LeftButton, {}, pos); }
    QPoint centreOf(QWidget *control) const { return control->mapTo(form2, control->rect().center()); }

    Form2 *form2 = nullptr;
};

// What the windows look like at one moment.
struct WindowStates
{
    QString prompt;
    bool mainVisible = false;
    bool form2Visible = false;
    bool extraLoaded = false;
    bool extraVisible = false;

    friend bool operator==(const WindowStates &, const WindowStates &) = default;
};

namespace QTest {
template <> char *toString(const WindowStates &s)
{
    return qstrdup(
        qPrintable(QStringLiteral("{%1: MainWindow %2, Form2 %3, ExtraWindow %4}")
                       .arg(s.prompt, s.mainVisible ? "visible" : "hidden", s.form2Visible ? "visible" : "hidden",
                            s.extraVisible      ? "visible"
                                : s.extraLoaded ? "hidden"
                                                : "not loaded")));
}
} // namespace QTest

class TestForm2 : public QObject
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

void TestForm2::hiddenEntryShowsTwoBoxesThenExtraMode()
{
    AboutFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2));
    QList<WindowStates> seen;
    f.boxes.duringBox = [&](const MessageBoxRequest &request) {
        seen.append({request.prompt, f.windows.isVisible(WindowName::FormMain), f.windows.isVisible(WindowName::Form2),
                     f.windows.isLoaded(WindowName::FormExtra), f.windows.isVisible(WindowName::FormExtra)});
    };

    f.clickAt(f.centreOf(f.form2->Picture1));

    QCOMPARE(f.boxes.requests,
             (QList<MessageBoxRequest>{
                 {QStringLiteral("You just found the \"hidden\" options! Congrats!"), 48, QStringLiteral("Zorblat")},
                 {QStringLiteral("I knew that!"), 48, QStringLiteral("Zorblat")}}));
    QCOMPARE(seen,
             (QList<WindowStates>{
                 {QStringLiteral("You just found the \"hidden\" options! Congrats!"), false, true, false, false},
                 {QStringLiteral("I knew that!"), false, false, true, false}}));
    QVERIFY(f.windows.isVisible(WindowName::FormExtra));
    // Hidden, not closed.
    QVERIFY(f.windows.isLoaded(WindowName::FormMain) && !f.windows.isVisible(WindowName::FormMain));
    QVERIFY(f.windows.isLoaded(WindowName::Form2) && !f.windows.isVisible(WindowName::Form2));
    QCOMPARE(f.endCalls, 0);
}

void TestForm2::clicksElsewhereDoNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("frame caption") << QStringLiteral("Frame1 caption");
    QTest::newRow("inside the frame") << QStringLiteral("Frame1");
    QTest::newRow("Label1") << QStringLiteral("Label1");
    QTest::newRow("Label2") << QStringLiteral("Label2");
    QTest::newRow("Label3") << QStringLiteral("Label3");
    QTest::newRow("bare surface") << QStringLiteral("Form2");
}

void TestForm2::clicksElsewhereDoNothing()
{
    QFETCH(QString, target);
    AboutFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2));
    Form2 *w = f.form2;
    QPoint pos;
    if (target == u"Frame1 caption")
        pos = w->Frame1->geometry().topLeft() + QPoint(20, 3);
    else if (target == u"Frame1") // the frame's own surface, below and beside the labels
        pos = w->Frame1->mapTo(w, QPoint(w->Frame1->width() - 4, w->Frame1->height() - 4));
    else if (target == u"Form2")
        pos = QPoint(3, w->height() / 2);
    else
        pos = f.centreOf(w->findChild<QWidget *>(target));
    QVERIFY(!w->Picture1->geometry().contains(w->Frame1->mapFrom(w, pos)));

    f.clickAt(pos);
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, pos);

    QVERIFY(f.boxes.requests.isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(f.windows.isVisible(WindowName::FormMain));
    QVERIFY(!f.windows.isLoaded(WindowName::FormExtra));
}

void TestForm2::pictureGivesNoSign()
{
    AboutFixture f;
    Form2 *w = f.form2;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The picture is the window's only stop for the keyboard, and has it from the start.
    QCOMPARE(QApplication::focusWidget(), w->Picture1);
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Picture1);
    for (QWidget *child : w->findChildren<QWidget *>()) {
        if (child != w->Picture1)
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }
    // Keys do nothing on it.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down})
        QTest::keyClick(w->windowHandle(), key);
    QVERIFY(f.boxes.requests.isEmpty());
    // No pointer hint: the window's arrow, inherited.
    QVERIFY(!w->Picture1->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(w->Picture1->cursor().shape(), Qt::ArrowCursor);
    // To assistive technology a picture with nothing to press, not a button.
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(w->Picture1);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QVERIFY(!picture->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Held down under the pointer it looks as it did.
    const QImage before = w->Picture1->grab().toImage();
    QTest::mousePress(w->Picture1, Qt::LeftButton, {}, w->Picture1->rect().center());
    QCOMPARE(w->Picture1->grab().toImage(), before);
    QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, w->Picture1->rect().center());
}

// With the keyboard focus the secret picture shows the same mark as any
// other picture box, and reads out the same to assistive technology: the
// splash's right picture is the same picture in the same borderless box.
void TestForm2::focusedPictureLooksAndReadsLikeAnyOther()
{
    AboutFixture f;
    auto *splash = f.windows.window<SplashWindow>(WindowName::Form1);
    QVERIFY(splash);
    f.windows.show(WindowName::Form1);
    splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    QCOMPARE(tabStops(1), QStringList{QStringLiteral("Picture2")});
    const QImage other = findControl<PictureBox>(splash, "Picture2")->grab().toImage();
    QAccessibleInterface *otherReading = QAccessible::queryAccessibleInterface(
        findControl<PictureBox>(splash, "Picture2"));
    f.windows.hide(WindowName::Form1);

    Form2 *w = f.form2;
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(w->Picture1);
    const QAccessible::Role role = reading->role();
    const QString name = reading->text(QAccessible::Name);
    const QString description = reading->text(QAccessible::Description);
    const QImage unfocused = w->Picture1->grab().toImage();
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab); // the focus stays, now shown
    QVERIFY(w->Picture1->hasFocus());

    const QImage focused = w->Picture1->grab().toImage();
    QVERIFY(focused != unfocused);
    QCOMPARE(focused, other);
    QCOMPARE(reading->role(), role);
    QCOMPARE(reading->role(), otherReading->role());
    QCOMPARE(reading->text(QAccessible::Name), name);
    QCOMPARE(reading->text(QAccessible::Name), otherReading->text(QAccessible::Name));
    QCOMPARE(reading->text(QAccessible::Description), description);
    QCOMPARE(reading->text(QAccessible::Description), otherReading->text(QAccessible::Description));
}

void TestForm2::mainAndAboutStayHiddenAfterEntry()
{
    AboutFixture f;
    f.form2->Picture1_Click();
    auto *extra = f.windows.window<ExtraWindow>(WindowName::FormExtra);
    QVERIFY(extra);
    // Whatever the extra mode does, it never leads back.
    QTest::mouseClick(findControl<QPushButton>(extra, "Command1"), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(extra, "Command5"), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(extra, "Command4"), Qt::LeftButton);
    f.windows.close(WindowName::Slot);
    f.windows.close(WindowName::About);
    QVERIFY(f.windows.isVisible(WindowName::FormExtra));
    QVERIFY(f.windows.isLoaded(WindowName::FormMain) && !f.windows.isVisible(WindowName::FormMain));
    QVERIFY(f.windows.isLoaded(WindowName::Form2) && !f.windows.isVisible(WindowName::Form2));
}

void TestForm2::designLayout()
{
    AboutFixture f;
    Form2 *w = f.form2;
    QCOMPARE(w->size(), QSize(303, 176));
    QCOMPARE(w->windowTitle(), QStringLiteral("About"));
    QCOMPARE(w->Frame1->parentWidget(), w);
    QCOMPARE(w->Frame1->geometry(), twips(120, 120, 4335, 2415));
    QCOMPARE(w->Frame1->title(), QStringLiteral("About Zorblat"));
    // Everything else lies in the frame, placed relative to it.
    const QList<std::pair<QWidget *, QRect>> inFrame = {
        {w->Picture1, twips(120, 240, 615, 615)},
        {w->Label3, twips(120, 1920, 4095, 255)},
        {w->Label2, twips(120, 840, 4095, 1455)},
        {w->Label1, twips(720, 240, 3495, 615)},
    };
    for (const auto &[control, geometry] : inFrame) {
        QCOMPARE(control->parentWidget(), w->Frame1);
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(w->Picture1->contentsRect(), w->Picture1->rect()); // no border
    QCOMPARE(w->Picture1->picture(), Picture::Critical);
    QCOMPARE(w->Label3->text(), QStringLiteral("Thank You For Using This Program! -Varnesk"));
    QVERIFY(w->Label2->text().contains(u"@example.org"));

    // The texts are read in full: Label1 fits its box, Label2 ends above Label3,
    // and Label3 fits on its line.
    const auto textHeight = [](QLabel *label) {
        return label->fontMetrics()
            .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text())
            .height();
    };
    QVERIFY(textHeight(w->Label1) <= w->Label1->height());
    QVERIFY(w->Label2->y() + textHeight(w->Label2) <= w->Label3->y());
    QVERIFY(w->Label3->fontMetrics().horizontalAdvance(w->Label3->text()) <= w->Label3->width());
    // The picture is above the labels it touches.
    QCOMPARE(w->Frame1->childAt(w->Picture1->geometry().center()), w->Picture1);
}

ZORBLAT_TEST_MAIN(TestForm2)

#include "tst_form2.moc"
