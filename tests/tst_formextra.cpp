#include "harness.h"
#include "testmain.h"

#include "about/aboutwindow.h"
#include "controls/caption.h"
#include "controls/clicklabel.h"
#include "controls/design.h"
#include "controls/picturebox.h"
#include "generator/formextra.h"
#include "generator/formmain.h"
#include "shell/twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The extra mode, reached the only way there is: splash, main window, About,
// and a click on its icon.
struct ExtraFixture : Harness
{
    ExtraFixture() { extra = enterExtraMode(); }
    const GeneratorControls &c() const { return extra->controls(); }
    int loadMessages() const
    {
        return int(std::ranges::count(boxes.requests, QStringLiteral("I knew that!"), &MessageBoxRequest::prompt));
    }

    FormExtra *extra = nullptr;
};

class TestFormExtra : public QObject
{
    Q_OBJECT

private slots:
    void generateReturnsToExtraMode();
    void doNotReturnEndsWithSlotAndAboutOpen();
    void loadMessageOncePerLoad();
    void extraButtonsOpenModelessWindowsOnce_data();
    void extraButtonsOpenModelessWindowsOnce();
    void designLayout();
    void tabOrder();
};

void TestFormExtra::generateReturnsToExtraMode()
{
    ExtraFixture f;
    QVERIFY(f.extra && f.extra->isVisible());
    f.boxes.requests.clear();
    f.c().Text1->setText(QStringLiteral("Printer on fire"));
    f.c().Text2->setText(QStringLiteral("lp0"));
    QTest::mouseClick(f.c().Option3, Qt::LeftButton, {}, QPoint(8, 8));
    bool extraHiddenDuringBox = false;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { extraHiddenDuringBox = !f.extra->isVisible(); };

    QTest::mouseClick(f.c().Command1, Qt::LeftButton);

    QCOMPARE(f.boxes.requests,
             (QList<MessageBoxRequest>{{QStringLiteral("Printer on fire"), 64, QStringLiteral("lp0")}}));
    QVERIFY(extraHiddenDuringBox);
    QVERIFY(f.extra->isVisible());
    QVERIFY(!f.windows.isVisible(WindowName::FormMain));
    QCOMPARE(f.c().Text1->text(), QStringLiteral("Printer on fire"));
    QCOMPARE(f.c().Text2->text(), QStringLiteral("lp0"));
    QVERIFY(f.c().Option3->isChecked());
    QCOMPARE(f.endCalls, 0);
}

void TestFormExtra::doNotReturnEndsWithSlotAndAboutOpen()
{
    ExtraFixture f;
    QTest::mouseClick(f.extra->Command5, Qt::LeftButton);
    QTest::mouseClick(f.extra->Command4, Qt::LeftButton);
    QVERIFY(f.windows.isVisible(WindowName::Slot));
    QVERIFY(f.windows.isVisible(WindowName::About));
    QVERIFY(f.extra->isVisible());
    f.boxes.requests.clear();
    f.c().Text1->setText(QStringLiteral("Goodbye"));
    int endCallsDuringBox = -1;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { endCallsDuringBox = f.endCalls; };

    QTest::mouseClick(f.c().Command2, Qt::LeftButton);

    QCOMPARE(f.boxes.requests, (QList<MessageBoxRequest>{{QStringLiteral("Goodbye"), 16, QString()}}));
    QCOMPARE(endCallsDuringBox, 0);
    QCOMPARE(f.endCalls, 1);
    for (WindowName name : AllWindowNames)
        QVERIFY2(!f.windows.isVisible(name), windowNameText(name));
}

void TestFormExtra::loadMessageOncePerLoad()
{
    ExtraFixture f;
    QCOMPARE(f.loadMessages(), 1);
    // Hiding and showing, by hand or by a generate command, is no new load.
    f.windows.hide(WindowName::FormExtra);
    f.windows.show(WindowName::FormExtra);
    f.extra->Command1_Click();
    QCOMPARE(f.loadMessages(), 1);
    QCOMPARE(f.windows.window(WindowName::FormExtra), f.extra);

    // Closed (with the slot machine left open, so the program goes on) and opened anew.
    f.extra->Command5_Click();
    f.windows.close(WindowName::FormExtra);
    QVERIFY(!f.windows.isLoaded(WindowName::FormExtra));
    bool visibleDuringLoadMessage = true;
    f.boxes.duringBox = [&](const MessageBoxRequest &) {
        visibleDuringLoadMessage = f.windows.isVisible(WindowName::FormExtra);
    };
    auto *again = qobject_cast<FormExtra *>(f.windows.show(WindowName::FormExtra));
    QCOMPARE(f.loadMessages(), 2);
    QVERIFY(!visibleDuringLoadMessage);
    QVERIFY(again && again->isVisible());
    QVERIFY(again->controls().Text1->text().isEmpty());
    QVERIFY(again->controls().Option1->isChecked());
}

void TestFormExtra::extraButtonsOpenModelessWindowsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("accessKey");
    QTest::addColumn<int>("openedWindow");
    QTest::newRow("Better About") << QStringLiteral("Command4") << int(Qt::Key_A) << int(WindowName::About);
    QTest::newRow("Slot Machine") << QStringLiteral("Command5") << int(Qt::Key_L) << int(WindowName::Slot);
}

