#include "windows.h"

#include "about/form2.h"
#include "generator/formmain.h"
#include "shell/form1.h"
#include "shell/windowset.h"

namespace {
template <class T> WindowSet::Factory make()
{
    return [](WindowSet &windows) -> FormWindow * { return new T(windows); };
}
} // namespace

void installWindows(WindowSet &windows)
{
    windows.setFactory(WindowName::Form1, make<Form1>());
    windows.setFactory(WindowName::FormMain, make<FormMain>());
    windows.setFactory(WindowName::Form2, make<Form2>());
}
