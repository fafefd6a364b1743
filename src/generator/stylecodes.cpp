#include "generator/stylecodes.h"

#include <array>

namespace StyleCodes {

namespace {

struct IconCode
{
    int code;
    MessageBoxIcon icon;
};

constexpr std::array<IconCode, 4> IconCodes = {{
    {16, MessageBoxIcon::Critical},
    {32, MessageBoxIcon::Question},
    {48, MessageBoxIcon::Exclamation},
    {64, MessageBoxIcon::Information},
}};

// The icon options in their order: critical, exclamation, information, question.
constexpr std::array<int, 4> OptionCodes = {16, 48, 64, 32};

// The buttons in the low four bits of a style, the icon in the three above.
constexpr int ButtonsMask = 0x0F;
constexpr int IconMask = 0x70;
constexpr int YesNoCode = 4;

} // namespace

int optionCode(std::size_t option) { return option < OptionCodes.size() ? OptionCodes[option] : 0; }

MessageBoxIcon icon(int style)
{
    for (const IconCode &row : IconCodes) {
        if (row.code == (style & IconMask))
            return row.icon;
    }
    return MessageBoxIcon::None;
}

MessageBoxButtons buttons(int style)
{
    return (style & ButtonsMask) == YesNoCode ? MessageBoxButtons::YesNo : MessageBoxButtons::Ok;
}

MessageBoxRequest request(const QString &text, int style, const QString &title)
{
    return {text, title, icon(style), buttons(style)};
}

int answerCode(MessageBoxAnswer answer)
{
    switch (answer) {
    case MessageBoxAnswer::Ok: return 1;
    case MessageBoxAnswer::Yes: return 6;
    case MessageBoxAnswer::No: return 7;
    }
    return 1;
}

} // namespace StyleCodes
