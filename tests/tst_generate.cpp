#include "harness.h"
#include "testmain.h"

#include "controls/clicklabel.h"
#include "controls/line.h"
#include "controls/picturebox.h"
#include "generator/generate.h"
#include "generator/mainwindow.h"
#include "generator/stylecodes.h"
#include "windows/twips.h"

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
        windows.show(WindowName::Splash);
        windows.hide(WindowName::Splash);
        main = qobject_cast<MainWindow *>(windows.show(WindowName::Main));
        boxes.requests.clear();
    }
    QRadioButton *option(int index) const
    {
        return std::array{findControl<QRadioButton>(main, "Option1"), findControl<QRadioButton>(main, "Option2"),
                          findControl<QRadioButton>(main, "Option3"),
                          findControl<QRadioButton>(main, "Option4")}[std::size_t(index)];
    }

    MainWindow *main = nullptr;
};

class TestGenerate : public QObject
{
    Q_OBJECT

private slots:
    void iconStyleFollowsFirstSelectedOption_data();
    void iconStyleFollowsFirstSelectedOption();
    void styleCodesConvert_data();
    void styleCodesConvert();
    void answerCodes();
    void optionPictureShowsTheIconOfItsBox();
    void eachOptionGivesItsIcon_data();
    void eachOptionGivesItsIcon();
    void textsPassedExactly_data();
    void textsPassedExactly();
    void noReturnEndsOnlyAfterTheBox();
    void accessKeysRunTheCommands_data();
    void accessKeysRunTheCommands();
    void aboutButtonOpensAboutWindowOnce();
    void designLayout();
    void tabOrder_data();
    void tabOrder();
    void picturesShowTheKeyboardFocus_data();
    void picturesShowTheKeyboardFocus();
};

void TestGenerate::iconStyleFollowsFirstSelectedOption_data()
{
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<MessageBoxIcon>("icon");
    QTest::newRow("critical") << Selection{true, false, false, false} << MessageBoxIcon::Critical;
    QTest::newRow("exclamation") << Selection{false, true, false, false} << MessageBoxIcon::Exclamation;
    QTest::newRow("information") << Selection{false, false, true, false} << MessageBoxIcon::Information;
    QTest::newRow("question") << Selection{false, false, false, true} << MessageBoxIcon::Question;
    QTest::newRow("first wins") << Selection{false, true, true, true} << MessageBoxIcon::Exclamation;
    QTest::newRow("none") << Selection{false, false, false, false} << MessageBoxIcon::None;
}

void TestGenerate::iconStyleFollowsFirstSelectedOption()
{
    QFETCH(Selection, selected);
    QFETCH(MessageBoxIcon, icon);
    QCOMPARE(iconFor(selected), icon);
}

// The design's style codes, the one place the program reads them.
void TestGenerate::styleCodesConvert_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<MessageBoxIcon>("icon");
    QTest::addColumn<MessageBoxButtons>("buttons");
    QTest::newRow("0: OK, no icon") << 0 << MessageBoxIcon::None << MessageBoxButtons::Ok;
    QTest::newRow("16: critical") << 16 << MessageBoxIcon::Critical << MessageBoxButtons::Ok;
    QTest::newRow("32: question") << 32 << MessageBoxIcon::Question << MessageBoxButtons::Ok;
    QTest::newRow("48: exclamation") << 48 << MessageBoxIcon::Exclamation << MessageBoxButtons::Ok;
    QTest::newRow("64: information") << 64 << MessageBoxIcon::Information << MessageBoxButtons::Ok;
    QTest::newRow("52: exclamation, Yes/No") << 52 << MessageBoxIcon::Exclamation << MessageBoxButtons::YesNo;
    QTest::newRow("20: critical, Yes/No") << 20 << MessageBoxIcon::Critical << MessageBoxButtons::YesNo;
    QTest::newRow("4: Yes/No, no icon") << 4 << MessageBoxIcon::None << MessageBoxButtons::YesNo;
    QTest::newRow("80: no such icon") << 80 << MessageBoxIcon::None << MessageBoxButtons::Ok;
    QTest::newRow("1: no such buttons") << 1 << MessageBoxIcon::None << MessageBoxButtons::Ok;
}

