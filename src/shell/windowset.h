#pragma once

#include "shell/messagebox.h"
#include "shell/windowname.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class FormWindow;

// Owns the program's windows, each at most once, and the rules of their life:
// a window is created and loaded on its first show, stays loaded while hidden,
// and is deleted when closed. It also decides when the program ends.
class WindowSet : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<FormWindow *(WindowSet &)>;
    using EndFunction = std::function<void()>;

    // `end` is what ending the program does; by default it leaves the event loop.
    explicit WindowSet(MessageBoxService &messageBoxes, EndFunction end = {});
    ~WindowSet() override;

    void setFactory(WindowName name, Factory factory);

    // Loads the window if needed (its load handler runs before it appears),
    // then makes it visible and brings it to the front.
    FormWindow *show(WindowName name);
    void hide(WindowName name);
    // Unloads the window, as its close box does.
    void close(WindowName name);
    // Ends the program at once: every window disappears.
    void endProgram();

    // Shows a modal message box through the service and returns its answer.
    int messageBox(const MessageBoxRequest &request);
    int messageBox(const QString &prompt, int style, const QString &title);

    FormWindow *window(WindowName name) const;
    template <class T> T *window(WindowName name) const { return qobject_cast<T *>(window(name)); }
    bool isLoaded(WindowName name) const { return window(name) != nullptr; }
    bool isVisible(WindowName name) const;

signals:
    void windowLoaded(WindowName name);

private:
    // A window of the set is being closed; it goes once its close is done.
    void windowClosing(FormWindow *window);
    bool anyWindowVisible() const;

    MessageBoxService &m_messageBoxes;
    EndFunction m_end;
    std::array<Factory, AllWindowNames.size()> m_factories;
    std::array<QPointer<FormWindow>, AllWindowNames.size()> m_windows;
    int m_openBoxes = 0;
    bool m_ended = false;
};
