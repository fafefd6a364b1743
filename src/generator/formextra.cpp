#include "generator/formextra.h"

FormExtra::FormExtra(WindowSet &windows)
    : FormWindow(windows, WindowName::FormExtra, QSize(7230, 2745),
                 QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!"))
{
}
