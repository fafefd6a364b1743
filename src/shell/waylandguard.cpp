#include "shell/waylandguard.h"

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// What the guard keeps on each window it watches.
const char *const WatchedProperty = "zorblat_guarded";
const char *const FixedSizeProperty = "zorblat_fixed_size";
const char *const FrameMarginsProperty = "zorblat_frame_margins";

constexpr Qt::WindowStates SizedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool hasFixedSize(const QWindow *window)
{
    return !window->minimumSize().isEmpty() && window->minimumSize() == window->maximumSize();
}

QWidget *widgetOf(const QWindow *window)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

bool WaylandGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    switch (event->type()) {
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            watch(window);
        break;
    case QEvent::WindowStateChange: stateApplied(window); break;
    case QEvent::UpdateRequest: repaintIfFrameChanged(window); break;
    default: break;
    }
    return false;
}

void WaylandGuard::watch(QWindow *window)
{
    if (window->property(WatchedProperty).toBool())
        return;
    window->setProperty(WatchedProperty, true);
    // Qt tells of a state the program (or Qt's own title bar) asks for at
    // once, before the request reaches the compositor.
    connect(window, &QWindow::windowStateChanged, this,
            [this, window](Qt::WindowState state) { stateRequested(window, state); });
}

void WaylandGuard::stateRequested(QWindow *window, Qt::WindowState state)
{
    if (!(SizedStates & state) || !hasFixedSize(window) || window->property(FixedSizeProperty).isValid())
        return;
    // The compositor's answer will carry its own size, and the window must
    // match it while the state lasts.
    window->setProperty(FixedSizeProperty, window->maximumSize());
    window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void WaylandGuard::stateApplied(QWindow *window)
{
    const QVariant fixedSize = window->property(FixedSizeProperty);
    if (!fixedSize.isValid())
        return;
    if (window->windowStates() & SizedStates) {
        // The compositor has made the window large; ask for its own size
        // back, once Qt has finished taking on the large one (a request for
        // the state Qt is still taking on would not be sent).
        QMetaObject::invokeMethod(
            window, [window] { window->setWindowStates(window->windowStates() & ~SizedStates); }, Qt::QueuedConnection);
        return;
    }
    window->setMaximumSize(fixedSize.toSize());
    window->setProperty(FixedSizeProperty, QVariant());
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
