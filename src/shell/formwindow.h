#pragma once

#include "shell/windowname.h"

#include <QSize>
#include <QWidget>

class WindowSet;

// Common ground of the program's top-level windows: fixed client size from the
// design (in twips), border style, first placement, the classic look (style,
// grey face and design font, for the window and every control in it), and the
// load handler that the window set runs before the window first appears. The
// window icon is the application's.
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

    // Places the window before its first show, as its design asks.
    void placeForFirstShow();

signals:
    // The window is being closed (by its close box or by the program); it is
    // deleted once the close is done.
    void closing();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    WindowSet &m_windows;
    WindowName m_name;
    Placement m_placement;
};
