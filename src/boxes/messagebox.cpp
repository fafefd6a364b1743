#include "boxes/messagebox.h"

#include "controls/classiclook.h"
#include "controls/titlebar.h"
#include "controls/titlebars.h"
#include "pictures/pictures.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <qdrawutil.h>

namespace {

// A message box grows with its text and is soon taller than the screen. When
// the prompt would not fit, its label gives way to a read-only text view of a
// bounded size that wraps anywhere and scrolls, so the buttons stay in reach.
void fitLongPrompt(QMessageBox &box, const QString &prompt)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!label || !grid)
        return;
    const QRect screen = box.screen()->availableGeometry();
    const int maxWidth = qMax(200, qMin(screen.width() - 200, 600));
    const int maxHeight = qMax(100, screen.height() / 2);
    const QFontMetrics metrics(label->font());
    const bool fits = prompt.size() < 4000 && [&] {
        const QRect needed = metrics.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap, prompt);
        return needed.width() <= maxWidth && needed.height() <= maxHeight;
    }();
    if (fits)
        return;

    const int index = grid->indexOf(label);
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    label->hide();

    auto *view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("zorblat_msgbox_text"));
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setPlainText(prompt);
    view->setFixedSize(maxWidth, maxHeight);
    view->setBackgroundVisible(false);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, box.palette().color(QPalette::Window));
    view->setPalette(palette);
    grid->addWidget(view, row, column, rowSpan, columnSpan);
}

// The width a title bar needs to show `title` whole: the text in the title
// bar's font, which window managers mostly set in bold, and beside it room for
// the window icon and up to three buttons.
int titleBarWidth(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 5 * (metrics.height() + 8);
}

// The box is at least as wide as its title bar needs to show the whole title,
// up to half the screen. A longer title widens it no further: the box is sized
// by a shortened title then (Qt would otherwise widen it past the screen's
// edge); the window itself still carries the whole title, as typed, and the
// window system cuts it to fit.
void setTitle(QMessageBox &box, const QString &title)
{
    const int limit = box.screen()->availableGeometry().width() / 2;
    const QFontMetrics metrics(box.font());
    if (metrics.horizontalAdvance(title) <= limit) {
        box.setWindowTitle(literalWindowTitle(title));
    } else {
        box.setWindowTitle(literalWindowTitle(metrics.elidedText(title, Qt::ElideRight, limit)));
        box.winId(); // the native window, to carry the whole title
        box.windowHandle()->setTitle(title);
    }
    // The button row spans the box: its least width is the box's.
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!buttons || !box.layout())
        return;
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(qMin(titleBarWidth(title), limit) - margins.left() - margins.right());
}

// A double click on a generate button hides the window with its first click;
// the second lands on whatever lies beneath, which the window system brings to
// the front, over the box or before the box has the keyboard focus. The box
// takes the front and the focus when it appears, and on X11 again once a
// double click that opened it is over. On Wayland the compositor hands out
// the focus by the user's own input and no window can take it back by asking;
// each request there asks the compositor for an activation token, so the box
// asks once, as it appears.
void claimFront(QMessageBox &box)
{
    const auto claim = [&box] {
        box.raise();
        box.activateWindow();
    };
    QTimer::singleShot(0, &box, claim);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTimer::singleShot(QApplication::doubleClickInterval() + 100, &box, claim);
}

// Where the compositor leaves title bars to the program, Qt 6.4 would draw
// its own on the box: a minimise and a maximise box beside the close box, and
// the title centred between them, cut short on a small box. The box draws the
// program's title bar instead, as the program's windows do there: the whole
// title and one close box, in a raised border. The title bar's close box
// closes the box as the window system's would.
class TitledMessageBox : public QMessageBox
{
public:
    // Call last, when the box has its text, buttons and title.
    void addTitleBar(const QString &title)
    {
        if (!m_drawsTitleBar || !layout())
            return;
        setWindowFlag(Qt::FramelessWindowHint);
        const QMargins margins = layout()->contentsMargins();
        layout()->setContentsMargins(
            margins + QMargins(TitleBar::Border, TitleBar::ClientTop, TitleBar::Border, TitleBar::Border));
        auto *buttons = findChild<QDialogButtonBox *>();
        const int limit = screen()->availableGeometry().width() / 2;
        if (buttons) {
            const QMargins all = layout()->contentsMargins();
            buttons->setMinimumWidth(
                qMax(buttons->minimumWidth(), qMin(TitleBar::windowWidthFor(title), limit) - all.left() - all.right()));
        }
        new TitleBar(this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMessageBox::paintEvent(event);
        if (!m_drawsTitleBar)
            return;
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), classicPalette(), false);
    }

private:
    const bool m_drawsTitleBar = titleBarsDrawnBy() == TitleBars::Program;
};

// The box's icon is a picture like the program's own: it says what it shows.
void nameIcon(QMessageBox &box, const MessageIcon &icon)
{
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        label->setAccessibleName(pictureDescription(icon.picture));
}

} // namespace

QString literalWindowTitle(const QString &text)
{
    // Qt drops one "[*]" of every odd run and turns "[*][*]" into "[*]";
    // doubling every placeholder therefore shows each one as typed.
    QString title = text;
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return title;
}

MessageBoxAnswer QtMessageBoxService::messageBox(const MessageBoxRequest &request)
{
    TitledMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    if (const MessageIcon *icon = messageIconFor(request.icon)) {
        box.setIcon(icon->boxIcon);
        nameIcon(box, *icon);
    }
    if (request.buttons == MessageBoxButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    setTitle(box, request.title);
    fitLongPrompt(box, request.text);
    box.addTitleBar(request.title);
    claimFront(box);

    const int answer = box.exec();
    switch (answer) {
    case QMessageBox::Yes: return MessageBoxAnswer::Yes;
    case QMessageBox::No: return MessageBoxAnswer::No;
    default: return MessageBoxAnswer::Ok;
    }
}
