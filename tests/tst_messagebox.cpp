#include "harness.h"
#include "realbox.h"
#include "testmain.h"

#include "boxes/iconkeepingstyle.h"
#include "boxes/messagebox.h"
#include "controls/classiclook.h"
#include "controls/design.h"
#include "controls/titlebar.h"
#include "controls/titlebars.h"
#include "generator/mainwindow.h"
#include "pictures/messageicons.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <memory>

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void stylesAndAnswers_data();
    void stylesAndAnswers();
    void textIsPlain_data();
    void textIsPlain();
    void longTextFitsOnScreen_data();
    void longTextFitsOnScreen();
    void literalWindowTitleShowsPlaceholders_data();
    void literalWindowTitleShowsPlaceholders();
    void boxIsWideEnoughForItsTitle_data();
    void boxIsWideEnoughForItsTitle();
    void boxesLookAsTheDesktopWindowsClassic();
    void boxDrawsTitleBarWhereTheProgramDoes_data();
    void boxDrawsTitleBarWhereTheProgramDoes();
    void standardIconsAreKept_data();
    void standardIconsAreKept();
    void messageIconsWhereNoThemeHasThem_data();
    void messageIconsWhereNoThemeHasThem();
};

void TestMessageBox::stylesAndAnswers_data()
{
    QTest::addColumn<MessageBoxIcon>("icon");
    QTest::addColumn<MessageBoxButtons>("buttons");
    QTest::addColumn<int>("shownIcon");
    QTest::addColumn<int>("press");
    QTest::addColumn<MessageBoxAnswer>("result");
    using enum MessageBoxIcon;
    constexpr MessageBoxButtons Ok = MessageBoxButtons::Ok, YesNo = MessageBoxButtons::YesNo;
    QTest::newRow("no icon") << None << Ok << int(QMessageBox::NoIcon) << int(QMessageBox::Ok) << MessageBoxAnswer::Ok;
    QTest::newRow("critical") << Critical << Ok << int(QMessageBox::Critical) << int(QMessageBox::Ok)
                              << MessageBoxAnswer::Ok;
    QTest::newRow("question") << Question << Ok << int(QMessageBox::Question) << int(QMessageBox::Ok)
                              << MessageBoxAnswer::Ok;
    QTest::newRow("exclamation") << Exclamation << Ok << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                                 << MessageBoxAnswer::Ok;
    QTest::newRow("information") << Information << Ok << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                 << MessageBoxAnswer::Ok;
    QTest::newRow("yes/no answered yes") << Exclamation << YesNo << int(QMessageBox::Warning) << int(QMessageBox::Yes)
                                         << MessageBoxAnswer::Yes;
    QTest::newRow("yes/no answered no") << Exclamation << YesNo << int(QMessageBox::Warning) << int(QMessageBox::No)
                                        << MessageBoxAnswer::No;
}

void TestMessageBox::stylesAndAnswers()
{
    QFETCH(MessageBoxIcon, icon);
    QFETCH(MessageBoxButtons, buttons);
    QFETCH(int, shownIcon);
    QFETCH(int, press);
    QFETCH(MessageBoxAnswer, result);
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    QtMessageBoxService service;
    NextBox next(QMessageBox::StandardButton(press), [&](QMessageBox *box) {
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        if (yesNo) {
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        } else {
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    });
    const MessageBoxAnswer answer = service.messageBox(
        {QStringLiteral("Hello"), QStringLiteral("Title"), icon, buttons});
    QVERIFY(next.answered());
    QCOMPARE(int(next.shown().icon), shownIcon);
    QCOMPARE(next.shown().title, QStringLiteral("Title"));
    QCOMPARE(answer, result);
}

void TestMessageBox::textIsPlain_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::newRow("empty") << QString();
    QTest::newRow("markup") << QStringLiteral("<b>x</b> <img src=\"/etc/passwd\"> &amp;");
    QTest::newRow("ampersand") << QStringLiteral("Save & &Quit");
    QTest::newRow("unicode") << QStringLiteral("naïve 中文 עברית 🙂");
    QTest::newRow("line breaks") << QStringLiteral("one\ntwo\n\nfour");
}

void TestMessageBox::textIsPlain()
{
    QFETCH(QString, prompt);
    QtMessageBoxService service;
    NextBox next(QMessageBox::Ok);
    service.messageBox({prompt, QString(), MessageBoxIcon::Critical});
    QVERIFY(next.answered());
    QVERIFY(next.shown().promptFound);
    QCOMPARE(next.shown().prompt, prompt);
    QVERIFY(next.shown().plainText);
}

