#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWindow>

#include <functional>

// What a real message box shows the user.
struct ShownBox
{
    // The title of the box's window, as the window system has it.
    QString title;
    // The prompt where the box shows it: in its label or, when the text is too
    // long for that, in the scrolling text view that takes the label's place.
    QString prompt;
    // Whether a label or a text view carrying the prompt was there at all.
    bool promptFound = false;
    // Whether the box and the label showing the prompt take it as plain text.
    bool plainText = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

inline ShownBox readShownBox(QMessageBox *box)
{
    ShownBox shown;
    shown.title = box->windowHandle() ? box->windowHandle()->title() : box->windowTitle();
    shown.icon = box->icon();
    shown.plainText = box->textFormat() == Qt::PlainText;
    auto *view = box->findChild<QPlainTextEdit *>(QStringLiteral("zorblat_msgbox_text"));
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (view && view->isVisible()) {
        shown.prompt = view->toPlainText();
        shown.promptFound = true;
    } else if (label) {
        shown.prompt = label->text();
        shown.promptFound = true;
        shown.plainText = shown.plainText && label->textFormat() == Qt::PlainText;
    }
    return shown;
}

// Runs `call` on the next widget of type T that is shown, once it is up (in
// its own modal loop, for a dialog).
template <typename T> class CallOnShow : public QObject
{
public:
    explicit CallOnShow(std::function<void(T *)> call)
        : m_call(std::move(call))
    {
        qApp->installEventFilter(this);
    }
    ~CallOnShow() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<T *>(watched);
        if (event->type() != QEvent::Show || !widget)
            return false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this, widget = QPointer<T>(widget)] {
                if (widget)
                    m_call(widget);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(T *)> m_call;
};

// Answers the next real message box that comes up, as a user would: once it is
// up, reads what it shows, runs `inspect` on it and presses `answer`. Make one
// before the code that opens the box runs; it waits for the box's own Show, so
// it works from inside the box's modal loop with no timer.
class NextBox : public QObject
{
public:
    explicit NextBox(QMessageBox::StandardButton answer, std::function<void(QMessageBox *)> inspect = {})
        : m_answer(answer)
        , m_inspect(std::move(inspect))
    {
        qApp->installEventFilter(this);
    }
    ~NextBox() override { qApp->removeEventFilter(this); }

    // Whether the box came up and was answered with the button asked for.
    bool answered() const { return m_answered; }
    // What the box showed; empty until it came up.
    const ShownBox &shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || m_seen)
            return false;
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box)
            return false;
        m_seen = true;
        qApp->removeEventFilter(this);
        // Once the box has finished showing, in its own modal loop.
        QMetaObject::invokeMethod(
            this, [this, box = QPointer<QMessageBox>(box)] { answer(box); }, Qt::QueuedConnection);
        return false;
    }

private:
    void answer(QMessageBox *box)
    {
        if (!box)
            return;
        m_shown = readShownBox(box);
        if (m_inspect)
            m_inspect(box);
        if (QAbstractButton *button = box->button(m_answer)) {
            m_answered = true;
            button->click();
        } else {
            // Not the box that was expected: close it, so the test goes on and
            // fails on answered().
            box->done(-1);
        }
    }

    QMessageBox::StandardButton m_answer;
    std::function<void(QMessageBox *)> m_inspect;
    ShownBox m_shown;
    bool m_seen = false;
    bool m_answered = false;
};
