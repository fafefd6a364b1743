#pragma once

#include <array>

enum class WindowName { Form1, FormMain, Form2, FormExtra, About, Slot };

inline constexpr std::array<WindowName, 6> AllWindowNames = {
    WindowName::Form1,     WindowName::FormMain, WindowName::Form2,
    WindowName::FormExtra, WindowName::About,    WindowName::Slot,
};

constexpr const char *windowNameText(WindowName name)
{
    switch (name) {
    case WindowName::Form1: return "Form1";
    case WindowName::FormMain: return "FormMain";
    case WindowName::Form2: return "Form2";
    case WindowName::FormExtra: return "FormExtra";
    case WindowName::About: return "About";
    case WindowName::Slot: return "Slot";
    }
    return "?";
}
