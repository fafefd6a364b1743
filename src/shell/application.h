#pragma once

class QApplication;

// True when the environment names a display the program can open a window on
// (or a Qt platform was chosen explicitly).
bool hasGraphicalSession();

// Look and lifetime rules shared by the program and its tests: the classic grey
// face the pictures were drawn for, the design font, the program icon, and no
// quitting just because the last visible window went away (the window set
// decides when the program ends).
void configureApplication(QApplication &app);
