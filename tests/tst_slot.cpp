#include "harness.h"
#include "testmain.h"

#include "controls/picturebox.h"
#include "controls/pullarea.h"
#include "controls/shape.h"
#include "slot/slotmachine.h"
#include "slot/slotmachinewindow.h"
#include "windows/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

// The knob's top in twips, as the window shows it: 225 at rest, 540 pulled.
int knobTop(const QWidget *machine) { return findControl<Shape>(machine, "shpspin")->y() * TwipsPerPixel; }
// Whether the win indicator shows the coins.
bool coinsShown(const QWidget *machine) { return !findControl<QLabel>(machine, "imgcoins")->isHidden(); }

// The digits the three reels show, left to right.
QString reelsOf(const QWidget *machine)
{
    return findControl<QLabel>(machine, "lblspin1")->text() + findControl<QLabel>(machine, "lblspin2")->text()
        + findControl<QLabel>(machine, "lblspin3")->text();
}

// The slot machine over scripted boxes, with scripted draws and a beep that
// writes itself into the same log as the boxes, so that their order shows.
struct SlotFixture : Harness
{
    SlotFixture()
    {
        windows.show(WindowName::Splash); // keeps the program going when the slot closes
        slot = qobject_cast<SlotMachineWindow *>(windows.show(WindowName::SlotMachine));
        rig(slot);
        boxes.duringBox = [this](const MessageBoxRequest &request) { log << request.text; };
    }
    void rig(SlotMachineWindow *machine)
    {
        machine->setBeep([this] { log << QStringLiteral("beep"); });
        machine->setRandomSource([this] {
            ++drawsTaken;
            return draws.isEmpty() ? 0.0 : draws.takeFirst();
        });
    }
    QString reels() const { return reelsOf(slot); }
    // The design's timer that brings the knob back up.
    QTimer *knobTimer() const { return findControl<QTimer>(slot, "Timer1"); }
    int beeps() const { return int(log.count(QStringLiteral("beep"))); }
    void clickAt(QPoint pos) { QTest::mouseClick(slot->windowHandle(), Qt::LeftButton, {}, pos); }

    SlotMachineWindow *slot = nullptr;
    QList<double> draws;
    int drawsTaken = 0;
    QStringList log;
};

class TestSlot : public QObject
{
    Q_OBJECT

private slots:
    void reelDigitIsWholePartOfTenTimesDraw_data();
    void reelDigitIsWholePartOfTenTimesDraw();
    void loadStartsAtRest();
    void forcedDraws_data();
    void forcedDraws();
    void threeSevens_data();
    void threeSevens();
    void knobDropsAndSpringsBack();
    void secondPullRestartsTheTimer();
    void onlyTheKnobAreaPulls_data();
    void onlyTheKnobAreaPulls();
    void leverPullsFromTheKeyboard_data();
    void leverPullsFromTheKeyboard();
    void leverOffersAPressAction();
    void clickLeavesTheFocusWhereItWas();
    void eachLoadDrawsAFreshSequence();
    void digitsAreUniform();
    void designLayout();
    void reelDigitsFitTheirBoxes();
};

void TestSlot::reelDigitIsWholePartOfTenTimesDraw_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("digit");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("just below 0.1") << 0.09999999 << 0;
    QTest::newRow("0.1") << 0.1 << 1;
    QTest::newRow("just below 0.7") << 0.6999999 << 6;
    QTest::newRow("0.7") << 0.7 << 7;
    QTest::newRow("0.75") << 0.75 << 7;
    QTest::newRow("largest draw") << std::nextafter(1.0, 0.0) << 9;
    QTest::newRow("1 (rounded up)") << 1.0 << 9;
    QTest::newRow("below 0") << -1e-12 << 0;
}

void TestSlot::reelDigitIsWholePartOfTenTimesDraw()
{
    QFETCH(double, r);
    QFETCH(int, digit);
    QCOMPARE(reelDigit(r), digit);
}

void TestSlot::loadStartsAtRest()
{
    SlotFixture f;
    f.draws = {0.7, 0.7, 0.2};
    f.slot->pullLever();
    QVERIFY(coinsShown(f.slot));
    // Closed with all its state, and opened anew from the design.
    f.windows.close(WindowName::SlotMachine);
    auto *again = qobject_cast<SlotMachineWindow *>(f.windows.show(WindowName::SlotMachine));
    QVERIFY(again);
    QCOMPARE(reelsOf(again), QStringLiteral("000"));
    QVERIFY(!coinsShown(again));
    QCOMPARE(knobTop(again), 225);
    QVERIFY(!findControl<QTimer>(again, "Timer1")->isActive());
    QCOMPARE(findControl<QTimer>(again, "Timer1")->interval(), 300);
    QVERIFY(findControl<QTimer>(again, "Timer1")->isSingleShot());
}

