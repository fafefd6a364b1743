#include "platform/waylandguard.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// What the guard keeps on each window it watches.
const char *const FramesHeldProperty = "zorblat_frames_held";
const char *const FrameMarginsProperty = "zorblat_frame_margins";
const char *const LeavingProperty = "zorblat_leaving_state";

bool hasFixedSize(const QWindow *window)
{
    return !window->minimumSize().isEmpty() && window->minimumSize() == window->maximumSize();
}

bool framesHeld(const QWindow *window) { return window && window->property(FramesHeldProperty).toBool(); }

QWidget *widgetOf(const QWindow *window)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// The window a frame is asked for: Qt asks through the QWindow itself or,
// for widgets, through the top-level widget.
QWindow *windowAskedForFrame(QObject *watched)
{
    if (watched->isWindowType())
        return static_cast<QWindow *>(watched);
    if (watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            return widget->windowHandle();
    }
    return nullptr;
}

} // namespace

bool WaylandGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // The state the compositor has set, as Qt applies it.
        if (watched->isWindowType() && event->spontaneous())
            stateApplied(static_cast<QWindow *>(watched));
        return false;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        if (framesHeld(windowAskedForFrame(watched)))
            return true;
        if (event->type() == QEvent::UpdateRequest && watched->isWindowType())
            repaintIfFrameChanged(static_cast<QWindow *>(watched));
        return false;
    default: return false;
    }
}

void WaylandGuard::stateApplied(QWindow *window)
{
    if (!hasFixedSize(window))
        return;
    const Qt::WindowStates states = window->windowStates();
    if (states & Qt::WindowMaximized) {
        // Qt has told the compositor that the window is maximised, but kept
        // its fixed size: a frame of that size now would break the protocol.
        // No frame is shown until the compositor sets another state, and the
        // window asks for one that allows its own size, full screen (a
        // request to be restored at once may go unanswered: to the
        // compositor the window has not been maximised until it shows a
        // maximised frame).
        window->setProperty(FramesHeldProperty, true);
        askForStates(window, Qt::WindowFullScreen);
        return;
    }
    if (framesHeld(window)) {
        // The compositor takes frames of the window's own size again. The
        // paints asked for while the frames were held went with them, so
        // draw the whole window now.
        window->setProperty(FramesHeldProperty, QVariant());
        if (QWidget *widget = widgetOf(window))
            widget->repaint();
    }
    if (states & Qt::WindowFullScreen) {
        window->setProperty(LeavingProperty, true);
        askForStates(window, states & ~Qt::WindowFullScreen);
        return;
    }
    if (window->property(LeavingProperty).toBool() && !(states & Qt::WindowMaximized)) {
        // The compositor takes a state on at the window's next frame. Back at
        // its own size the window has nothing new to draw, so no frame would
        // come until something changed: until then the compositor would
        // still hold it full screen (and a request to go full screen would
        // be taken for one to leave it). A frame now makes the state its own.
        window->setProperty(LeavingProperty, QVariant());
        if (QWidget *widget = widgetOf(window))
            widget->update();
        else
            window->requestUpdate();
    }
}

void WaylandGuard::askForStates(QWindow *window, Qt::WindowStates states)
{
    // Asked once Qt has finished taking on the compositor's state: a request
    // for the state Qt is still taking on would not be sent.
    QMetaObject::invokeMethod(
        window, [window, states] { window->setWindowStates(states); }, Qt::QueuedConnection);
}

void WaylandGuard::repaintIfFrameChanged(QWindow *window)
{
    // Qt asks for an update of this kind when its title bar comes or goes;
    // a window starts without one.
    const QMargins margins = window->frameMargins();
    const QMargins before = window->property(FrameMarginsProperty).value<QMargins>();
    window->setProperty(FrameMarginsProperty, QVariant::fromValue(margins));
    if (before == margins)
        return;
    QWidget *widget = widgetOf(window);
    if (!widget)
        return;
    widget->update();
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->update();
}

void installWaylandGuard()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    qApp->installEventFilter(new WaylandGuard(qApp));
}