void TestFormExtra::extraButtonsOpenModelessWindowsOnce()
{
    QFETCH(QString, button);
    QFETCH(int, accessKey);
    QFETCH(int, openedWindow);
    const auto opens = WindowName(openedWindow);
    ExtraFixture f;
    f.boxes.requests.clear();
    int loads = 0;
    QObject::connect(&f.windows, &WindowSet::windowLoaded, [&](WindowName name) { loads += name == opens; });
    auto *command = f.extra->findChild<QPushButton *>(button);
    QVERIFY(command);
    f.extra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.extra));

    QTest::keyClick(f.extra->windowHandle(), Qt::Key(accessKey), Qt::AltModifier);
    QTRY_VERIFY(f.windows.isVisible(opens));
    FormWindow *opened = f.windows.window(opens);
    QCOMPARE(loads, 1);
    QCOMPARE(opened->windowModality(), Qt::NonModal);
    QVERIFY(f.extra->isVisible() && f.extra->isEnabled());
    QTRY_VERIFY(opened->isActiveWindow());

    // Back to the extra mode and pressed again: the same window comes to the front.
    f.extra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.extra));
    QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(f.windows.window(opens), opened);
    QCOMPARE(loads, 1);
    QTRY_VERIFY(opened->isActiveWindow());
    QVERIFY(f.extra->isVisible());
    QVERIFY(f.boxes.requests.isEmpty());

    // Once closed, the button loads it afresh.
    f.windows.close(opens);
    QTest::mouseClick(command, Qt::LeftButton);
    QVERIFY(f.windows.isVisible(opens));
    QCOMPARE(loads, 2);
}

void TestFormExtra::designLayout()
{
    ExtraFixture f;
    FormExtra *w = f.extra;
    QCOMPARE(w->size(), QSize(482, 183));
    QCOMPARE(w->windowTitle(), QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!"));
    // The shared controls where this window's table puts them; no About button.
    QCOMPARE(f.c().Text2->geometry(), twips(1440, 600, 3135, 285));
    QCOMPARE(f.c().Text1->geometry(), twips(1440, 1080, 3135, 285));
    QCOMPARE(f.c().Frame2->geometry(), twips(0, 960, 7215, 495));
    QCOMPARE(f.c().Picture4->geometry(), twips(6600, 360, 615, 615));
    QCOMPARE(f.c().Command1->geometry(), twips(0, 1440, 855, 495));
    QCOMPARE(f.c().Command2->geometry(), twips(6360, 1440, 855, 495));
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("Command3")));

    // The extra strip: Command4 in the frame, Command5 over it.
    QCOMPARE(w->Frame3->parentWidget(), w);
    QCOMPARE(w->Frame3->geometry(), twips(0, 2040, 7215, 615));
    QCOMPARE(w->Frame3->title(), QStringLiteral("Extra Options"));
    QVERIFY(w->Frame3->font().bold());
    QCOMPARE(w->Frame3->palette().color(QPalette::WindowText), DesignRed);
    QCOMPARE(w->Command4->parentWidget(), w->Frame3);
    QCOMPARE(w->Command4->geometry(), twips(0, 240, 1095, 375));
    QCOMPARE(w->Command5->parentWidget(), w);
    QCOMPARE(w->Command5->geometry(), twips(1320, 2280, 1095, 375));
    QCOMPARE(w->childAt(w->Command5->geometry().center()), w->Command5);
    QCOMPARE(w->childAt(w->Frame3->mapTo(w, w->Command4->geometry().center())), w->Command4);
    // The frame's red bold heading stays off the button inside it.
    QVERIFY(!w->Command4->font().bold());
    QCOMPARE(w->Command4->font(), w->Command5->font());
    QCOMPARE(w->Command4->palette().color(QPalette::WindowText), w->Command5->palette().color(QPalette::WindowText));
    QCOMPARE(plainCaption(w->Command4->text()), QStringLiteral("Better About"));
    QCOMPARE(plainCaption(w->Command5->text()), QStringLiteral("Slot Machine"));
    // Each caption fits its face with room to spare around it.
    for (QPushButton *button : {w->Command4, w->Command5}) {
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(text.width() + 4 <= button->width() && text.height() + 6 <= button->height(),
                 qPrintable(button->text()));
    }
    // Boxed controls above the frames they overlap; plain graphics in a frame hidden by it.
    QCOMPARE(w->childAt(f.c().Text2->geometry().center()), f.c().Text2);
    QCOMPARE(w->childAt(f.c().Option4->geometry().center()), f.c().Option4);
    QCOMPARE(w->childAt(f.c().Command1->geometry().center()), f.c().Command1);
    QWidget *overLabel1 = w->childAt(f.c().Label1->geometry().center());
    QVERIFY(overLabel1 == f.c().Frame2 || f.c().Frame2->isAncestorOf(overLabel1));
}

void TestFormExtra::tabOrder()
{
    ExtraFixture f;
    f.extra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.extra));
    QCOMPARE(QApplication::focusWidget(), f.c().Text2);
    // The option group is one stop: the selected option takes the focus.
    QCOMPARE(tabStops(11),
             (QStringList{"Command2", "Option1", "Command1", "Picture4", "Picture3", "Picture2", "Picture1", "Text1",
                          "Command4", "Command5", "Text2"}));
}

ZORBLAT_TEST_MAIN(TestFormExtra)

#include "tst_formextra.moc"
