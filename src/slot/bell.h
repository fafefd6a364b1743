#pragma once

// The desktop's bell: the sound theme's "bell-window-system" event, played by
// the desktop's sound server where one answers, or else the window system's
// beep. Returns at once: the sound server is talked to on a thread of its own,
// and a server that is slow or has hung never holds up the caller.
void desktopBell();
