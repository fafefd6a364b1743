#include "platform/waylandguard.h"

#include <QApplication>
#include <QResizeEvent>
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
    case QEvent::Resize:
        // The size the compositor has set, as Qt applies it.
        return watched->isWindowType()
            && keepsOwnSize(static_cast<QWindow *>(watched), static_cast<QResizeEvent *>(event));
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

bool WaylandGuard::keepsOwnSize(QWindow *window, const QResizeEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4's Wayland platform keeps a window within its least and largest
    // sizes whatever size the compositor asks for (QWaylandWindow's
    // setGeometry bounds the size it is given). Qt 6.8's no longer does: it
    // gives the window the size of the compositor's configure event as it is,
    // so a fixed-size window takes up the output's size in full screen and
    // any size the compositor resizes it to, its controls left in a corner of
    // a stretched grey face. Such a resize is not passed on to the widget (no
    // frame of that size is drawn), and the window takes its own size again
    // at once, as Qt 6.4 left it: a full-screen window may be smaller than
    // the output, and a window in no state may take any size.
    if (!hasFixedSize(window) || event->size() == window->minimumSize())
        return false;
    window->resize(window->minimumSize());
    return true;
#else
    // Qt's Wayland platform holds the size itself.
    Q_UNUSED(window)
    Q_UNUSED(event)
    return false;
#endif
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
