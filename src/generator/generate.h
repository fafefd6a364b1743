#pragma once

#include "windows/windowset.h"

#include <array>

class QLineEdit;

// The icon of a fake error, from the four icon options in their order
// (critical, exclamation, information, question): the first selected one's;
// MessageBoxIcon::None when none is selected.
MessageBoxIcon iconFor(const std::array<bool, 4> &selected);

enum class GenerateVariant { Return, NoReturn };

// The generate command of both generator windows: hide the window, show the
// fake error with the texts of `messageEdit` and `titleEdit` exactly as typed,
// then bring the window back or end the program.
void generate(WindowSet &windows, WindowName window, const std::array<bool, 4> &selected, const QLineEdit &messageEdit,
              const QLineEdit &titleEdit, GenerateVariant variant);
