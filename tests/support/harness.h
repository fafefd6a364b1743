#pragma once

#include "about/aboutwindow.h"
#include "generator/formextra.h"
#include "programwindows.h"
#include "shell/messagebox.h"
#include "shell/windowset.h"

#include <QList>

#include <functional>

// Stands in for the real message boxes: records every request and answers it
// at once, with the next scripted answer (or OK / Yes when none is left).
// `duringBox` runs while a box is "up", to act as the user or a timer would.
class ScriptedMessageBoxService final : public MessageBoxService
{
public:
    int messageBox(const MessageBoxRequest &request) override
    {
        requests.append(request);
        if (duringBox)
            duringBox(request);
        if (!answers.isEmpty())
            return answers.takeFirst();
        return request.buttonsCode() == MsgStyle::YesNo ? IdYes : 1;
    }

    QList<MessageBoxRequest> requests;
    QList<int> answers;
    std::function<void(const MessageBoxRequest &)> duringBox;
};

// The program's windows over the scripted boxes, with a recording end of program.
struct Harness
{
    Harness() { installWindows(windows); }

    // Takes the only road into the extra mode: splash, main window, About and
    // a click on its icon. Returns the extra-mode window.
    FormExtra *enterExtraMode()
    {
        windows.show(WindowName::Form1);
        windows.hide(WindowName::Form1);
        windows.show(WindowName::FormMain);
        windows.show(WindowName::Form2);
        windows.window<AboutWindow>(WindowName::Form2)->openExtraMode();
        return windows.window<FormExtra>(WindowName::FormExtra);
    }

    ScriptedMessageBoxService boxes;
    int endCalls = 0;
    WindowSet windows{boxes, [this] { ++endCalls; }};
};
