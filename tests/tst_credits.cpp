#include "about/credits.h"
#include "oddfiles.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

QByteArray numberedLines(int count, const QByteArray &terminator, bool terminateLast)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += "line " + QByteArray::number(i);
        if (i < count || terminateLast)
            bytes += terminator;
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestCredits : public QObject
{
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void keepsAtMostMaxLines_data();
    void keepsAtMostMaxLines();
    void stopsReadingAtMaxLines();
    void longSingleLine();
    void cutAndBudget_data();
    void cutAndBudget();
    void splitsAcrossChunks_data();
    void splitsAcrossChunks();
    void specialFiles_data();
    void specialFiles();
    void undecodableBytes();
    void loadsFile();
    void unreadableFileGivesNoLines_data();
    void unreadableFileGivesNoLines();
    void shorterFileAfterLongerOne();
    void fileBesideExecutable();
};

void TestCredits::splitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("only a terminator") << QByteArray("\n") << QStringList{""};
    QTest::newRow("CR") << QByteArray("one\rtwo\r") << QStringList{"one", "two"};
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
    QTest::newRow("LF") << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
    QTest::newRow("lone CR between lines") << QByteArray("one\rtwo\nthree") << QStringList{"one", "two", "three"};
    QTest::newRow("last line without terminator") << QByteArray("one\ntwo") << QStringList{"one", "two"};
    QTest::newRow("blank lines kept") << QByteArray("one\n\n\ntwo\n\n") << QStringList{"one", "", "", "two", ""};
    QTest::newRow("LF CR is two terminators") << QByteArray("one\n\rtwo") << QStringList{"one", "", "two"};
    QTest::newRow("CR CR LF is two terminators") << QByteArray("one\r\r\ntwo") << QStringList{"one", "", "two"};
    QTest::newRow("mixed endings") << QByteArray("one\r\ntwo\rthree\nfour\r\n\r\nsix")
                                   << QStringList{"one", "two", "three", "four", "", "six"};
    QTest::newRow("spacing kept") << QByteArray("  centred  \r\n\tTab \n ")
                                  << QStringList{"  centred  ", "\tTab ", " "};
    QTest::newRow("UTF-8") << QByteArray("Zorbl\xc3\xa4t \xe2\x80\x94 credits\n")
                           << QStringList{QString::fromUtf8("Zorbl\xc3\xa4t \xe2\x80\x94 credits")};
    QTest::newRow("NUL byte inside a line")
        << QByteArray("a\0b\nc", 5) << QStringList{QStringLiteral("a") + QChar(0) + u'b', "c"};
}

void TestCredits::splitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(readCreditLines(bytes), expected);
}

void TestCredits::keepsAtMostMaxLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expectedCount");

    QTest::newRow("2999 lines") << numberedLines(2999, "\n", true) << 2999;
    QTest::newRow("3000 lines") << numberedLines(3000, "\n", true) << 3000;
    QTest::newRow("3000 lines, last unterminated") << numberedLines(3000, "\r", false) << 3000;
    QTest::newRow("3001 lines LF") << numberedLines(3001, "\n", true) << 3000;
    QTest::newRow("3001 lines CR LF") << numberedLines(3001, "\r\n", false) << 3000;
    QTest::newRow("3001 lines CR") << numberedLines(3001, "\r", true) << 3000;
    QTest::newRow("10000 lines") << numberedLines(10000, "\r\n", true) << 3000;
}

void TestCredits::keepsAtMostMaxLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expectedCount);

    const QStringList lines = readCreditLines(bytes);
    QCOMPARE(lines.size(), expectedCount);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), QStringLiteral("line %1").arg(i + 1));
}