void TestGenerate::styleCodesConvert()
{
    QFETCH(int, style);
    QFETCH(MessageBoxIcon, icon);
    QFETCH(MessageBoxButtons, buttons);
    QCOMPARE(StyleCodes::request(QStringLiteral("text"), style, QStringLiteral("title")),
             (MessageBoxRequest{QStringLiteral("text"), QStringLiteral("title"), icon, buttons}));
}

void TestGenerate::answerCodes()
{
    QCOMPARE(StyleCodes::answerCode(MessageBoxAnswer::Ok), 1);
    QCOMPARE(StyleCodes::answerCode(MessageBoxAnswer::Yes), 6);
    QCOMPARE(StyleCodes::answerCode(MessageBoxAnswer::No), 7);
}

// The picture above each option is the icon its fake error shows.
void TestGenerate::optionPictureShowsTheIconOfItsBox()
{
    MainWindowFixture f;
    for (int option = 0; option < 4; ++option) {
        Selection selected{};
        selected[std::size_t(option)] = true;
        const auto *picture = findControl<PictureBox>(f.main, qPrintable(QStringLiteral("Picture%1").arg(option + 1)));
        const MessageIcon *shown = messageIconFor(iconFor(selected));
        QVERIFY(shown);
        QCOMPARE(picture->picture(), shown->picture);
    }
}

void TestGenerate::eachOptionGivesItsIcon_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<MessageBoxIcon>("icon");
    QTest::newRow("Option1") << 0 << MessageBoxIcon::Critical;
    QTest::newRow("Option2") << 1 << MessageBoxIcon::Exclamation;
    QTest::newRow("Option3") << 2 << MessageBoxIcon::Information;
    QTest::newRow("Option4") << 3 << MessageBoxIcon::Question;
}

