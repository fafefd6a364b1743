#pragma once

#include "about/aboutwindow.h"
#include "about/creditswindow.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "slot/slotmachinewindow.h"
#include "windows/splashwindow.h"
#include "windows/windowset.h"

// Makes a window of class T for the window set.
template <class T> FormWindow *createWindow(WindowSet &windows) { return new T(windows); }

// The program's windows: for each role its design name and its class. A new
// window is one row here, in the place of its role in WindowName.
inline constexpr WindowTable ProgramWindows = {{
    {WindowName::Splash, "Form1", &createWindow<SplashWindow>},
    {WindowName::Main, "FormMain", &createWindow<MainWindow>},
    {WindowName::About, "Form2", &createWindow<AboutWindow>},
    {WindowName::Extra, "FormExtra", &createWindow<ExtraWindow>},
    {WindowName::Credits, "About", &createWindow<CreditsWindow>},
    {WindowName::SlotMachine, "Slot", &createWindow<SlotMachineWindow>},
}};
static_assert(rowsInRoleOrder(ProgramWindows), "one row for each window, in the order of WindowName");
