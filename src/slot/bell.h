#pragma once

// The desktop's bell: the sound theme's "bell-window-system" event, played by
// the desktop's sound server where one answers, or else the window system's
// beep. Returns at once; the sound plays on by itself.
void desktopBell();