void TestGenerate::eachOptionGivesItsIcon()
{
    QFETCH(int, option);
    QFETCH(MessageBoxIcon, icon);
    MainWindowFixture f;
    QTest::mouseClick(f.option(option), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(f.option(option)->isChecked());
    findControl<QLineEdit>(f.main, "Text1")->setText(QStringLiteral("Disk on fire"));
    findControl<QLineEdit>(f.main, "Text2")->setText(QStringLiteral("System"));

    QTest::mouseClick(findControl<QPushButton>(f.main, "Command1"), Qt::LeftButton);

    QCOMPARE(f.boxes.requests.size(), 1);
    QCOMPARE(f.boxes.requests.first(),
             (MessageBoxRequest{QStringLiteral("Disk on fire"), QStringLiteral("System"), icon}));
    // The window comes back exactly as it was.
    QVERIFY(f.main->isVisible());
    QCOMPARE(findControl<QLineEdit>(f.main, "Text1")->text(), QStringLiteral("Disk on fire"));
    QCOMPARE(findControl<QLineEdit>(f.main, "Text2")->text(), QStringLiteral("System"));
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
    findControl<QLineEdit>(f.main, "Text1")->setText(message);
    findControl<QLineEdit>(f.main, "Text2")->setText(title);
    bool hiddenDuringBox = false;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { hiddenDuringBox = !f.main->isVisible(); };

    f.main->generateAndReturn();

    QCOMPARE(f.boxes.requests.size(), 1);
    QCOMPARE(f.boxes.requests.first().text, message);
    QCOMPARE(f.boxes.requests.first().title, title);
    QCOMPARE(f.boxes.requests.first().icon, MessageBoxIcon::Critical);
    QVERIFY(hiddenDuringBox);
    QVERIFY(f.main->isVisible());
}

void TestGenerate::noReturnEndsOnlyAfterTheBox()
{
    MainWindowFixture f;
    findControl<QRadioButton>(f.main, "Option2")->setChecked(true);
    findControl<QLineEdit>(f.main, "Text1")->setText(QStringLiteral("bye"));
    int endCallsDuringBox = -1;
    f.boxes.duringBox = [&](const MessageBoxRequest &) { endCallsDuringBox = f.endCalls; };

    QTest::mouseClick(findControl<QPushButton>(f.main, "Command2"), Qt::LeftButton);

    QCOMPARE(endCallsDuringBox, 0);
    QCOMPARE(f.endCalls, 1);
    QCOMPARE(f.boxes.requests.size(), 1);
    QCOMPARE(f.boxes.requests.first().icon, MessageBoxIcon::Exclamation);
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
    QTRY_VERIFY(f.windows.isVisible(WindowName::About));
    FormWindow *about = f.windows.window(WindowName::About);
    QTest::mouseClick(findControl<QPushButton>(f.main, "Command3"), Qt::LeftButton);
    QCOMPARE(f.windows.window(WindowName::About), about);
    QVERIFY(f.boxes.requests.isEmpty());
}

void TestGenerate::designLayout()
{
    MainWindowFixture f;
    QCOMPARE(f.main->size(), QSize(481, 129));
    QCOMPARE(f.main->windowTitle(), QStringLiteral("Zorblat-The Ultimate Error Generator!"));
    QCOMPARE(findControl<QLineEdit>(f.main, "Text1")->geometry(), twips(1440, 1080, 3135, 285));
    QCOMPARE(findControl<QPushButton>(f.main, "Command2")->geometry(), twips(6360, 1440, 855, 495));
    QCOMPARE(findControl<QPushButton>(f.main, "Command1")->toolTip(),
             QStringLiteral("Click here to start fake error!"));
    QCOMPARE(findControl<QPushButton>(f.main, "Command2")->toolTip(),
             QStringLiteral("Click here to start fake error!"));
    QVERIFY(findControl<QPushButton>(f.main, "Command3")->toolTip().isEmpty());
    // Plain graphics inside the message frame are hidden by it.
    for (QWidget *hidden : {static_cast<QWidget *>(findControl<QLabel>(f.main, "Label1")),
                            static_cast<QWidget *>(findControl<Line>(f.main, "Line1"))}) {
        const QPoint centre = hidden->geometry().center();
        QWidget *shown = f.main->childAt(centre);
        QVERIFY2(shown == findControl<QGroupBox>(f.main, "Frame2")
                     || findControl<QGroupBox>(f.main, "Frame2")->isAncestorOf(shown),
                 qPrintable(hidden->objectName()));
    }
    // Boxed controls lie above the frames they overlap.
    QCOMPARE(f.main->childAt(findControl<QLineEdit>(f.main, "Text2")->geometry().center()),
             findControl<QLineEdit>(f.main, "Text2"));
    QCOMPARE(f.main->childAt(findControl<QRadioButton>(f.main, "Option1")->geometry().center()),
             findControl<QRadioButton>(f.main, "Option1"));
    QCOMPARE(f.main->childAt(findControl<QPushButton>(f.main, "Command1")->geometry().center()),
             findControl<QPushButton>(f.main, "Command1"));
    // No caption is cut off: every button's lines fit its face.
    for (QPushButton *button :
         {findControl<QPushButton>(f.main, "Command1"), findControl<QPushButton>(f.main, "Command2"),
          findControl<QPushButton>(f.main, "Command3")}) {
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(text.width() < button->width() && text.height() < button->height(), qPrintable(button->text()));
    }
    for (QLabel *label : {static_cast<QLabel *>(findControl<QLabel>(f.main, "Label2")),
                          static_cast<QLabel *>(findControl<QLabel>(f.main, "Label5")),
                          static_cast<QLabel *>(findControl<QLabel>(f.main, "Label4"))}) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }
}

void TestGenerate::tabOrder_data()
{
    QTest::addColumn<bool>("extraMode");
    QTest::addColumn<QString>("first"); // the control that has the focus when the window opens
    QTest::addColumn<QStringList>("stops");
    // The option group is one stop: the selected option takes the focus.
    QTest::newRow("main window") << false << QStringLiteral("Text1")
                                 << QStringList{"Picture1", "Picture2", "Picture3", "Picture4", "Command1", "Option1",
                                                "Command2", "Command3", "Text2",    "Text1",    "Picture1"};
    QTest::newRow("extra window") << true << QStringLiteral("Text2")
                                  << QStringList{"Command2", "Option1", "Command1", "Picture4", "Picture3", "Picture2",
                                                 "Picture1", "Text1",   "Command4", "Command5", "Text2"};
}

void TestGenerate::tabOrder()
{
    QFETCH(bool, extraMode);
    QFETCH(QString, first);
    QFETCH(QStringList, stops);
    Harness h;
    FormWindow *window = extraMode ? h.enterExtraMode() : [&h] {
        h.windows.show(WindowName::Splash);
        h.windows.hide(WindowName::Splash);
        return h.windows.show(WindowName::Main);
    }();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), first);
    QCOMPARE(QApplication::focusWidget()->window(), window);
    QCOMPARE(tabStops(int(stops.size())), stops);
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
