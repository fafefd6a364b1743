#include "creditsfixture.h"
#include "harness.h"
#include "oddfiles.h"
#include "process.h"
#include "realbox.h"
#include "testmain.h"

#include "about/credits.h"
#include "about/creditswindow.h"
#include "boxes/messagebox.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "programwindows.h"
#include "windows/formwindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cstring>

namespace {

QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "credit line " + QByteArray::number(i) + '\n';
    return bytes;
}

// Whether any pixel of rows [top, bottom) differs between the two frames.
bool rowsDiffer(const QImage &a, const QImage &b, int top, int bottom)
{
    for (int y = std::max(0, top); y < std::min(bottom, a.height()); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(a.bytesPerLine())) != 0)
            return true;
    }
    return false;
}

// The program over the real message boxes, with a recording end of program.
struct RealBoxes
{
    QtMessageBoxService boxes;
    int endCalls = 0;
    WindowSet windows{ProgramWindows, boxes, [this] { ++endCalls; }};
};

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void creditsFileOfAnyShape_data();
    void creditsFileOfAnyShape();
    void typedTextsThroughRealBox_data();
    void typedTextsThroughRealBox();
};

// What credits.txt holds: bytes, or a file of a special kind. A missing file,
// a directory and an empty file are in tst_creditswindow's table of windows without
// lines.
void TestBadInput::creditsFileOfAnyShape_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("firstLineInks");
    QTest::addColumn<qint64>("bytesRead");

    const auto row = [](const char *name, const QByteArray &bytes, int lines, bool firstLineInks) {
        QTest::newRow(name) << QString() << bytes << true << lines << firstLineInks << qint64(bytes.size());
    };
    QTest::newRow("no read permission") << QString() << QByteArray("secret\n") << false << 0 << false << qint64(0);
    row("only terminators", QByteArray("\r\n\n\r\r\n"), 4, false);
    row("3001 lines", numberedLines(3001), 3000, true);
    row("one line of 1 MB", QByteArray(1024 * 1024, 'z'), 1, true);
    row("1 MB line then a short one", QByteArray(QByteArray(1024 * 1024, 'W') + "\r\nThanks"), 2, true);
    static const char nuls[] = "Zor\0blat\n\0\0\0\nThanks\0";
    row("NUL bytes", QByteArray(nuls, sizeof nuls - 1), 3, true);
    row("invalid UTF-8", QByteArray("\xff\xfe\xc3 ok\r\n\xc3\n\xed\xa0\x80\xf8\x88\x80\x80\x80"), 3, true);
    row("UTF-8 byte-order mark", QByteArray("\xef\xbb\xbfZorblat\nThanks\n"), 2, true);
    row("byte-order mark alone", QByteArray("\xef\xbb\xbf"), 1, false);
    row("CR only", QByteArray("Zorblat\rCredits\rThanks\r"), 3, true);
    row("mixed endings", QByteArray("Zorblat\r\nCredits\rThanks\n\n\r\nBye"), 6, true);

    // Read as no file at all, without waiting.
    for (const char *kind : {"link to /dev/zero", "FIFO with no writer"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QByteArray() << true << 0 << false << qint64(0);
    // Read only as far as the budget: the lines begun by then, cut.
    const int longLines = int((CreditsReadBudget + oddfiles::LongLineLength) / (oddfiles::LongLineLength + 1));
    QTest::newRow("300 MB in 3000 long lines") << QStringLiteral("300 MB in 3000 long lines") << QByteArray() << true
                                               << longLines << true << CreditsReadBudget;
    QTest::newRow("3 GB sparse, no line end")
        << QStringLiteral("3 GB sparse, no line end") << QByteArray() << true << 1 << true << CreditsReadBudget;
}

// Whatever credits.txt holds, the credits window opens from the extra mode
// having read no more than it can show, draws its frames, and closes itself
// on its tick (or, without lines, stays with the gradient); the program goes
// on and opens the credits again.
void TestBadInput::creditsFileOfAnyShape()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(int, lines);
    QFETCH(bool, firstLineInks);
    QFETCH(qint64, bytesRead);

    CreditsFile credits;
    QString path = credits.path();
    if (!kind.isEmpty()) {
        path = oddfiles::make(QFileInfo(path).dir(), kind);
        if (path.isEmpty())
            QSKIP("this system cannot make such a file here");
    } else {
        QVERIFY(credits.write(bytes));
    }
    if (!readable) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (root): the credits window would get lines");
    }
    // A load that waits on the FIFO is let go after a while, and fails.
    oddfiles::FifoRescue rescue(path);

    Harness h;
    readCreditsFrom(h.windows, path);
    auto *extra = qobject_cast<ExtraWindow *>(h.windows.show(WindowName::Extra));
    QVERIFY(extra);

    // What the process reads while the window opens is the credits file.
    qint64 readBefore = processBytesRead();
    QTest::mouseClick(findControl<QPushButton>(extra, "Command4"), Qt::LeftButton);
    QCOMPARE(processBytesRead() - readBefore, bytesRead);
    QVERIFY2(!rescue.rescued(), "the credits window waited for a writer to the FIFO");
    QPointer<CreditsWindow> window = h.windows.window<CreditsWindow>(WindowName::Credits);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // A screen reader reads the lines, each no longer than the cut.
    const QString readOut = creditsBox(window)->accessibleDescription();
    if (lines == 0)
        QVERIFY(readOut.isEmpty());
    else
        QCOMPARE(readOut.split(u'\n').size(), lines);
    for (const QString &line : readOut.split(u'\n'))
        QVERIFY(line.size() <= MaxCreditLineBytes);
    QVERIFY(scrollTimer(window)->isActive());

    const int height = creditsBoxHeight(window);
    const qreal ratio = creditsBox(window)->devicePixelRatioF();
    const int closing = lines == 0 ? 0 : closingTick(height, lines);
    const int limit = lines == 0 ? 3 * height + 100 : closing;
    // Line 1 stands at y = 250, in the white band, after this tick.
    const int lineInView = ticksToBringFirstLineTo(window, 250);

    EveryTickShown screen(window);
    int closedOn = 0;
    for (int tick = 1; tick <= limit && !closedOn; ++tick) {
        screen.tick();
        if (!h.windows.isLoaded(WindowName::Credits)) {
            closedOn = tick;
            break;
        }
        if (tick == 1) { // the first frame is out: the blue top of the gradient
            const QImage frame = shownFrame(window);
            QCOMPARE(QColor(frame.pixel(0, 0)), QColor(0, 0, 255));
            QCOMPARE(frame.pixel(0, 0), expectedFrame(window, {}, tick).pixel(0, 0));
        }
        if (tick == lineInView) {
            QCOMPARE(rowsDiffer(shownFrame(window), expectedFrame(window, {}, tick), qFloor(250 * ratio),
                                qCeil(268 * ratio)),
                     firstLineInks);
        }
    }

    if (lines == 0) {
        QCOMPARE(closedOn, 0);
        QVERIFY(window->isVisible());
        QVERIFY(scrollTimer(window)->isActive());
        QCOMPARE(shownFrame(window), expectedFrame(window, {}, limit));
    } else {
        QCOMPARE(closedOn, closing);
        QVERIFY(!scrollTimer(window)->isActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // The program goes on: the extra mode is still there and opens the credits again.
    QCOMPARE(h.endCalls, 0);
    QCOMPARE(h.endCalls, 0);
    QVERIFY(extra->isVisible());
    readBefore = processBytesRead();
    QTest::mouseClick(findControl<QPushButton>(extra, "Command4"), Qt::LeftButton);
    QCOMPARE(processBytesRead() - readBefore, bytesRead);
    QVERIFY(!rescue.rescued());
    QVERIFY(h.windows.isVisible(WindowName::Credits));
    QCOMPARE(creditsBox(h.windows.window(WindowName::Credits))->accessibleDescription(), readOut);
}

void TestBadInput::typedTextsThroughRealBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    QString words;
    while (words.size() < 100000)
        words += QStringLiteral("lorem ipsum dolor sit amet ");
    words.truncate(100000);
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    controls += QStringLiteral("\u007f\u0085\u2028\u2029\u200b\u202e end");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("100,000 characters in words") << words << QStringLiteral("Long");
    QTest::newRow("100,000 characters, one word") << QString(100000, u'x') << QStringLiteral("Long");
    QTest::newRow("markup") << QStringLiteral("<h1>big</h1><b>x</b> <a href=\"http://x\">link</a> &lt;&amp; <br>"
                                              "<img src=\"/etc/passwd\"> <!-- c --> <script>alert(1)</script>")
                            << QStringLiteral("<b>Title</b> &amp; <i>co</i>");
    QTest::newRow("NUL and control characters") << QStringLiteral("before") + QChar(0) + QStringLiteral("after ")
            + controls << QStringLiteral("t") + QChar(0) + QStringLiteral("\t\x1b[31mred\x07");
    QTest::newRow("emoji and right-to-left")
        << QStringLiteral("Disk on 🔥 👨‍👩‍👧‍👦 👍🏽 🇩🇪 — שגיאה בדיסק "
                          "‏(42)‏ — خطأ في القرص 123")
        << QStringLiteral("שגיאה 🙂 خطأ");
    QTest::newRow("title of 10,000 characters") << QStringLiteral("Short message") << QString(10000, u'T');
    QTest::newRow("title of 10,000 characters in words")
        << QStringLiteral("Short message") << QStringLiteral("Title words ").repeated(834).left(10000);
}

