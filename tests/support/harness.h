#pragma once

#include "about/aboutwindow.h"
#include "boxes/messagebox.h"
#include "generator/extrawindow.h"
#include "programwindows.h"
#include "windows/windowset.h"

#include <QList>
#include <QtGlobal>

#include <functional>

Q_DECLARE_METATYPE(MessageBoxIcon)
Q_DECLARE_METATYPE(MessageBoxButtons)
Q_DECLARE_METATYPE(MessageBoxAnswer)

// The control of `window` with the design name `name`. A missing control ends
// the test at once, so that no check runs against nothing.
template <class T = QWidget> T *findControl(const QObject *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no control %s of type %s", name, T::staticMetaObject.className());
    return found;
}

// Stands in for the real message boxes: records every request and answers it
// at once, with the next scripted answer (or OK / Yes when none is left).
// `duringBox` runs while a box is "up", to act as the user or a timer would.
class ScriptedMessageBoxService final : public MessageBoxService
{
public:
    Answer messageBox(const MessageBoxRequest &request) override
    {
        requests.append(request);
        ++open;
        if (duringBox)
            duringBox(request);
        --open;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return request.buttons == MessageBoxButtons::YesNo ? Answer::Yes : Answer::Ok;
    }

    QList<MessageBoxRequest> requests;
    QList<Answer> answers;
    int open = 0; // boxes up at this moment
    std::function<void(const MessageBoxRequest &)> duringBox;
};

// The program's windows over the scripted boxes, with a recording end of program.
struct Harness
{
    // Takes the only road into the extra mode: splash, main window, About and
    // a click on its icon. Returns the extra-mode window.
    ExtraWindow *enterExtraMode()
    {
        windows.show(WindowName::Splash);
        windows.hide(WindowName::Splash);
        windows.show(WindowName::Main);
        windows.show(WindowName::About);
        windows.window<AboutWindow>(WindowName::About)->openExtraMode();
        return windows.window<ExtraWindow>(WindowName::Extra);
    }

    ScriptedMessageBoxService boxes;
    int endCalls = 0;
    WindowSet windows{ProgramWindows, boxes, [this] { ++endCalls; }};
};
