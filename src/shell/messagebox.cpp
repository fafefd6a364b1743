#include "shell/messagebox.h"

#include "shell/pictures.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

namespace {

QMessageBox::Icon iconFor(int iconCode)
{
    switch (iconCode) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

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

// The box widens itself to show its whole title, past the screen's edge for a
// very long one. It is sized by a shortened title then; the window itself still
// carries the whole title, as typed, and the window system cuts it to fit.
void setLongTitle(QMessageBox &box, const QString &title)
{
    const int limit = box.screen()->availableGeometry().width() / 2;
    const QFontMetrics metrics(box.font());
    if (metrics.horizontalAdvance(title) <= limit) {
        box.setWindowTitle(literalWindowTitle(title));
        return;
    }
    box.setWindowTitle(literalWindowTitle(metrics.elidedText(title, Qt::ElideRight, limit)));
    box.winId(); // the native window, to carry the whole title
    box.windowHandle()->setTitle(title);
}

// The box's icon is a picture like the program's own: it says what it shows.
void nameIcon(QMessageBox &box, int iconCode)
{
    auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!icon)
        return;
    switch (iconCode) {
    case MsgStyle::Critical: icon->setAccessibleName(pictureDescription(Picture::Critical)); break;
    case MsgStyle::Question: icon->setAccessibleName(pictureDescription(Picture::Question)); break;
    case MsgStyle::Exclamation: icon->setAccessibleName(pictureDescription(Picture::Exclamation)); break;
    case MsgStyle::Information: icon->setAccessibleName(pictureDescription(Picture::Information)); break;
    default: break;
    }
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

int QtMessageBoxService::messageBox(const MessageBoxRequest &request)
{
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    setLongTitle(box, request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.prompt);
    box.setIcon(iconFor(request.iconCode()));
    nameIcon(box, request.iconCode());
    if (request.buttonsCode() == MsgStyle::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    fitLongPrompt(box, request.prompt);

    const int answer = box.exec();
    // The style has cached the box's drawings (button faces under the box's
    // own palette, its button icons) under keys that no later box asks for,
    // small ones outside the cache's limit: a thousand boxes would leave some
    // megabytes behind. The windows redraw theirs when they are next shown.
    QPixmapCache::clear();
    switch (answer) {
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    default: return 1; // OK
    }
}
