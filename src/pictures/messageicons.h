#pragma once

#include "pictures/pictures.h"

#include <QMessageBox>

#include <array>

// The icon codes of a message box style; the buttons' codes are the box
// service's (shell/messagebox.h).
namespace MsgStyle {
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
} // namespace MsgStyle

// One of the four icons a fake error can show.
struct MessageIcon
{
    int style;                 // its code in a message box style
    QMessageBox::Icon boxIcon; // what the message box shows for it
    Picture picture;           // the program's own drawing of it
    const char *name;          // its name: the option that picks it, and the picture's "<name> icon"
};

// The four icons, in the order the generator windows offer them.
inline constexpr std::array<MessageIcon, 4> MessageIcons = {{
    {MsgStyle::Critical, QMessageBox::Critical, Picture::Critical, "Critical"},
    {MsgStyle::Exclamation, QMessageBox::Warning, Picture::Exclamation, "Exclamation"},
    {MsgStyle::Information, QMessageBox::Information, Picture::Information, "Information"},
    {MsgStyle::Question, QMessageBox::Question, Picture::Question, "Question"},
}};

// The icon of an icon code, or null for a code that names none.
constexpr const MessageIcon *messageIconForStyle(int iconCode)
{
    for (const MessageIcon &icon : MessageIcons) {
        if (icon.style == iconCode)
            return &icon;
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