void TestMessageBox::longTextFitsOnScreen_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::newRow("20,000 characters in words") << QStringLiteral("lorem ipsum ").repeated(1667) << QStringLiteral("t");
    QTest::newRow("20,000 characters, no spaces") << QString(20000, u'x') << QStringLiteral("t");
    QTest::newRow("many short lines") << QStringLiteral("line\n").repeated(400) << QStringLiteral("t");
    QTest::newRow("10,000-character title") << QStringLiteral("short") << QString(10000, u'T');
}

void TestMessageBox::longTextFitsOnScreen()
{
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QtMessageBoxService service;
    NextBox next(QMessageBox::Ok, [&](QMessageBox *box) {
        const QRect screen = box->screen()->availableGeometry();
        const QSize size = box->frameGeometry().size();
        QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(ok->isVisible());
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
    });
    const MessageBoxAnswer answer = service.messageBox({prompt, title, MessageBoxIcon::Information});
    QVERIFY(next.answered());
    QCOMPARE(next.shown().title, title);
    // The whole text is there, as typed, wherever it is shown.
    QVERIFY(next.shown().promptFound);
    QCOMPARE(next.shown().prompt, prompt);
    QCOMPARE(answer, MessageBoxAnswer::Ok);
}

void TestMessageBox::literalWindowTitleShowsPlaceholders_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QStringLiteral("Error");
    QTest::newRow("one placeholder") << QStringLiteral("Doc[*]");
    QTest::newRow("two placeholders") << QStringLiteral("[*][*]");
    QTest::newRow("three apart") << QStringLiteral("[*]a[*]b[*]");
}

void TestMessageBox::literalWindowTitleShowsPlaceholders()
{
    QFETCH(QString, title);
    QWidget window;
    window.setWindowTitle(literalWindowTitle(title));
    window.setWindowModified(true);
    window.winId(); // creates the native window
    QCOMPARE(window.windowHandle()->title(), title);
}

void TestMessageBox::boxIsWideEnoughForItsTitle_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::newRow("I knew that!") << QStringLiteral("I knew that!") << QStringLiteral("Zorblat");
    QTest::newRow("30 characters") << QStringLiteral("x") << QStringLiteral("Thirty characters long, yes!!!");
    QTest::newRow("empty prompt") << QString() << QStringLiteral("Hooray!");
}

void TestMessageBox::boxIsWideEnoughForItsTitle()
{
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QtMessageBoxService service;
    int width = 0;
    NextBox next(QMessageBox::Ok, [&](QMessageBox *box) { width = box->width(); });
    service.messageBox({prompt, title, MessageBoxIcon::Exclamation});
    QVERIFY(next.answered());
    // The title in a bold title bar face, and beside it the window icon and
    // three buttons, each at least as wide as a line of that face is high.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    QVERIFY2(
        width >= metrics.horizontalAdvance(title) + 4 * metrics.height(),
        qPrintable(QStringLiteral("%1 pixels for a title of %2").arg(width).arg(metrics.horizontalAdvance(title))));
}

// The program's windows carry the classic look, each control in them too;
// the application and its message boxes keep the look the desktop gives.
void TestMessageBox::boxesLookAsTheDesktopWindowsClassic()
{
    const QColor face(192, 192, 192);
    Harness h;
    h.windows.show(WindowName::Main);
    auto *main = h.windows.window<MainWindow>(WindowName::Main);
    QCOMPARE(main->style(), classicStyle());
    QCOMPARE(main->palette().color(QPalette::Window), face);
    QCOMPARE(main->font().family(), designFont().family());
    const QList<QWidget *> controls = main->findChildren<QWidget *>();
    QVERIFY(!controls.isEmpty());
    for (QWidget *control : controls) {
        QVERIFY2(control->style() == classicStyle(), qPrintable(control->objectName()));
        QCOMPARE(control->palette().color(QPalette::Button), face);
    }

    QVERIFY(QApplication::style() != classicStyle());
    QVERIFY(QApplication::palette().color(QPalette::Window) != face);
    QtMessageBoxService service;
    NextBox next(QMessageBox::Ok, [&](QMessageBox *box) {
        QCOMPARE(box->style(), QApplication::style());
        QCOMPARE(box->palette(), QApplication::palette());
        QCOMPARE(box->font(), QApplication::font());
        for (QWidget *part : box->findChildren<QWidget *>())
            QVERIFY2(part->style() == QApplication::style(), qPrintable(part->objectName()));
    });
    service.messageBox({QStringLiteral("Disk full"), QStringLiteral("Error"), MessageBoxIcon::Critical});
    QVERIFY(next.answered());
}

