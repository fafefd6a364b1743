#include "harness.h"
#include "testmain.h"

#include "about/aboutwindow.h"
#include "controls/caption.h"
#include "controls/classicframe.h"
#include "controls/clicklabel.h"
#include "controls/design.h"
#include "controls/picturebox.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "windows/twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The extra mode, reached the only way there is: splash, main window, About,
// and a click on its icon.
struct ExtraFixture : Harness
{
    ExtraFixture() { extra = enterExtraMode(); }
    int loadMessages() const
    {
        return int(std::ranges::count(boxes.requests, QStringLiteral("I knew that!"), &MessageBoxRequest::text));
    }

    ExtraWindow *extra = nullptr;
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
};

void TestFormExtra::generateReturnsToExtraMode()
{
    ExtraFixture f;
    QVERIFY(f.extra && f.extra->isVisible());
    f.boxes.requests.clear();
    findControl<QLineEdit>(f.extra, "Text1")->setText(QStringLiteral("Printer on fire"));
    findControl<QLineEdit>(f.extra, "Text2")->setText(QStringLiteral("lp0"));
    QTest::mouseClick(findControl<QRadioButton>(f.extra, "Option3"), Qt::LeftButton, {}, QPoint(8, 8));
    bool extraHiddenDuringBox = false;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { extraHiddenDuringBox = !f.extra->isVisible(); };

    QTest::mouseClick(findControl<QPushButton>(f.extra, "Command1"), Qt::LeftButton);

    QCOMPARE(f.boxes.requests,
             (QList<MessageBoxRequest>{
                 {QStringLiteral("Printer on fire"), QStringLiteral("lp0"), MessageBoxIcon::Information}}));
    QVERIFY(extraHiddenDuringBox);
    QVERIFY(f.extra->isVisible());
    QVERIFY(!f.windows.isVisible(WindowName::Main));
    QCOMPARE(findControl<QLineEdit>(f.extra, "Text1")->text(), QStringLiteral("Printer on fire"));
    QCOMPARE(findControl<QLineEdit>(f.extra, "Text2")->text(), QStringLiteral("lp0"));
    QVERIFY(findControl<QRadioButton>(f.extra, "Option3")->isChecked());
    QCOMPARE(f.endCalls, 0);
}

void TestFormExtra::doNotReturnEndsWithSlotAndAboutOpen()
{
    ExtraFixture f;
    QTest::mouseClick(findControl<QPushButton>(f.extra, "Command5"), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(f.extra, "Command4"), Qt::LeftButton);
    QVERIFY(f.windows.isVisible(WindowName::SlotMachine));
    QVERIFY(f.windows.isVisible(WindowName::Credits));
    QVERIFY(f.extra->isVisible());
    f.boxes.requests.clear();
    findControl<QLineEdit>(f.extra, "Text1")->setText(QStringLiteral("Goodbye"));
    int endCallsDuringBox = -1;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { endCallsDuringBox = f.endCalls; };

    QTest::mouseClick(findControl<QPushButton>(f.extra, "Command2"), Qt::LeftButton);

    QCOMPARE(f.boxes.requests,
             (QList<MessageBoxRequest>{{QStringLiteral("Goodbye"), QString(), MessageBoxIcon::Critical}}));
    QCOMPARE(endCallsDuringBox, 0);
    QCOMPARE(f.endCalls, 1);
    for (const WindowRow &row : ProgramWindows)
        QVERIFY2(!f.windows.isVisible(row.id), row.designName);
}

void TestFormExtra::loadMessageOncePerLoad()
{
    ExtraFixture f;
    QCOMPARE(f.loadMessages(), 1);
    // Hiding and showing, by hand or by a generate command, is no new load.
    f.windows.hide(WindowName::Extra);
    f.windows.show(WindowName::Extra);
    f.extra->generateAndReturn();
    QCOMPARE(f.loadMessages(), 1);
    QCOMPARE(f.windows.window(WindowName::Extra), f.extra);

    // Closed (with the slot machine left open, so the program goes on) and opened anew.
    f.extra->showSlotMachine();
    f.windows.close(WindowName::Extra);
    QVERIFY(!f.windows.isLoaded(WindowName::Extra));
    bool visibleDuringLoadMessage = true;
    f.boxes.duringBox = [&](const MessageBoxRequest &) {
        visibleDuringLoadMessage = f.windows.isVisible(WindowName::Extra);
    };
    auto *again = qobject_cast<ExtraWindow *>(f.windows.show(WindowName::Extra));
    QCOMPARE(f.loadMessages(), 2);
    QVERIFY(!visibleDuringLoadMessage);
    QVERIFY(again && again->isVisible());
    QVERIFY(findControl<QLineEdit>(again, "Text1")->text().isEmpty());
    QVERIFY(findControl<QRadioButton>(again, "Option1")->isChecked());
}

