#include "windows/windowset.h"

#include "windows/formwindow.h"

#include <QCoreApplication>

namespace {
constexpr std::size_t indexOf(WindowName name) { return windowIndex(name); }
} // namespace

WindowSet::WindowSet(const WindowTable &table, MessageBoxService &messageBoxes, EndFunction end)
    : m_table(table)
    , m_messageBoxes(messageBoxes)
    , m_end(end ? std::move(end) : EndFunction([] { QCoreApplication::exit(0); }))
{
    Q_ASSERT(rowsInRoleOrder(table));
    for (const WindowRow &row : table)
        m_factories[indexOf(row.id)] = row.create;
}

WindowSet::~WindowSet()
{
    for (auto &window : m_windows)
        delete window.data();
}

void WindowSet::setFactory(WindowName name, Factory factory) { m_factories[indexOf(name)] = std::move(factory); }

FormWindow *WindowSet::show(WindowName name)
{
    if (m_ended)
        return nullptr;
    FormWindow *window = m_windows[indexOf(name)];
    if (!window) {
        const Factory &factory = m_factories[indexOf(name)];
        Q_ASSERT_X(factory, "WindowSet::show", designName(name));
        if (!factory)
            return nullptr;
        window = factory(*this);
        window->setObjectName(QLatin1String(designName(name)));
        m_windows[indexOf(name)] = window;
        connect(window, &FormWindow::closing, this, [this, window] { windowClosing(window); });
        window->placeForFirstShow();
        window->load();
        emit windowLoaded(name);
        // The load handler may have ended the program or closed the window.
        if (m_ended || m_windows[indexOf(name)] != window)
            return m_windows[indexOf(name)];
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void WindowSet::hide(WindowName name)
{
    if (FormWindow *window = m_windows[indexOf(name)])
        window->hide();
}

void WindowSet::close(WindowName name)
{
    if (FormWindow *window = m_windows[indexOf(name)])
        window->close();
}

void WindowSet::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    for (auto &window : m_windows) {
        if (window)
            window->hide();
    }
    m_end();
}

MessageBoxAnswer WindowSet::messageBox(const MessageBoxRequest &request)
{
    ++m_openBoxes;
    const MessageBoxAnswer answer = m_messageBoxes.messageBox(request);
    --m_openBoxes;
    return answer;
}

FormWindow *WindowSet::window(WindowName name) const { return m_windows[indexOf(name)]; }

bool WindowSet::isVisible(WindowName name) const
{
    const FormWindow *window = m_windows[indexOf(name)];
    return window && window->isVisible();
}

bool WindowSet::anyWindowVisible() const
{
    for (const auto &window : m_windows) {
        if (window && window->isVisible())
            return true;
    }
    return false;
}

void WindowSet::windowClosing(FormWindow *window)
{
    auto &entry = m_windows[indexOf(window->name())];
    if (entry != window)
        return;
    entry = nullptr;
    // A program with no visible window and no box up has no way back: end it.
    // A hidden window still counts as loaded, but nothing could show it again.
    if (!m_ended && m_openBoxes == 0 && !anyWindowVisible())
        endProgram();
}
