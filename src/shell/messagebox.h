#pragma once

#include "pictures/messageicons.h"

#include <QString>

class QWidget;

// Style codes of a message box: one icon code (MsgStyle::Critical and the
// others, with the icons in pictures/messageicons.h) plus one buttons code.
namespace MsgStyle {
inline constexpr int Ok = 0;
inline constexpr int YesNo = 4;

// Where each code sits in a style: the buttons in the low four bits, the icon
// in the three above them.
inline constexpr int ButtonsMask = 0x0F;
inline constexpr int IconMask = 0x70;
} // namespace MsgStyle

// Answers of a message box: OK for a box with one button, Yes or No for a
// Yes/No box.
inline constexpr int IdOk = 1;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;

struct MessageBoxRequest
{
    QString prompt;
    int style = MsgStyle::Ok;
    QString title;

    int iconCode() const { return style & MsgStyle::IconMask; }
    int buttonsCode() const { return style & MsgStyle::ButtonsMask; }

    friend bool operator==(const MessageBoxRequest &, const MessageBoxRequest &) = default;
};

// The one place through which the program shows a message box. The call is
// modal: it returns the answer once the user has dismissed the box.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    virtual int messageBox(const MessageBoxRequest &request) = 0;
};

// The real thing: an application-modal QMessageBox.
class QtMessageBoxService final : public MessageBoxService
{
public:
    int messageBox(const MessageBoxRequest &request) override;
};

// A window title shows "[*]" as Qt's modified-document placeholder; this gives
// the title that makes the window show exactly `text`.
QString literalWindowTitle(const QString &text);