void TestSlot::forcedDraws_data()
{
    QTest::addColumn<QList<double>>("before"); // a pull before, if any
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("reels");
    QTest::addColumn<bool>("coins");
    QTest::addColumn<int>("beeps");

    QTest::newRow("no 7") << QList<double>{} << QList<double>{0.61, 0.93, 0.5} << "695" << false << 0;
    QTest::newRow("no 7 hides the last pull's coins")
        << QList<double>{0.0, 0.72, 0.0} << QList<double>{0.1, 0.2, 0.3} << "123" << false << 0;
    QTest::newRow("7 on reel 1") << QList<double>{} << QList<double>{0.7, 0.0, 0.99} << "709" << true << 1;
    QTest::newRow("7 on reel 2") << QList<double>{} << QList<double>{0.05, 0.79, 0.3} << "073" << true << 1;
    QTest::newRow("7 on reel 3") << QList<double>{} << QList<double>{0.6999, 0.8, 0.75} << "687" << true << 1;
    QTest::newRow("two 7s beep once") << QList<double>{} << QList<double>{0.7, 0.71, 0.2} << "772" << true << 1;
    QTest::newRow("7 after 7 keeps the coins")
        << QList<double>{0.7, 0.0, 0.0} << QList<double>{0.1, 0.0, 0.77} << "107" << true << 1;
}

void TestSlot::forcedDraws()
{
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, draws);
    QFETCH(QString, reels);
    QFETCH(bool, coins);
    QFETCH(int, beeps);
    SlotFixture f;
    if (!before.isEmpty()) {
        f.draws = before;
        f.slot->pullLever();
        f.log.clear();
    }
    f.draws = draws;

    f.slot->pullLever();

    QCOMPARE(f.drawsTaken, before.size() + 3);
    QCOMPARE(f.reels(), reels);
    QCOMPARE(coinsShown(f.slot), coins);
    QCOMPARE(f.beeps(), beeps);
    QVERIFY(f.boxes.requests.isEmpty());
}

void TestSlot::threeSevens_data()
{
    QTest::addColumn<MessageBoxAnswer>("answer");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<MessageBoxIcon>("replyIcon");
    QTest::newRow("Yes") << MessageBoxAnswer::Yes << QStringLiteral("Good!") << MessageBoxIcon::Exclamation;
    QTest::newRow("No") << MessageBoxAnswer::No << QStringLiteral("Do what you want...") << MessageBoxIcon::Critical;
}

void TestSlot::threeSevens()
{
    QFETCH(MessageBoxAnswer, answer);
    QFETCH(QString, reply);
    QFETCH(MessageBoxIcon, replyIcon);
    SlotFixture f;
    f.draws = {0.7, 0.75, 0.799};
    f.boxes.answers = {answer};
    QString reelsDuringQuestion;
    bool coinsDuringQuestion = false;
    f.boxes.duringBox = [&](const MessageBoxRequest &request) {
        f.log << request.text;
        if (f.boxes.requests.size() == 1) {
            reelsDuringQuestion = f.reels();
            coinsDuringQuestion = coinsShown(f.slot);
        }
    };

    f.slot->pullLever();

    QCOMPARE(f.log, (QStringList{"beep", "Yaaaaaa, you like?", reply}));
    QCOMPARE(f.boxes.requests,
             (QList<MessageBoxRequest>{{QStringLiteral("Yaaaaaa, you like?"), QStringLiteral("Hooray!"),
                                        MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo},
                                       {reply, QStringLiteral("777"), replyIcon}}));
    QCOMPARE(reelsDuringQuestion, QStringLiteral("777"));
    QVERIFY(coinsDuringQuestion);
}

void TestSlot::knobDropsAndSpringsBack()
{
    SlotFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.slot));
    f.draws = {0.1, 0.2, 0.3};
    QCOMPARE(knobTop(f.slot), 225);

    // A real click on the knob area, delivered through the window.
    f.clickAt(findControl<PullArea>(f.slot, "lblpull")->geometry().center());

    QCOMPARE(f.reels(), QStringLiteral("123"));
    QCOMPARE(knobTop(f.slot), 540);
    QCOMPARE(findControl<Shape>(f.slot, "shpspin")->geometry(), twips(2250, 540, 510, 420));
    QVERIFY(f.knobTimer()->isActive());

    f.slot->releaseKnob();
    QCOMPARE(knobTop(f.slot), 225);
    QCOMPARE(findControl<Shape>(f.slot, "shpspin")->geometry(), twips(2250, 225, 510, 420));
    QVERIFY(!f.knobTimer()->isActive());
    QCOMPARE(f.reels(), QStringLiteral("123"));

    // The tick is wired to the timer: left to itself, the knob comes back.
    f.slot->pullLever();
    QCOMPARE(knobTop(f.slot), 540);
    QTRY_COMPARE_WITH_TIMEOUT(knobTop(f.slot), 225, 2000);
    QVERIFY(!f.knobTimer()->isActive());
}

