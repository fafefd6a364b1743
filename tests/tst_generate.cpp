#include "harness.h"
#include "testmain.h"

#include "controls/clicklabel.h"
#include "controls/line.h"
#include "controls/picturebox.h"
#include "generator/errorcomposer.h"
#include "generator/formmain.h"
#include "shell/twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using Selection = std::array<bool, 4>;
Q_DECLARE_METATYPE(Selection)

// The main window over scripted message boxes, past its load message.
struct MainWindowFixture : Harness
{
    MainWindowFixture()
    {
        windows.show(WindowName::Form1);
        windows.hide(WindowName::Form1);
        main = qobject_cast<FormMain *>(windows.show(WindowName::FormMain));
        boxes.requests.clear();
    }
    const GeneratorControls &c() const { return main->controls(); }
    QRadioButton *option(int index) const
    {
        return std::array{c().Option1, c().Option2, c().Option3, c().Option4}[std::size_t(index)];
    }

    FormMain *main = nullptr;
};

class TestGenerate : public QObject
{
    Q_OBJECT

private slots:
    void iconStyleFollowsFirstSelectedOption_data();
    void iconStyleFollowsFirstSelectedOption();
    void eachOptionGivesItsIcon_data();
    void eachOptionGivesItsIcon();
    void textsPassedExactly_data();
    void textsPassedExactly();
    void noReturnEndsOnlyAfterTheBox();
    void accessKeysRunTheCommands_data();
    void accessKeysRunTheCommands();
    void aboutButtonOpensAboutWindowOnce();
    void designLayout();
    void tabOrder();
    void picturesShowTheKeyboardFocus_data();
    void picturesShowTheKeyboardFocus();
};

void TestGenerate::iconStyleFollowsFirstSelectedOption_data()
{
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<int>("style");
    QTest::newRow("critical") << Selection{true, false, false, false} << 16;
    QTest::newRow("exclamation") << Selection{false, true, false, false} << 48;
    QTest::newRow("information") << Selection{false, false, true, false} << 64;
    QTest::newRow("question") << Selection{false, false, false, true} << 32;
    QTest::newRow("first wins") << Selection{false, true, true, true} << 48;
    QTest::newRow("none") << Selection{false, false, false, false} << 0;
}

void TestGenerate::iconStyleFollowsFirstSelectedOption()
{
    QFETCH(Selection, selected);
    QFETCH(int, style);
    QCOMPARE(iconStyleFor(selected), style);
}

void TestGenerate::eachOptionGivesItsIcon_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("style");
    QTest::newRow("Option1") << 0 << 16;
    QTest::newRow("Option2") << 1 << 48;
    QTest::newRow("Option3") << 2 << 64;
    QTest::newRow("Option4") << 3 << 32;
}

void TestGenerate::eachOptionGivesItsIcon()
{
    QFETCH(int, option);
    QFETCH(int, style);
    MainWindowFixture f;
    QTest::mouseClick(f.option(option), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(f.option(option)->isChecked());
    f.c().Text1->setText(QStringLiteral("Disk on fire"));
    f.c().Text2->setText(QStringLiteral("System"));

    QTest::mouseClick(f.c().Command1, Qt::LeftButton);

    QCOMPARE(f.boxes.requests.size(), 1);
    QCOMPARE(f.boxes.requests.first(),
             (MessageBoxRequest{QStringLiteral("Disk on fire"), style, QStringLiteral("System")}));
    // The window comes back exactly as it was.
    QVERIFY(f.main->isVisible());
    QCOMPARE(f.c().Text1->text(), QStringLiteral("Disk on fire"));
    QCOMPARE(f.c().Text2->text(), QStringLiteral("System"));
    QVERIFY(f.option(option)->isChecked());
    QCOMPARE(f.endCalls, 0);
}

void TestGenerate::textsPassedExactly_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("markup stays literal")
        << QStringLiteral("<b>x</b> <img src=\"/etc/passwd\"> &amp;") << QStringLiteral("<i>t</i> & co");
    QTest::newRow("unicode") << QStringLiteral("Ça déborde: 文件太大 — ملف 🙂")
                             << QStringLiteral("Ärger 🔥");
    QTest::newRow("spaces kept") << QStringLiteral("  padded  ") << QStringLiteral(" ");
    QTest::newRow("placeholder-like title") << QStringLiteral("a") << QStringLiteral("Doc[*] [*][*]");
}

void TestGenerate::textsPassedExactly()
{
    QFETCH(QString, message);
    QFETCH(QString, title);
    MainWindowFixture f;
    f.c().Text1->setText(message);
    f.c().Text2->setText(title);
    bool hiddenDuringBox = false;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { hiddenDuringBox = !f.main->isVisible(); };

    f.main->Command1_Click();

    QCOMPARE(f.boxes.requests.size(), 1);
    QCOMPARE(f.boxes.requests.first().prompt, message);
    QCOMPARE(f.boxes.requests.first().title, title);
    QCOMPARE(f.boxes.requests.first().style, 16);
    QVERIFY(hiddenDuringBox);
    QVERIFY(f.main->isVisible());
}

