#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QWindow;

// A classic title bar that a window draws for itself where the window system
// draws none (on Wayland, when the compositor leaves title bars to the
// program): the window's icon and title on a dark blue bar, grey while the
// window is inactive, and one close box. Dragging the bar moves the window.
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    // The bar's height, and the width of the window border around it and
    // around the client area, in pixels at 100 %.
    static constexpr int Height = 18;
    static constexpr int Border = 3;
    // The client area starts this far below the window's top edge.
    static constexpr int ClientTop = Border + Height + 1;

    // Lies across the top of `window`, inside its border, and follows the
    // window's width.
    explicit TitleBar(QWidget *window);

    // The least width of a window whose bar shows `title` whole.
    static int windowWidthFor(const QString &title);

    // How pressing the bar moves the window: by default the window system's
    // own move, which follows the pointer until the button is let go.
    using SystemMove = std::function<bool(QWindow *)>;
    void setSystemMove(SystemMove move) { m_systemMove = std::move(move); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitWindowWidth();
    // The title as the window system shows it: Qt's "[*]" placeholder taken
    // out, or the whole title where the window carries a longer one.
    QString shownTitle() const;

    QAbstractButton *m_closeBox;
    SystemMove m_systemMove;
};