void TestMessageBox::boxDrawsTitleBarWhereTheProgramDoes_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageBoxButtons>("buttons");
    QTest::addColumn<MessageBoxAnswer>("closed");
    QTest::newRow("short title, OK") << QStringLiteral("Error") << MessageBoxButtons::Ok << MessageBoxAnswer::Ok;
    QTest::newRow("30 characters, Yes/No")
        << QStringLiteral("Thirty characters long, yes!!!") << MessageBoxButtons::YesNo << MessageBoxAnswer::No;
    QTest::newRow("placeholder [*]") << QStringLiteral("Saved [*]") << MessageBoxButtons::Ok << MessageBoxAnswer::Ok;
}

// Where the compositor draws no title bars, the box draws the program's: the
// title whole and one close box, which answers as closing the box does.
void TestMessageBox::boxDrawsTitleBarWhereTheProgramDoes()
{
    QFETCH(QString, title);
    QFETCH(MessageBoxButtons, buttons);
    QFETCH(MessageBoxAnswer, closed);
    const TitleBars before = titleBarsDrawnBy();
    setTitleBarsDrawnBy(TitleBars::Program);
    const auto restore = qScopeGuard([before] { setTitleBarsDrawnBy(before); });

    struct Seen
    {
        bool frameless = false;
        int bars = 0, barButtons = 0, width = 0;
        QString barName;
    } seen;
    // Once the box is up in its own modal loop, reads it and clicks the close
    // box of its title bar.
    auto *closer = new CallOnShow<QMessageBox>([&](QMessageBox *box) {
        seen.frameless = box->windowFlags().testFlag(Qt::FramelessWindowHint);
        const QList<TitleBar *> bars = box->findChildren<TitleBar *>();
        seen.bars = bars.size();
        seen.width = box->width();
        if (bars.isEmpty()) {
            box->done(-1);
            return;
        }
        seen.barName = bars.first()->accessibleName();
        const QList<QAbstractButton *> barButtons = bars.first()->findChildren<QAbstractButton *>();
        seen.barButtons = barButtons.size();
        if (!barButtons.isEmpty())
            barButtons.first()->click();
        else
            box->done(-1);
    });
    QtMessageBoxService service;
    const MessageBoxAnswer answer = service.messageBox(
        {QStringLiteral("Disk full"), title, MessageBoxIcon::Critical, buttons});
    delete closer;
    QVERIFY(seen.frameless);
    QCOMPARE(seen.bars, 1);
    QCOMPARE(seen.barName, title);
    QCOMPARE(seen.barButtons, 1);
    QVERIFY2(seen.width >= TitleBar::windowWidthFor(title),
             qPrintable(QStringLiteral("%1 pixels, %2 needed").arg(seen.width).arg(TitleBar::windowWidthFor(title))));
    QCOMPARE(answer, closed);
}

// A box's buttons ask the style for their icons. Qt's styles make OK's, Yes's
// and No's anew at each request where the icon theme has none of them, so each
// box decoded them again and left their pixmaps behind under new keys; the
// program's style keeps them, until the icon theme or the direction changes.
void TestMessageBox::standardIconsAreKept_data()
{
    QTest::addColumn<int>("icon");
    QTest::newRow("OK") << int(QStyle::SP_DialogOkButton);
    QTest::newRow("Yes") << int(QStyle::SP_DialogYesButton);
    QTest::newRow("No") << int(QStyle::SP_DialogNoButton);
    QTest::newRow("critical") << int(QStyle::SP_MessageBoxCritical);
}