// A text as typed goes through the generate command and the real message box:
// the box shows it exactly, as plain text, fits on the screen, and its button
// answers; the window comes back with its texts.
void TestBadInput::typedTextsThroughRealBox()
{
    QFETCH(QString, message);
    QFETCH(QString, title);

    RealBoxes program;
    NextBox loadBox(QMessageBox::Ok);
    auto *main = qobject_cast<MainWindow *>(program.windows.show(WindowName::Main));
    QVERIFY(main);
    QVERIFY(loadBox.answered());
    QVERIFY(main->isVisible());

    findControl<QLineEdit>(main, "Text1")->setText(message);
    findControl<QLineEdit>(main, "Text2")->setText(title);
    QCOMPARE(findControl<QLineEdit>(main, "Text1")->text(), message);
    QCOMPARE(findControl<QLineEdit>(main, "Text2")->text(), title);

    bool mainHidden = false;
    QRect frame;
    QRect screen;
    bool buttonInside = false;
    NextBox errorBox(QMessageBox::Ok, [&](QMessageBox *box) {
        mainHidden = !main->isVisible();
        frame = box->frameGeometry();
        screen = box->screen()->availableGeometry();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        buttonInside = ok && ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
    });
    QTest::mouseClick(findControl<QPushButton>(main, "Command1"), Qt::LeftButton);

    QVERIFY2(errorBox.answered(), "the fake error never came up");
    const QString shown = errorBox.shown().prompt;
    const QString shownTitle = errorBox.shown().title;
    QVERIFY(mainHidden);
    QVERIFY(errorBox.shown().plainText);
    QVERIFY2(shown == message,
             qPrintable(QStringLiteral("shown %1 characters of %2").arg(shown.size()).arg(message.size())));
    QVERIFY2(shownTitle == title, qPrintable(QStringLiteral("title of %1 characters").arg(shownTitle.size())));
    QVERIFY2(screen.contains(frame),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 on screen %5x%6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY(buttonInside);

    QVERIFY(main->isVisible());
    QCOMPARE(findControl<QLineEdit>(main, "Text1")->text(), message);
    QCOMPARE(findControl<QLineEdit>(main, "Text2")->text(), title);
    QCOMPARE(program.endCalls, 0);
}

ZORBLAT_TEST_MAIN(TestBadInput)

#include "tst_badinput.moc"
