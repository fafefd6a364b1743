#pragma once

#include <cstddef>

// The program's windows, named for what they are. Their design names (Form1,
// FormMain, ...) are only their object names, given by the window table
// (programwindows.h), which has one row for each role, in this order.
enum class WindowName { Splash, Main, About, Extra, Credits, SlotMachine };

// How many windows the program has: the last role's number plus one. A role
// added at the end is counted here; the window table then has one row too few,
// which its static_assert reports.
inline constexpr std::size_t WindowCount = static_cast<std::size_t>(WindowName::SlotMachine) + 1;

constexpr std::size_t windowIndex(WindowName name) { return static_cast<std::size_t>(name); }
