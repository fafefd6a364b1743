#include "slot/slot.h"

Slot::Slot(WindowSet &windows)
    : FormWindow(windows, WindowName::Slot, QSize(2775, 2760), QStringLiteral("Lucky Seven"), Border::FixedSingle,
                 Placement::WindowSystem)
{
}
