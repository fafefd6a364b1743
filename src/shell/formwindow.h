#pragma once

#include "shell/windowset.h"

#include <QSize>
#include <QWidget>

// Common ground of the program's top-level windows: fixed client size from the
// design (in twips), border style, first placement, the program icon, and the
// load handler that the window set runs before the window first appears.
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
    virtual void Form_Load() {}

    // Places the window before its first show, as its design asks.
    void placeForFirstShow();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WindowSet &m_windows;
    WindowName m_name;
    Placement m_placement;
};
