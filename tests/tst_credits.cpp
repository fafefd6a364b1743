#include "about/credits.h"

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
        const QStringList lines = readCreditLines(line + terminator);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().size(), line.size());
        QCOMPARE(lines.first().toLatin1(), line);
    }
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
    QCOMPARE(loadCreditLines(path), (QStringList{"Zorblat", "", "  Programming", "A. Developer"}));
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

    QCOMPARE(loadCreditLines(path), QStringList());
}

void TestCredits::shorterFileAfterLongerOne()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString longer = dir.filePath(QStringLiteral("longer.txt"));
    const QString shorter = dir.filePath(QStringLiteral("shorter.txt"));
    QVERIFY(writeFile(longer, numberedLines(50, "\n", true)));
    QVERIFY(writeFile(shorter, "only\nthese\n"));

    QCOMPARE(loadCreditLines(longer).size(), 50);
    QCOMPARE(loadCreditLines(shorter), (QStringList{"only", "these"}));
}

void TestCredits::fileBesideExecutable()
{
    const QFileInfo info(QDir::fromNativeSeparators(creditsFilePath()));
    QCOMPARE(info.fileName(), QStringLiteral("credits.txt"));
    QCOMPARE(info.absolutePath(), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestCredits)
#include "tst_credits.moc"
