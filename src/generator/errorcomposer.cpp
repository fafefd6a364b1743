#include "generator/errorcomposer.h"

#include "generator/generatorcontrols.h"
#include "shell/messagebox.h"

#include <QLineEdit>
#include <QRadioButton>

int iconStyleFor(const std::array<bool, 4> &selected)
{
    static_assert(MessageIcons.size() == 4, "one icon for each option");
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (selected[i])
            return MessageIcons[i].style;
    }
    return 0;
}

void generate(WindowSet &windows, WindowName window, const GeneratorControls &controls, GenerateVariant variant)
{
    const int style = iconStyleFor(controls.selectedOptions());
    if (style == 0)
        return;
    windows.hide(window);
    // The texts are read once the window is out of sight, exactly as typed.
    const QString prompt = controls.messageEdit->text();
    const QString title = controls.titleEdit->text();
    windows.messageBox(prompt, style, title);
    if (variant == GenerateVariant::Return)
        windows.show(window);
    else
        windows.endProgram();
}