// The knob stays down until 300 ms after the last pull: a second pull while
// it is down counts its time afresh. Driven by a clock the test moves; the
// timer running out is its timeout.
void TestSlot::secondPullRestartsTheTimer()
{
    SlotFixture f;
    qint64 now = 1000;
    f.slot->setClock([&now] { return now; });
    const auto timerRunsOut = [&f] { QVERIFY(QMetaObject::invokeMethod(f.knobTimer(), "timeout")); };

    f.slot->pullLever();
    now += 200;
    f.slot->pullLever();
    QCOMPARE(f.drawsTaken, 6);

    now += 100; // 300 ms after the first pull
    timerRunsOut();
    QCOMPARE(knobTop(f.slot), 540);
    QVERIFY(f.knobTimer()->isActive());
    QCOMPARE(f.knobTimer()->interval(), 200); // the rest of the second pull's time

    now += 199;
    timerRunsOut();
    QCOMPARE(knobTop(f.slot), 540);
    QCOMPARE(f.knobTimer()->interval(), 1);

    now += 1; // 300 ms after the second pull
    timerRunsOut();
    QCOMPARE(knobTop(f.slot), 225);
    QVERIFY(!f.knobTimer()->isActive());
}

void TestSlot::onlyTheKnobAreaPulls_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("offset"); // from the target's top left; (-1, -1): its centre
    const QPoint centre(-1, -1);
    QTest::newRow("reel 1") << QStringLiteral("lblspin1") << centre;
    QTest::newRow("reel 2") << QStringLiteral("lblspin2") << centre;
    QTest::newRow("reel 3") << QStringLiteral("lblspin3") << centre;
    QTest::newRow("title") << QStringLiteral("Label1") << centre;
    QTest::newRow("coin frame") << QStringLiteral("Shape6") << QPoint(0, 10);
    QTest::newRow("coin area") << QStringLiteral("Shape6") << centre;
    QTest::newRow("outer frame") << QStringLiteral("Shape3") << QPoint(30, 0);
    QTest::newRow("lever bar") << QStringLiteral("shpbar") << centre;
    QTest::newRow("lever foot") << QStringLiteral("Shape4") << centre;
    QTest::newRow("lever joint") << QStringLiteral("Shape5") << centre;
    QTest::newRow("knob rim beside the click area") << QStringLiteral("shpspin") << QPoint(4, 14);
    QTest::newRow("picture") << QStringLiteral("Picture1") << centre;
}

void TestSlot::onlyTheKnobAreaPulls()
{
    QFETCH(QString, target);
    QFETCH(QPoint, offset);
    SlotFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.slot));
    auto *control = f.slot->findChild<QWidget *>(target);
    QVERIFY(control);
    const QPoint pos = control->geometry().topLeft() + (offset == QPoint(-1, -1) ? control->rect().center() : offset);
    QVERIFY(!findControl<PullArea>(f.slot, "lblpull")->geometry().contains(pos));

    f.clickAt(pos);
    QTest::mouseDClick(f.slot->windowHandle(), Qt::LeftButton, {}, pos);

    QCOMPARE(f.drawsTaken, 0);
    QCOMPARE(f.reels(), QStringLiteral("000"));
    QCOMPARE(knobTop(f.slot), 225);
    QVERIFY(f.log.isEmpty());
}

void TestSlot::leverPullsFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pulls");
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << true;
    QTest::newRow("enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("a letter") << int(Qt::Key_P) << false;
    QTest::newRow("an arrow") << int(Qt::Key_Down) << false;
}