void TestFormExtra::extraButtonsOpenModelessWindowsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("accessKey");
    QTest::addColumn<int>("openedWindow");
    QTest::newRow("Better About") << QStringLiteral("Command4") << int(Qt::Key_A) << int(WindowName::Credits);
    QTest::newRow("Slot Machine") << QStringLiteral("Command5") << int(Qt::Key_L) << int(WindowName::SlotMachine);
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
    ExtraWindow *w = f.extra;
    QCOMPARE(w->size(), QSize(482, 183));
    QCOMPARE(w->windowTitle(), QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!"));
    // The shared controls where this window's table puts them; no About button.
    QCOMPARE(findControl<QLineEdit>(f.extra, "Text2")->geometry(), twips(1440, 600, 3135, 285));
    QCOMPARE(findControl<QLineEdit>(f.extra, "Text1")->geometry(), twips(1440, 1080, 3135, 285));
    QCOMPARE(findControl<QGroupBox>(f.extra, "Frame2")->geometry(), twips(0, 960, 7215, 495));
    QCOMPARE(findControl<PictureBox>(f.extra, "Picture4")->geometry(), twips(6600, 360, 615, 615));
    QCOMPARE(findControl<QPushButton>(f.extra, "Command1")->geometry(), twips(0, 1440, 855, 495));
    QCOMPARE(findControl<QPushButton>(f.extra, "Command2")->geometry(), twips(6360, 1440, 855, 495));
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("Command3")));

    // The extra strip: Command4 in the frame, Command5 over it.
    QCOMPARE(findControl<QGroupBox>(w, "Frame3")->parentWidget(), w);
    QCOMPARE(findControl<QGroupBox>(w, "Frame3")->geometry(), twips(0, 2040, 7215, 615));
    QCOMPARE(findControl<QGroupBox>(w, "Frame3")->title(), QStringLiteral("Extra Options"));
    // Its caption red and bold (tst_controls shows how that is drawn).
    const QImage extraFrame = findControl<ClassicFrame>(w, "Frame3")->grab().toImage();
    bool redCaption = false;
    for (int y = 0; y < extraFrame.height() && !redCaption; ++y) {
        for (int x = 0; x < extraFrame.width() && !redCaption; ++x)
            redCaption = extraFrame.pixelColor(x, y) == DesignRed;
    }
    QVERIFY(redCaption);
    QCOMPARE(findControl<QPushButton>(w, "Command4")->parentWidget(), findControl<QGroupBox>(w, "Frame3"));
    QCOMPARE(findControl<QPushButton>(w, "Command4")->geometry(), twips(0, 240, 1095, 375));
    QCOMPARE(findControl<QPushButton>(w, "Command5")->parentWidget(), w);
    QCOMPARE(findControl<QPushButton>(w, "Command5")->geometry(), twips(1320, 2280, 1095, 375));
    QCOMPARE(w->childAt(findControl<QPushButton>(w, "Command5")->geometry().center()),
             findControl<QPushButton>(w, "Command5"));
    QCOMPARE(w->childAt(findControl<QGroupBox>(w, "Frame3")
                            ->mapTo(w, findControl<QPushButton>(w, "Command4")->geometry().center())),
             findControl<QPushButton>(w, "Command4"));
    // The frame's red bold heading stays off the button inside it.
    QVERIFY(!findControl<QPushButton>(w, "Command4")->font().bold());
    QCOMPARE(findControl<QPushButton>(w, "Command4")->font(), findControl<QPushButton>(w, "Command5")->font());
    QCOMPARE(findControl<QPushButton>(w, "Command4")->palette().color(QPalette::WindowText),
             findControl<QPushButton>(w, "Command5")->palette().color(QPalette::WindowText));
    QCOMPARE(plainCaption(findControl<QPushButton>(w, "Command4")->text()), QStringLiteral("Better About"));
    QCOMPARE(plainCaption(findControl<QPushButton>(w, "Command5")->text()), QStringLiteral("Slot Machine"));
    // Each caption fits its face with room to spare around it.
    for (QPushButton *button : {findControl<QPushButton>(w, "Command4"), findControl<QPushButton>(w, "Command5")}) {
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(text.width() + 4 <= button->width() && text.height() + 6 <= button->height(),
                 qPrintable(button->text()));
    }
    // Boxed controls above the frames they overlap; plain graphics in a frame hidden by it.
    QCOMPARE(w->childAt(findControl<QLineEdit>(f.extra, "Text2")->geometry().center()),
             findControl<QLineEdit>(f.extra, "Text2"));
    QCOMPARE(w->childAt(findControl<QRadioButton>(f.extra, "Option4")->geometry().center()),
             findControl<QRadioButton>(f.extra, "Option4"));
    QCOMPARE(w->childAt(findControl<QPushButton>(f.extra, "Command1")->geometry().center()),
             findControl<QPushButton>(f.extra, "Command1"));
    QWidget *overLabel1 = w->childAt(findControl<QLabel>(f.extra, "Label1")->geometry().center());
    QVERIFY(overLabel1 == findControl<QGroupBox>(f.extra, "Frame2")
            || findControl<QGroupBox>(f.extra, "Frame2")->isAncestorOf(overLabel1));
}

ZORBLAT_TEST_MAIN(TestFormExtra)

#include "tst_formextra.moc"
