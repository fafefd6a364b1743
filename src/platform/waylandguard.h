#pragma once

#include <QObject>

class QResizeEvent;
class QWindow;

// Keeps every top-level window of the program sound on a Wayland compositor,
// where Qt 6.4 leaves two faults to the application:
// - A window of one fixed size can still be maximised: through the maximise
//   box Qt draws on its own title bars, or by the compositor on its own
//   (weston's Super+Shift+M). Qt then keeps the fixed size while it tells the
//   compositor the window is maximised, and a frame of that size breaks the
//   protocol: the compositor may drop the connection. So a maximised
//   fixed-size window shows no new frame until it has left that state (by
//   way of full screen, where a smaller frame is allowed), and a full-screen
//   one asks to be restored.
// - When the compositor hands the title bar over to Qt at run time, Qt starts
//   a new surface but repaints only part of the window; the rest would show
//   the desktop through. The whole window is repainted then.
// and where Qt 6.8 adds a third:
// - Qt takes up whatever size the compositor asks for, a fixed-size window's
//   too (full screen, a resize): the window is held at its own size.
// Installed on the application (installWaylandGuard) only when the program
// runs on Wayland.
class WaylandGuard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stateApplied(QWindow *window);
    static bool keepsOwnSize(QWindow *window, const QResizeEvent *event);
    static void askForStates(QWindow *window, Qt::WindowStates states);
    void repaintIfFrameChanged(QWindow *window);
};

// Installs a WaylandGuard on the application when its platform is Wayland.
void installWaylandGuard();