void TestGenerate::noReturnEndsOnlyAfterTheBox()
{
    MainWindowFixture f;
    f.c().Option2->setChecked(true);
    f.c().Text1->setText(QStringLiteral("bye"));
    int endCallsDuringBox = -1;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { endCallsDuringBox = f.endCalls; };

    QTest::mouseClick(f.c().Command2, Qt::LeftButton);

    QCOMPARE(endCallsDuringBox, 0);
    QCOMPARE(f.endCalls, 1);
    QCOMPARE(f.boxes.requests.size(), 1);
    QCOMPARE(f.boxes.requests.first().style, 48);
    QVERIFY(!f.main->isVisible());
}

void TestGenerate::accessKeysRunTheCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("endCalls");
    QTest::newRow("Alt+T returns") << int(Qt::Key_T) << 0;
    QTest::newRow("Alt+N does not return") << int(Qt::Key_N) << 1;
}

void TestGenerate::accessKeysRunTheCommands()
{
    QFETCH(int, key);
    QFETCH(int, endCalls);
    MainWindowFixture f;
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main));
    // Through the window, as the window system delivers keys, so shortcuts apply.
    QTest::keyClick(f.main->windowHandle(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(f.boxes.requests.size(), 1); // the access key clicked within the key press
    QCOMPARE(f.endCalls, endCalls);
}

void TestGenerate::aboutButtonOpensAboutWindowOnce()
{
    MainWindowFixture f;
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main));
    QTest::keyClick(f.main->windowHandle(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(f.windows.isVisible(WindowName::Form2));
    FormWindow *about = f.windows.window(WindowName::Form2);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QCOMPARE(f.windows.window(WindowName::Form2), about);
    QVERIFY(f.boxes.requests.isEmpty());
}

void TestGenerate::designLayout()
{
    MainWindowFixture f;
    QCOMPARE(f.main->size(), QSize(481, 129));
    QCOMPARE(f.main->windowTitle(), QStringLiteral("Zorblat-The Ultimate Error Generator!"));
    QCOMPARE(f.c().Text1->geometry(), twips(1440, 1080, 3135, 285));
    QCOMPARE(f.c().Command2->geometry(), twips(6360, 1440, 855, 495));
    QCOMPARE(f.c().Command1->toolTip(), QStringLiteral("Click here to start fake error!"));
    QCOMPARE(f.c().Command2->toolTip(), QStringLiteral("Click here to start fake error!"));
    QVERIFY(f.main->Command3->toolTip().isEmpty());
    // Plain graphics inside the message frame are hidden by it.
    for (QWidget *hidden : {static_cast<QWidget *>(f.c().Label1), static_cast<QWidget *>(f.c().Line1)}) {
        const QPoint centre = hidden->geometry().center();
        QWidget *shown = f.main->childAt(centre);
        QVERIFY2(shown == f.c().Frame2 || f.c().Frame2->isAncestorOf(shown), qPrintable(hidden->objectName()));
    }
    // Boxed controls lie above the frames they overlap.
    QCOMPARE(f.main->childAt(f.c().Text2->geometry().center()), f.c().Text2);
    QCOMPARE(f.main->childAt(f.c().Option1->geometry().center()), f.c().Option1);
    QCOMPARE(f.main->childAt(f.c().Command1->geometry().center()), f.c().Command1);
    // No caption is cut off: every button's lines fit its face.
    for (QPushButton *button : {f.c().Command1, f.c().Command2, f.main->Command3}) {
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(text.width() < button->width() && text.height() < button->height(), qPrintable(button->text()));
    }
    for (QLabel *label : {static_cast<QLabel *>(f.c().Label2), static_cast<QLabel *>(f.c().Label5),
                          static_cast<QLabel *>(f.c().Label4)}) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }
}

void TestGenerate::tabOrder()
{
    MainWindowFixture f;
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main));
    QCOMPARE(QApplication::focusWidget(), f.c().Text1);
    // The option group is one stop: the selected option takes the focus.
    QCOMPARE(tabStops(11),
             (QStringList{"Picture1", "Picture2", "Picture3", "Picture4", "Command1", "Option1", "Command2", "Command3",
                          "Text2", "Text1", "Picture1"}));
}

void TestGenerate::picturesShowTheKeyboardFocus_data()
{
    QTest::addColumn<int>("tabs"); // presses of Tab from Text1 to the picture
    QTest::newRow("Picture1") << 1;
    QTest::newRow("Picture2") << 2;
    QTest::newRow("Picture3") << 3;
    QTest::newRow("Picture4") << 4;
}

// Tabbing onto a picture box marks it all round its drawing area, as the
// style marks a focused control; tabbing away leaves it as it was.
void TestGenerate::picturesShowTheKeyboardFocus()
{
    QFETCH(int, tabs);
    MainWindowFixture f;
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main));
    auto *box = f.main->findChild<PictureBox *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(box);
    const QImage unfocused = box->grab().toImage();

    QCOMPARE(tabStops(tabs).constLast(), box->objectName());
    const QImage focused = box->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    QRect changed;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    const QRect area = QRectF(QRectF(box->contentsRect()).topLeft() * focused.devicePixelRatio(),
                              QSizeF(box->contentsRect().size()) * focused.devicePixelRatio())
                           .toAlignedRect();
    QVERIFY2(changed.width() >= area.width() * 9 / 10 && changed.height() >= area.height() * 9 / 10,
             qPrintable(QStringLiteral("focus marks %1,%2 %3x%4 of the %5x%6 drawing area")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())
                            .arg(area.width())
                            .arg(area.height())));

    tabStops(1);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->grab().toImage(), unfocused);
}

ZORBLAT_TEST_MAIN(TestGenerate)

#include "tst_generate.moc"