void TestCredits::stopsReadingAtMaxLines()
{
#ifdef Q_OS_UNIX
    // The credits end just before an inaccessible page: a reader that looks at
    // even one byte past the last line it keeps crashes here.
    const long pageSize = sysconf(_SC_PAGESIZE);
    const QByteArray kept = QByteArray("x\n").repeated(MaxCreditLines);
    const long readablePages = (kept.size() + pageSize - 1) / pageSize;
    const auto mapSize = static_cast<std::size_t>((readablePages + 1) * pageSize);
    void *map = mmap(nullptr, mapSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(map != MAP_FAILED);
    char *guard = static_cast<char *>(map) + readablePages * pageSize;
    QCOMPARE(mprotect(guard, static_cast<std::size_t>(pageSize), PROT_NONE), 0);
    char *start = guard - kept.size();
    memcpy(start, kept.constData(), static_cast<std::size_t>(kept.size()));

    const QStringList lines = readCreditLines(QByteArrayView(start, kept.size() + pageSize));
    munmap(map, mapSize);

    QCOMPARE(lines.size(), MaxCreditLines);
    QCOMPARE(lines.last(), QStringLiteral("x"));
#else
    QSKIP("needs mmap to place an inaccessible page after the input");
#endif
}

void TestCredits::longSingleLine()
{
    const QByteArray line(1024 * 1024, 'z');
    for (const QByteArray &terminator : {QByteArray(), QByteArray("\r\n")}) {
        const QStringList lines = readCreditLines(line + terminator + "next");
        const QString cut(MaxCreditLineBytes, u'z');
        QCOMPARE(lines, terminator.isEmpty() ? QStringList({cut}) : QStringList({cut, "next"}));
    }
}

// The line cut and the read budget at their edges, through the bytes and
// through a file read in chunks: the same lines, and no byte read past the
// budget or (beyond the chunk it ends in) past the last line kept.
void TestCredits::cutAndBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<qint64>("readAtLeast");
    QTest::addColumn<qint64>("readAtMost");

    const auto x = [](qsizetype n) { return QByteArray(n, 'x'); };
    const QString cutX(MaxCreditLineBytes, u'x');
    const auto row = [](const char *name, const QByteArray &bytes, const QStringList &expected) {
        QTest::newRow(name) << bytes << expected << qint64(bytes.size()) << qint64(bytes.size());
    };
    const QByteArray e = "\xc3\xa9"; // é
    const QByteArray smile = "\xf0\x9f\x99\x82";

    row("line as long as the cut", x(MaxCreditLineBytes) + "\nend", {cutX, "end"});
    row("line one byte longer", x(MaxCreditLineBytes + 1) + "\r\nend", {cutX, "end"});
    row("cut line without end", x(100000), {cutX});
    row("blank line after a cut line", x(5000) + "\r\r\nend", {cutX, "", "end"});
    row("two-byte character ending at the cut", x(MaxCreditLineBytes - 2) + e + "\n",
        {QString(MaxCreditLineBytes - 2, u'x') + QString::fromUtf8(e)});
    row("two-byte character across the cut", x(MaxCreditLineBytes - 1) + e + "\n",
        {QString(MaxCreditLineBytes - 1, u'x')});
    row("four-byte character across the cut", x(MaxCreditLineBytes - 2) + smile + "y",
        {QString(MaxCreditLineBytes - 2, u'x')});
    // The first chunk ends between CR and LF, deep inside a cut line.
    row("CR LF across two chunks", x(CreditsReadChunk - 1) + "\r\nnext", {cutX, "next"});
    row("LF as first byte of a chunk", x(CreditsReadChunk) + "\nnext", {cutX, "next"});

    const QByteArray atCut = (x(MaxCreditLineBytes) + "\r\n").repeated(MaxCreditLines);
    const QStringList allCut(MaxCreditLines, cutX);
    row("3000 lines as long as the cut", atCut, allCut);
    QTest::newRow("3000 lines as long as the cut, then more")
        << atCut + (x(MaxCreditLineBytes) + "\n").repeated(100) << allCut << qint64(atCut.size())
        << qint64(atCut.size() + CreditsReadChunk - 1);
    const QByteArray shortLines = QByteArray("x\n").repeated(MaxCreditLines);
    QTest::newRow("3000 short lines, then 10 MB")
        << shortLines + x(10 * 1024 * 1024) << QStringList(MaxCreditLines, QStringLiteral("x"))
        << qint64(shortLines.size()) << qint64(shortLines.size() + CreditsReadChunk - 1);

    const qint64 budget = CreditsReadBudget;
    const auto budgetRow = [budget](const char *name, const QByteArray &bytes, const QStringList &expected) {
        QTest::newRow(name) << bytes << expected << budget << budget;
    };
    budgetRow("one line, the budget long", x(budget), {cutX});
    budgetRow("second line ends the budget", x(budget - 2) + "\ny", {cutX, "y"});
    budgetRow("terminator ends the budget", x(budget - 1) + "\ny", {cutX});
    budgetRow("terminator past the budget", x(budget) + "\ny", {cutX});
    // Lines of 2000 letters: the budget ends 208 bytes into line 2097.
    QStringList longLines;
    for (qint64 i = 0; i < budget / 2001; ++i)
        longLines << cutX;
    longLines << QString(int(budget % 2001), u'x');
    budgetRow("6 MB in 3000 lines of 2000 letters", (x(2000) + "\n").repeated(3000), longLines);
}

void TestCredits::cutAndBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(qint64, readAtLeast);
    QFETCH(qint64, readAtMost);

    QCOMPARE(readCreditLines(bytes), expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("credits.txt"));
    QVERIFY(writeFile(path, bytes));
    const CreditsRead file = readCreditsFile(path);
    QCOMPARE(file.lines, expected);
    QVERIFY2(file.bytesRead >= readAtLeast && file.bytesRead <= readAtMost,
             qPrintable(QStringLiteral("read %1 bytes").arg(file.bytesRead)));
}

