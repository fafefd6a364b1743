#include "about/about.h"

About::About(WindowSet &windows)
    : FormWindow(windows, WindowName::About, QSize(6720, 4470), QStringLiteral("Zorblat-Better About"))
{
}