// Tab brings the focus from the picture to the lever; there the key pulls
// it, as a click does.
void TestSlot::leverPullsFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, pulls);
    SlotFixture f;
    f.slot->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.slot));
    QCOMPARE(QApplication::focusWidget(), findControl<PictureBox>(f.slot, "Picture1"));
    QCOMPARE(tabStops(2), (QStringList{QStringLiteral("lblpull"), QStringLiteral("Picture1")}));
    QTest::keyClick(f.slot->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), findControl<PullArea>(f.slot, "lblpull"));
    f.draws = {0.1, 0.2, 0.3};

    QTest::keyClick(f.slot->windowHandle(), Qt::Key(key));

    QCOMPARE(f.reels(), pulls ? QStringLiteral("123") : QStringLiteral("000"));
    QCOMPARE(f.drawsTaken, pulls ? 3 : 0);
    QCOMPARE(knobTop(f.slot), pulls ? 540 : 225);
    QCOMPARE(f.knobTimer()->isActive(), pulls);
    // A key held down pulls once.
    if (pulls && key != Qt::Key_Space) {
        QTest::keyPress(f.slot->windowHandle(), Qt::Key(key));
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(findControl<PullArea>(f.slot, "lblpull"), &repeat);
        QCOMPARE(f.drawsTaken, 6);
    }
}

// Assistive technology sees the lever as a button it can press.
void TestSlot::leverOffersAPressAction()
{
    SlotFixture f;
    f.draws = {0.7, 0.2, 0.3};
    QAccessibleInterface *lever = QAccessible::queryAccessibleInterface(findControl<PullArea>(f.slot, "lblpull"));
    QVERIFY(lever);
    QCOMPARE(lever->role(), QAccessible::Button);
    QCOMPARE(lever->text(QAccessible::Name), QStringLiteral("Lever"));
    QVERIFY(lever->state().focusable);
    QAccessibleActionInterface *actions = lever->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::pressAction());

    QTRY_COMPARE(f.reels(), QStringLiteral("723"));
    QCOMPARE(knobTop(f.slot), 540);
    QCOMPARE(f.beeps(), 1);
}

// A click pulls without taking the focus, as before the lever took any.
void TestSlot::clickLeavesTheFocusWhereItWas()
{
    SlotFixture f;
    f.slot->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.slot));
    f.draws = {0.1, 0.2, 0.3};
    f.clickAt(findControl<PullArea>(f.slot, "lblpull")->geometry().center());
    QCOMPARE(f.reels(), QStringLiteral("123"));
    QCOMPARE(QApplication::focusWidget(), findControl<PictureBox>(f.slot, "Picture1"));
}

void TestSlot::eachLoadDrawsAFreshSequence()
{
    SlotFixture f;
    const auto play = [&f] {
        auto *machine = qobject_cast<SlotMachineWindow *>(f.windows.show(WindowName::SlotMachine));
        machine->setBeep([] {});
        QString seen;
        for (int i = 0; i < 12; ++i) {
            machine->pullLever();
            seen += reelsOf(machine);
        }
        f.windows.close(WindowName::SlotMachine);
        return seen;
    };
    f.windows.close(WindowName::SlotMachine);
    const QString first = play();
    const QString second = play();
    QCOMPARE(first.size(), 36);
    QVERIFY2(first != second, qPrintable(first));
}

void TestSlot::digitsAreUniform()
{
    SlotFixture f;
    // A fresh machine, left with its own generator.
    f.windows.close(WindowName::SlotMachine);
    auto *machine = qobject_cast<SlotMachineWindow *>(f.windows.show(WindowName::SlotMachine));
    machine->setBeep([] {});
    machine->seedRandom(20240611);
    std::array<int, 10> counts{};
    int draws = 0;
    while (draws < 100000) {
        machine->pullLever();
        for (QLabel *reel : {findControl<QLabel>(machine, "lblspin1"), findControl<QLabel>(machine, "lblspin2"),
                             findControl<QLabel>(machine, "lblspin3")}) {
            QCOMPARE(reel->text().size(), 1);
            ++counts[std::size_t(reel->text().toInt())];
            ++draws;
        }
    }
    for (std::size_t digit = 0; digit < counts.size(); ++digit) {
        const double share = double(counts[digit]) / draws;
        QVERIFY2(share >= 0.095 && share <= 0.105, qPrintable(QStringLiteral("%1: %2").arg(digit).arg(share)));
    }
}

