#pragma once

#include "boxes/messagebox.h"

#include <cstddef>

// The numbers by which the program's design speaks of message boxes, and the
// one place that turns them into icons, buttons and answers. A style is one
// icon code plus one buttons code:
//
//   icons    16 critical, 32 question, 48 exclamation, 64 information
//   buttons   0 OK, 4 Yes and No
//   answers   1 OK, 6 Yes, 7 No
namespace StyleCodes {

// The icon code the design gives the generator's icon option `option`
// (0 to 3: critical, exclamation, information, question).
int optionCode(std::size_t option);

// The icon and the buttons of a style; MessageBoxIcon::None for an icon code
// that names none.
MessageBoxIcon icon(int style);
MessageBoxButtons buttons(int style);
MessageBoxRequest request(const QString &text, int style, const QString &title);

// The code of an answer.
int answerCode(MessageBoxAnswer answer);

} // namespace StyleCodes
