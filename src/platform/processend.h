#pragma once

// How the process ends once its event loop has returned and the program's
// windows are gone.
//
// On Wayland, Qt 6.4 can hang for ever in its own teardown. Its connection to
// the compositor is read by threads of its own, for the main thread and for
// frame events; destroying the application stops them one after the other and
// waits for each. A thread still running may be inside libwayland, waiting
// for a read that another reader had prepared and that nobody will do now,
// and the main thread then waits for that thread for ever: the window is
// gone, the process stays. The program writes nothing and keeps no settings,
// so nothing is lost when the process leaves its connection without that
// teardown: the compositor frees whatever a client leaves behind.

// True where the process must end without the toolkit's teardown (Wayland).
bool toolkitTeardownCanHang();

// Ends the process at once with `status`: what the program printed is flushed,
// the sanitizer build's leak check runs (_exit leaves out the one at exit),
// and no destructor of the application or of a static object runs.
[[noreturn]] void endProcessNow(int status);

// What main returns: `status`, or, where the toolkit's teardown can hang, the
// process ends here with `status`. Called once the program's own objects are
// gone; the sanitizer build's leak check runs here, before the toolkit's
// teardown.
int finishProgram(int status);
