#pragma once

#include "boxes/messagebox.h"

#include <QString>

#include <memory>

class QObject;

// Message boxes as GTK 3 draws them, the desktop's own on GNOME and its kin.
// GTK lives in a module of the program (zorblat-gtkbox.so, src/gtkbox/) that
// is loaded the first time it is needed; GTK's windows run on Qt's event
// loop, which on Linux is GLib's, so the program's timers keep ticking while
// a box is up, and the program's windows take no input until it is answered.
// Where the module or GTK cannot be had (not built, not installed, no display
// for GTK), the Qt box stands in.
class GtkMessageBoxService final : public MessageBoxService
{
public:
    explicit GtkMessageBoxService(QString modulePath);
    ~GtkMessageBoxService() override;

    // The module where the build and the install put it: beside the program.
    static QString besideProgram();

    // Loads the module and opens GTK; only the first call does anything.
    // False when boxes will be Qt's.
    bool start();
    // Calls start() as soon as the first window of the program has been
    // drawn.
    void startOnceShown();

    Answer messageBox(const MessageBoxRequest &request) override;

private:
    struct Module;
    QString m_modulePath;
    std::unique_ptr<Module> m_module;
    bool m_tried = false;
    std::unique_ptr<QObject> m_startWhenShown;
    QtMessageBoxService m_fallback;
};
