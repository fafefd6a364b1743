#include "controls/commandbutton.h"

#include <QKeySequence>
#include <QShortcutEvent>

bool CommandButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        // Another control with the same access key in the window: the key
        // only moves the focus, in turn, as the toolkit does it.
        if (shortcut->isAmbiguous() || shortcut->key() != QKeySequence::mnemonic(text()))
            return QPushButton::event(event);
        click();
        return true;
    }
    return QPushButton::event(event);
}
