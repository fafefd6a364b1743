#include "programwindows.h"

#include "about/aboutwindow.h"
#include "about/creditswindow.h"
#include "generator/formextra.h"
#include "generator/formmain.h"
#include "shell/form1.h"
#include "shell/windowset.h"
#include "slot/slot.h"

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
    windows.setFactory(WindowName::Form2, make<AboutWindow>());
    windows.setFactory(WindowName::FormExtra, make<FormExtra>());
    windows.setFactory(WindowName::About, make<CreditsWindow>());
    windows.setFactory(WindowName::Slot, make<Slot>());
}
