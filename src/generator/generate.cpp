#include "generator/generate.h"

#include "boxes/messagebox.h"
#include "generator/stylecodes.h"

#include <QLineEdit>

MessageBoxIcon iconFor(const std::array<bool, 4> &selected)
{
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (selected[i])
            return StyleCodes::icon(StyleCodes::optionCode(i));
    }
    return MessageBoxIcon::None;
}

void generate(WindowSet &windows, WindowName window, const std::array<bool, 4> &selected, const QLineEdit &messageEdit,
              const QLineEdit &titleEdit, GenerateVariant variant)
{
    const MessageBoxIcon icon = iconFor(selected);
    if (icon == MessageBoxIcon::None)
        return;
    windows.hide(window);
    // The texts are read once the window is out of sight, exactly as typed.
    windows.messageBox({.text = messageEdit.text(), .title = titleEdit.text(), .icon = icon});
    if (variant == GenerateVariant::Return)
        windows.show(window);
    else
        windows.endProgram();
}
