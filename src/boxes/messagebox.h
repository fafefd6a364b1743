#pragma once

#include "pictures/messageicons.h"

#include <QString>

class QWidget;

// The buttons of a message box: one OK button, or Yes and No with Yes the default.
enum class MessageBoxButtons { Ok, YesNo };

// How the user dismissed a message box: OK for a box with one button, Yes or
// No for a Yes/No box.
enum class MessageBoxAnswer { Ok, Yes, No };

// A message box: its text and title, shown exactly as given, its icon and its buttons.
struct MessageBoxRequest
{
    QString text;
    QString title;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;

    friend bool operator==(const MessageBoxRequest &, const MessageBoxRequest &) = default;
};

// The one place through which the program shows a message box. The call is
// modal: it returns the answer once the user has dismissed the box.
class MessageBoxService
{
public:
    using Answer = MessageBoxAnswer;

    virtual ~MessageBoxService() = default;
    virtual Answer messageBox(const MessageBoxRequest &request) = 0;
};

// The real thing: an application-modal QMessageBox.
class QtMessageBoxService final : public MessageBoxService
{
public:
    Answer messageBox(const MessageBoxRequest &request) override;
};

// A window title shows "[*]" as Qt's modified-document placeholder; this gives
// the title that makes the window show exactly `text`.
QString literalWindowTitle(const QString &text);