void TestMessageBox::standardIconsAreKept()
{
    QFETCH(int, icon);
    const auto which = QStyle::StandardPixmap(icon);
    const auto keyOf = [which](const QStyle &style) { return style.standardIcon(which).cacheKey(); };

    QVERIFY(dynamic_cast<IconKeepingStyle *>(QApplication::style()));
    const QStyle &style = *QApplication::style();
    QVERIFY(!style.standardIcon(which).isNull());
    const qint64 kept = keyOf(style);
    QCOMPARE(keyOf(style), kept);

    // The fault it mends, where the icon theme lacks the icon.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    if (which != QStyle::SP_MessageBoxCritical && !QIcon::hasThemeIcon(QStringLiteral("dialog-ok")))
        QVERIFY(keyOf(*plain) != keyOf(*plain));

    // Asked with an option, the style answers for that option each time.
    QStyleOption option;
    QCOMPARE(style.standardIcon(which, &option).isNull(), plain->standardIcon(which, &option).isNull());

    {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        QVERIFY(keyOf(style) != kept);
    }
    {
        QIcon::setThemeName(QStringLiteral("zorblat"));
        const auto restore = qScopeGuard([] { QIcon::setThemeName(QString()); });
        QVERIFY(keyOf(style) != kept);
    }
    QCOMPARE(keyOf(style), kept);
}

// Where no icon theme has the dialog icons, a box shows the program's picture
// of each where Qt shows its own bitmap: in the same square (the box is laid
// out as Qt's; the square is the running Qt's), drawn for each scale, the
// committed drawings at their own sizes. Where a theme has them, whichever
// theme it is, the theme's.
void TestMessageBox::messageIconsWhereNoThemeHasThem_data()
{
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<QString>("themeName");
    QTest::newRow("critical") << int(QStyle::SP_MessageBoxCritical) << QStringLiteral("dialog-error");
    QTest::newRow("warning") << int(QStyle::SP_MessageBoxWarning) << QStringLiteral("dialog-warning");
    QTest::newRow("information") << int(QStyle::SP_MessageBoxInformation) << QStringLiteral("dialog-information");
    QTest::newRow("question") << int(QStyle::SP_MessageBoxQuestion) << QStringLiteral("dialog-question");
}

void TestMessageBox::messageIconsWhereNoThemeHasThem()
{
    QFETCH(int, pixmap);
    QFETCH(QString, themeName);
    const auto which = QStyle::StandardPixmap(pixmap);
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(theme);
    });
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    const auto *proxy = dynamic_cast<const QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(proxy->baseStyle()->name()));
    // Each box asks its style for the icon's size, and the icon at that size.
    const int side = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const int qtSide = plain->pixelMetric(QStyle::PM_MessageBoxIconSize);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap ours = QApplication::style()->standardIcon(which).pixmap(QSize(side, side), ratio);
        const QPixmap qts = plain->standardIcon(which).pixmap(QSize(qtSide, qtSide), ratio);
        QCOMPARE(ours.deviceIndependentSize(), qts.deviceIndependentSize());
        QCOMPARE(ours.size(), QSize(side, side) * ratio);
    }
    // The committed drawings are the icon at the sizes they were drawn for
    // (a box at 100 % and 200 % where Qt's bitmap takes that square), at
    // whichever size the running Qt's box asks for its icon.
    const QIcon icon = QApplication::style()->standardIcon(which);
    for (const QString &suffix : {QString(), QStringLiteral("@2x")}) {
        const QImage drawn(QStringLiteral(ZORBLAT_BOX_ICONS "/%1%2.png").arg(themeName, suffix));
        QVERIFY(!drawn.isNull());
        QCOMPARE(icon.pixmap(drawn.deviceIndependentSize().toSize(), drawn.devicePixelRatio())
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // A theme of the desktop's that has the dialog icons (named for the row:
    // the style keeps icons per theme).
    const QString desktop = QStringLiteral("desktop-") + themeName;
    const QString folder = themes.filePath(desktop + QStringLiteral("/32x32/status"));
    QVERIFY(QDir().mkpath(folder));
    QFile index(themes.filePath(desktop + QStringLiteral("/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Desktop\nDirectories=32x32/status\n\n"
                "[32x32/status]\nSize=32\nContext=Status\nType=Fixed\n");
    index.close();
    QImage drawn(32, 32, QImage::Format_ARGB32);
    drawn.fill(Qt::magenta);
    for (const MessageIcon &icon : MessageIcons)
        QVERIFY(drawn.save(QStringLiteral("%1/%2.png").arg(folder, QLatin1String(icon.themeName))));
    QIcon::setThemeName(desktop);
    const QIcon desktops = QApplication::style()->standardIcon(which);
    QCOMPARE(desktops.name(), themeName);
    QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize), qtSide);
    QCOMPARE(desktops.pixmap(QSize(side, side)).toImage().pixelColor(16, 16), QColor(Qt::magenta));
}

ZORBLAT_TEST_MAIN(TestMessageBox)

#include "tst_messagebox.moc"
