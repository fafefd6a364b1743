#include "harness.h"
#include "realbox.h"
#include "testmain.h"

#include "controls/caption.h"
#include "generator/mainwindow.h"

#include <QGroupBox>
#include <QLocale>
#include <QPushButton>

// On a German desktop (this test runs with LANG=de_DE.UTF-8) the message
// boxes' buttons speak German, as every other program's boxes there, while
// the program's own texts stay as designed.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxButtonsInTheDesktopLanguage();
    void programTextsStayAsDesigned();
};

void TestLanguage::initTestCase()
{
    if (QLocale().language() != QLocale::German)
        QFAIL("run with LANG=de_DE.UTF-8");
}

void TestLanguage::boxButtonsInTheDesktopLanguage()
{
    QtMessageBoxService service;
    QString yes, no;
    NextBox next(QMessageBox::No, [&](QMessageBox *box) {
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
    });
    QCOMPARE(service.messageBox({QStringLiteral("Yaaaaaa, you like?"), QStringLiteral("Hooray!"),
                                 MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo}),
             MessageBoxAnswer::No);
    QVERIFY(next.answered());
    QCOMPARE(yes, QStringLiteral("&Ja"));
    QCOMPARE(no, QStringLiteral("&Nein"));
    QCOMPARE(next.shown().prompt, QStringLiteral("Yaaaaaa, you like?"));
    QCOMPARE(next.shown().title, QStringLiteral("Hooray!"));
}

void TestLanguage::programTextsStayAsDesigned()
{
    Harness h;
    h.windows.show(WindowName::Main);
    auto *main = h.windows.window<MainWindow>(WindowName::Main);
    QCOMPARE(main->windowTitle(), QStringLiteral("Zorblat-The Ultimate Error Generator!"));
    QStringList buttons;
    for (const char *name : {"Command1", "Command2", "Command3"})
        buttons << plainCaption(main->findChild<QPushButton *>(QLatin1String(name))->text());
    QCOMPARE(buttons,
             QStringList({QStringLiteral("Return To Menu"), QStringLiteral("Do Not Return"), QStringLiteral("About")}));
    QCOMPARE(main->findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("Message Title"));
    QCOMPARE(h.boxes.requests.first().text,
             QStringLiteral("Somewhere inside this program is a hidden \"extra\" options mode!"));
}

ZORBLAT_TEST_MAIN(TestLanguage)

#include "tst_language.moc"
