#pragma once

class QApplication;

// True when the environment names a display the program can open a window on
// (or a Qt platform was chosen explicitly).
bool hasGraphicalSession();

// What the program and its tests share about the application: its name, the
// program icon, Qt's own texts in the desktop's language, and no quitting just
// because the last visible window went away (the window set decides when the
// program ends). It changes nothing about the look: the windows carry their
// classic look themselves (FormWindow), and message boxes look as the
// desktop's own.
void configureApplication(QApplication &app);
