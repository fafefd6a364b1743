#include "about/form2.h"

Form2::Form2(WindowSet &windows)
    : FormWindow(windows, WindowName::Form2, QSize(4545, 2640), QStringLiteral("About"))
{
}
