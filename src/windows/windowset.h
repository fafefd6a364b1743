#pragma once

#include "boxes/messagebox.h"
#include "windows/windowname.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class FormWindow;
class WindowSet;

// One of the program's windows: its role, its design name (the window's object
// name) and how it is made.
struct WindowRow
{
    WindowName id;
    const char *designName;
    FormWindow *(*create)(WindowSet &windows);
};

// Every window of a program, one row per role in the order of WindowName.
using WindowTable = std::array<WindowRow, WindowCount>;

// Whether row i of `table` is the row of role i, for every row. (Whether a
// row has a factory is asked when the window is first shown: the address of a
// function is no constant in the sanitizer build.)
constexpr bool rowsInRoleOrder(const WindowTable &table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (windowIndex(table[i].id) != i)
            return false;
    }
    return true;
}

// Owns the program's windows, each at most once, and the rules of their life:
// a window is created and loaded on its first show, stays loaded while hidden,
// and is deleted when closed. It also decides when the program ends.
class WindowSet : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<FormWindow *(WindowSet &)>;
    using EndFunction = std::function<void()>;

    // Makes its windows as `table` says. `end` is what ending the program
    // does; by default it leaves the event loop.
    WindowSet(const WindowTable &table, MessageBoxService &messageBoxes, EndFunction end = {});
    ~WindowSet() override;

    // Makes the window `name` with `factory` instead of as the table says
    // (a credits window that reads another file, for tests and benchmarks).
    void setFactory(WindowName name, Factory factory);

    // The design name of the window `name`, which is its object name.
    const char *designName(WindowName name) const { return m_table[windowIndex(name)].designName; }

    // Loads the window if needed (its load handler runs before it appears),
    // then makes it visible and brings it to the front.
    FormWindow *show(WindowName name);
    void hide(WindowName name);
    // Unloads the window, as its close box does.
    void close(WindowName name);
    // Ends the program at once: every window disappears.
    void endProgram();

    // Shows a modal message box through the service and returns its answer.
    MessageBoxAnswer messageBox(const MessageBoxRequest &request);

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

    const WindowTable &m_table;
    MessageBoxService &m_messageBoxes;
    EndFunction m_end;
    std::array<Factory, WindowCount> m_factories;
    std::array<QPointer<FormWindow>, WindowCount> m_windows;
    int m_openBoxes = 0;
    bool m_ended = false;
};
