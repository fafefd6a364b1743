#pragma once

#include "pictures/pictures.h"

#include <QMessageBox>

#include <array>

// The icon of a message box: none, or one of the four a fake error can show.
enum class MessageBoxIcon { None, Critical, Exclamation, Information, Question };

// One of the four icons a fake error can show.
struct MessageIcon
{
    MessageBoxIcon icon;       // the icon a message box asks for
    QMessageBox::Icon boxIcon; // what the message box shows for it
    Picture picture;           // the program's own drawing of it
    const char *name;          // its name: the option that picks it, and the picture's "<name> icon"
    const char *themeName;     // the icon themes' name for it
};

// The four icons, in the order the generator windows offer them.
inline constexpr std::array<MessageIcon, 4> MessageIcons = {{
    {MessageBoxIcon::Critical, QMessageBox::Critical, Picture::Critical, "Critical", "dialog-error"},
    {MessageBoxIcon::Exclamation, QMessageBox::Warning, Picture::Exclamation, "Exclamation", "dialog-warning"},
    {MessageBoxIcon::Information, QMessageBox::Information, Picture::Information, "Information", "dialog-information"},
    {MessageBoxIcon::Question, QMessageBox::Question, Picture::Question, "Question", "dialog-question"},
}};

// The table's row of `icon`, or null for no icon.
constexpr const MessageIcon *messageIconFor(MessageBoxIcon icon)
{
    for (const MessageIcon &row : MessageIcons) {
        if (row.icon == icon)
            return &row;
    }
    return nullptr;
}

// The icon a picture draws, or null for a picture that is no message icon.
constexpr const MessageIcon *messageIconForPicture(Picture picture)
{
    for (const MessageIcon &icon : MessageIcons) {
        if (icon.picture == picture)
            return &icon;
    }
    return nullptr;
}
