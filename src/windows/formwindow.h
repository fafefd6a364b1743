#pragma once

#include "windows/windowname.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class QScreen;
class TitleBar;
class WindowSet;

// Common ground of the program's top-level windows: fixed client size from the
// design (in twips), border style, first placement, the classic look (style,
// grey face and design font, for the window and every control in it), and the
// load handler that the window set runs before the window first appears. The
// window icon is the application's. A titled window asks the window system for
// a title bar with a close box and nothing else; where the program has to draw
// title bars itself (titleBarsDrawnBy()), it draws that one, and its controls
// sit in a client area below it: the window builds its controls on
// clientArea(), which exists from the start.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Border { None, FixedSingle };
    enum class Placement { CentreScreen, WindowSystem };

    FormWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption,
               Border border = Border::FixedSingle, Placement placement = Placement::CentreScreen);

    WindowName name() const { return m_name; }
    WindowSet &windows() const { return m_windows; }

    // Runs once per load, before the window first appears.
    virtual void load() {}

    // Runs when the window is first shown, and again whenever its scale
    // changes (moved to a screen of another scale, or its screen's scale
    // changed): pictures made ahead of painting are made again for it.
    virtual void scaleChanged(qreal devicePixelRatio) { Q_UNUSED(devicePixelRatio); }

    // Places the window before its first show, as its design asks.
    void placeForFirstShow();

    // The area that holds the window's controls, their parent: the window
    // itself, or the part below the title bar that the window draws itself.
    QWidget *clientArea() const;

signals:
    // The window is being closed (by its close box or by the program); it is
    // deleted once the close is done.
    void closing();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followScreen();
    void noticeScale();

    qreal m_ratio = 0;
    QPointer<QScreen> m_screen;
    TitleBar *m_titleBar = nullptr;
    QWidget *m_clientArea = nullptr;
    WindowSet &m_windows;
    WindowName m_name;
    Placement m_placement;
};
