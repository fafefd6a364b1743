#include "programwindows.h"

#include "about/aboutwindow.h"
#include "about/creditswindow.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/windowset.h"
#include "slot/slotmachinewindow.h"

namespace {
template <class T> WindowSet::Factory make()
{
    return [](WindowSet &windows) -> FormWindow * { return new T(windows); };
}
} // namespace

void installWindows(WindowSet &windows)
{
    windows.setFactory(WindowName::Form1, make<SplashWindow>());
    windows.setFactory(WindowName::FormMain, make<MainWindow>());
    windows.setFactory(WindowName::Form2, make<AboutWindow>());
    windows.setFactory(WindowName::FormExtra, make<ExtraWindow>());
    windows.setFactory(WindowName::About, make<CreditsWindow>());
    windows.setFactory(WindowName::Slot, make<SlotMachineWindow>());
}