void TestSlot::designLayout()
{
    SlotFixture f;
    SlotMachineWindow *w = f.slot;
    QCOMPARE(w->size(), QSize(185, 184));
    QCOMPARE(w->windowTitle(), QStringLiteral("Lucky Seven"));
    const QList<std::pair<QWidget *, QRect>> table = {
        {findControl<PictureBox>(w, "Picture1"), twips(2160, 2160, 615, 615)},
        {findControl<QLabel>(w, "lblspin1"), twips(135, 135, 600, 555)},
        {findControl<QLabel>(w, "Label1"), twips(135, 900, 1995, 195)},
        {findControl<PullArea>(w, "lblpull"), twips(2340, 270, 330, 285)},
        {findControl<Shape>(w, "shpspin"), twips(2250, 225, 510, 420)},
        {findControl<QLabel>(w, "imgcoins"), twips(270, 1260, 1725, 645)},
        {findControl<Shape>(w, "Shape6"), twips(225, 1215, 1815, 735)},
        {findControl<Shape>(w, "Shape5"), twips(2340, 1575, 150, 195)},
        {findControl<Shape>(w, "Shape4"), twips(2205, 1395, 150, 510)},
        {findControl<Shape>(w, "Shape3"), twips(45, 45, 2175, 2085)},
        {findControl<Shape>(w, "shpbar"), twips(2430, 585, 150, 1140)},
        {findControl<QLabel>(w, "lblspin3"), twips(1485, 135, 600, 555)},
        {findControl<QLabel>(w, "lblspin2"), twips(810, 135, 600, 555)},
    };
    for (const auto &[control, geometry] : table)
        QVERIFY2(control->geometry() == geometry, qPrintable(control->objectName()));

    QCOMPARE(findControl<QLabel>(w, "Label1")->text(), QStringLiteral("Lucky Seven"));
    QVERIFY(findControl<QLabel>(w, "Label1")->font().bold());
    QVERIFY(findControl<PullArea>(w, "lblpull")->text().isEmpty());
    QVERIFY(!findControl<PullArea>(w, "lblpull")->autoFillBackground());
    QVERIFY(!findControl<PullArea>(w, "lblpull")->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(findControl<PictureBox>(w, "Picture1")->contentsRect(),
             findControl<PictureBox>(w, "Picture1")->rect()); // no border
    QCOMPARE(findControl<Shape>(w, "shpspin")->kind(), Shape::Kind::Circle);
    for (Shape *filled : {findControl<Shape>(w, "shpspin"), findControl<Shape>(w, "Shape4"),
                          findControl<Shape>(w, "Shape5"), findControl<Shape>(w, "shpbar")})
        QCOMPARE(filled->fill(), Shape::Fill::Black);
    for (Shape *outline : {findControl<Shape>(w, "Shape6"), findControl<Shape>(w, "Shape3")})
        QCOMPARE(outline->fill(), Shape::Fill::Outline);
    // The win indicator shows the coins, stretched to its box, once a 7 comes up.
    QVERIFY(!coinsShown(w));
    QVERIFY(findControl<QLabel>(w, "imgcoins")->hasScaledContents());
    QCOMPARE(findControl<QLabel>(w, "imgcoins")->pixmap().deviceIndependentSize().toSize(),
             picturePixmap(Picture::Coins).size());

    // The picture takes the focus, and the lever from the keyboard only; the
    // boxed picture lies above the plain graphics.
    for (QWidget *child : w->findChildren<QWidget *>()) {
        const Qt::FocusPolicy policy = child == findControl<PictureBox>(w, "Picture1") ? Qt::StrongFocus
            : child == findControl<PullArea>(w, "lblpull")                             ? Qt::TabFocus
                                                                                       : Qt::NoFocus;
        QVERIFY2(child->focusPolicy() == policy, qPrintable(child->objectName()));
    }
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->focusWidget(), findControl<PictureBox>(w, "Picture1"));
    QCOMPARE(w->childAt(findControl<PullArea>(w, "lblpull")->geometry().center()), findControl<PullArea>(w, "lblpull"));
    QCOMPARE(w->childAt(findControl<PictureBox>(w, "Picture1")->geometry().center()),
             findControl<PictureBox>(w, "Picture1"));
}

void TestSlot::reelDigitsFitTheirBoxes()
{
    SlotFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.slot));
    for (const QChar digit : QStringLiteral("0123456789")) {
        QLabel *reel = findControl<QLabel>(f.slot, "lblspin2");
        reel->setText(digit);
        const QImage image = reel->grab().toImage();
        // In device pixels, which the grab has more of on a HiDPI screen.
        const qreal ratio = image.devicePixelRatio();
        const QRect logical = reel->contentsRect();
        const QRect inside(QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio)),
                           QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
        const int margin = qCeil(ratio);
        // The ink of the digit: its dark pixels.
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 64 && inside.contains(x, y))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(!ink.isEmpty(), qPrintable(QString(digit)));
        // Clear of the border on every side: nothing is cut off.
        QVERIFY2(inside.adjusted(margin, margin, -margin, -margin).contains(ink),
                 qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5")
                                .arg(digit)
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
    }
}

ZORBLAT_TEST_MAIN(TestSlot)

#include "tst_slot.moc"
