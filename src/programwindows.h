#pragma once

class WindowSet;

// Tells the window set how to create each of the program's windows.
void installWindows(WindowSet &windows);
