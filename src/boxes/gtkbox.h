#pragma once

#include "boxes/desktopbox.h"
#include "boxes/messagebox.h"

#include <QPointer>
#include <QString>

#include <memory>

class QDBusPendingCallWatcher;
class QObject;

// Message boxes as GTK draws them, the desktop's own on GNOME and its kin:
// libadwaita's on GNOME 45 and later, GTK 3's elsewhere. GTK lives in modules
// of the program (zorblat-adwbox.so, src/adwbox/; zorblat-gtkbox.so,
// src/gtkbox/), one of which is loaded the first time it is needed; GTK's
// windows run on Qt's event loop, which on Linux is GLib's, so the program's
// timers keep ticking while a box is up, and the program's windows take no
// input until it is answered. Where no module can be had (not built, not
// installed, no display for GTK), the Qt box stands in. Why a module was not
// used is said under the logging category "zorblat.boxes" (at info level:
// QT_LOGGING_RULES="zorblat.boxes.info=true").
class GtkMessageBoxService final : public MessageBoxService
{
public:
    struct Modules
    {
        QString gtk3;    // GTK 3's box
        QString adwaita; // libadwaita's box; empty where there is none
    };

    explicit GtkMessageBoxService(Modules modules);
    ~GtkMessageBoxService() override;

    // The modules where the build and the install put them: beside the program.
    static Modules modulesBesideProgram();

    // Loads the module for `kind` (GTK 3's, or libadwaita's and then GTK 3's)
    // and opens GTK; only the first call does anything. False when boxes will
    // be Qt's.
    bool start(MessageBoxKind kind);
    // Once the first window of the program has been drawn: asks GNOME Shell
    // for its version where the desktop is GNOME, then starts the module its
    // answer calls for (GTK 3's without one).
    void startOnceShown(const BoxEnvironment &environment);
    // The same at once, waiting for GNOME Shell's answer.
    void startNow(const BoxEnvironment &environment);

    Answer messageBox(const MessageBoxRequest &request) override;

private:
    struct Module;
    std::unique_ptr<Module> load(const QString &path);
    bool startModule(Module &module);
    bool mayAskGnomeShell(const BoxEnvironment &environment) const;
    void startFor(const BoxEnvironment &environment, const QString &shellVersion);

    Modules m_modules;
    std::unique_ptr<Module> m_module;
    bool m_tried = false;
    std::unique_ptr<QObject> m_startWhenShown;
    // GNOME Shell's answer while it is on its way, and how long a box waits
    // for it (ms).
    QPointer<QDBusPendingCallWatcher> m_shellAnswer;
    static constexpr int ShellAnswerWait = 1000;
    QtMessageBoxService m_fallback;
};
