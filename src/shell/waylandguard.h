#pragma once

#include <QObject>

class QWindow;

// Keeps every top-level window of the program sound on a Wayland compositor,
// where Qt 6.4 leaves two faults to the application:
// - Where Qt draws the title bar itself, it offers a maximise box even on a
//   window of fixed size, and when the compositor then asks for the
//   maximised size Qt answers with the fixed one, which the compositor may
//   punish by dropping the connection. A fixed-size window that is asked to
//   maximise or go full screen takes the size it is given for that moment and
//   at once asks to be restored to its own.
// - When the compositor hands the title bar over to Qt at run time, Qt starts
//   a new surface but repaints only part of the window; the rest would show
//   the desktop through. The whole window is repainted then.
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
    void watch(QWindow *window);
    void stateRequested(QWindow *window, Qt::WindowState state);
    void stateApplied(QWindow *window);
    void repaintIfFrameChanged(QWindow *window);
};

// Installs a WaylandGuard on the application when its platform is Wayland.
void installWaylandGuard();