// Fed in pieces of any size, the splitter gives what it gives in one go: a
// CR LF or a cut may fall between two pieces.
void TestCredits::splitsAcrossChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("endings") << QByteArray("one\r\ntwo\rthree\nfour\r\n\r\r\n\n\rsix\r");
    QTest::newRow("cut lines") << QByteArray(QByteArray(MaxCreditLineBytes + 3, 'a') + "\r\n"
                                             + QByteArray(MaxCreditLineBytes - 1, 'b') + "\xc3\xa9\xc3\xa9\r"
                                             + QByteArray(3000, 'c'));
    QTest::newRow("3001 lines, CR LF") << numberedLines(3001, "\r\n", true);
}

void TestCredits::splitsAcrossChunks()
{
    QFETCH(QByteArray, bytes);
    const QStringList whole = readCreditLines(bytes);
    for (const qsizetype piece : {1, 2, 3, 7, 1023, 1024, 1025}) {
        CreditLineSplitter splitter;
        qsizetype used = 0;
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            const QByteArrayView next = QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at));
            used += splitter.feed(next);
            if (splitter.full())
                break;
        }
        QCOMPARE(splitter.finish(), whole);
        // The bytes up to the end of the last line kept, and no more.
        if (whole.size() == MaxCreditLines)
            QCOMPARE(used, bytes.indexOf("3000\r\n") + 5);
        else
            QCOMPARE(used, bytes.size());
    }
}

// credits.txt that is no regular file reads as no file, at once; a huge file
// is read only as far as the budget.
void TestCredits::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<qint64>("bytesRead");

    QTest::newRow("link to /dev/zero") << QStringLiteral("link to /dev/zero") << QStringList() << qint64(0);
    QTest::newRow("FIFO with no writer") << QStringLiteral("FIFO with no writer") << QStringList() << qint64(0);
    QTest::newRow("socket") << QStringLiteral("socket") << QStringList() << qint64(0);
    QTest::newRow("3 GB sparse, no line end")
        << QStringLiteral("3 GB sparse, no line end") << QStringList{QString(MaxCreditLineBytes, QChar(0))}
        << CreditsReadBudget;
    QTest::newRow("link to a text file") << QStringLiteral("link to a text file") << QStringList{"Zorblat", "Thanks"}
                                         << qint64(17);
}

void TestCredits::specialFiles()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    QFETCH(qint64, bytesRead);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    if (kind == QLatin1String("link to a text file")) {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("real.txt")), "Zorblat\r\nThanks\r\n"));
        path = dir.filePath(QStringLiteral("credits.txt"));
        QVERIFY(QFile::link(QStringLiteral("real.txt"), path));
    } else {
        path = oddfiles::make(QDir(dir.path()), kind);
    }
    if (path.isEmpty())
        QSKIP("this system cannot make such a file here");

    // A reader that waits on the FIFO is let go after a while, and fails.
    oddfiles::FifoRescue rescue(path);
    const CreditsRead file = readCreditsFile(path);
    QVERIFY2(!rescue.rescued(), "the reader waited for a writer");
    QCOMPARE(file.lines, expected);
    QCOMPARE(file.bytesRead, bytesRead);
}

void TestCredits::undecodableBytes()
{
    const QStringList lines = readCreditLines(QByteArray("\xff\xfe\xc3 ok\r\n\xc3"));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.first().endsWith(QStringLiteral(" ok")));
    QVERIFY(!lines.last().isEmpty());
}

void TestCredits::loadsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("credits.txt"));
    QVERIFY(writeFile(path, "Zorblat\r\n\r\n  Programming\r\nA. Developer"));
    QCOMPARE(readCreditsFile(path).lines, (QStringList{"Zorblat", "", "  Programming", "A. Developer"}));
}

void TestCredits::unreadableFileGivesNoLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("no permission") << QStringLiteral("no permission");
}

void TestCredits::unreadableFileGivesNoLines()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("credits.txt"));

    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("credits.txt")));
        QVERIFY(QFileInfo(path).isDir());
    } else if (kind == QLatin1String("no permission")) {
        QVERIFY(writeFile(path, "secret\n"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user can read files without read permission (root?)");
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }

    QCOMPARE(readCreditsFile(path).lines, QStringList());
}

void TestCredits::shorterFileAfterLongerOne()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString longer = dir.filePath(QStringLiteral("longer.txt"));
    const QString shorter = dir.filePath(QStringLiteral("shorter.txt"));
    QVERIFY(writeFile(longer, numberedLines(50, "\n", true)));
    QVERIFY(writeFile(shorter, "only\nthese\n"));

    QCOMPARE(readCreditsFile(longer).lines.size(), 50);
    QCOMPARE(readCreditsFile(shorter).lines, (QStringList{"only", "these"}));
}

void TestCredits::fileBesideExecutable()
{
    const QFileInfo info(QDir::fromNativeSeparators(creditsFilePath()));
    QCOMPARE(info.fileName(), QStringLiteral("credits.txt"));
    QCOMPARE(info.absolutePath(), QCoreApplication::applicationDirPath());
}

ZORBLAT_TEST_MAIN(TestCredits)
#include "tst_credits.moc"
