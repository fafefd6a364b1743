#pragma once

// What the program and its box modules say to each other: GTK 3's
// (zorblat-gtkbox.so, built from gtkboxmodule.cpp) and libadwaita's
// (zorblat-adwbox.so, src/adwbox/), which answer the same functions. The
// program loads a module at run time, only on the desktops whose box it
// draws, so that it builds and runs without GTK and other desktops never load
// it. Plain C types only: the modules link GTK and no Qt, the program links
// Qt and no GTK.

extern "C" {

// Changes whenever a declaration below changes; the program refuses a module
// that answers another number.
inline constexpr int ZorblatGtkBoxAbi = 3;

enum ZorblatGtkBoxIcon {
    ZorblatGtkBoxNoIcon,
    ZorblatGtkBoxError,
    ZorblatGtkBoxWarning,
    ZorblatGtkBoxInformation,
    ZorblatGtkBoxQuestion
};

// How the user dismissed a box: one of its buttons, or its close box or
// Escape.
enum ZorblatGtkBoxAnswer { ZorblatGtkBoxOk = 1, ZorblatGtkBoxYes, ZorblatGtkBoxNo, ZorblatGtkBoxClosed };

struct ZorblatGtkBoxRequest
{
    const char *text;  // UTF-8, shown as it is: no markup, no access keys
    const char *title; // UTF-8, likewise; may be empty
    int icon;          // a ZorblatGtkBoxIcon
    int yesNo;         // nonzero: Yes and No, Yes the default; zero: OK
};

// Called once when the box has been dismissed, with a ZorblatGtkBoxAnswer.
typedef void (*ZorblatGtkBoxDone)(void *context, int answer);

typedef int (*ZorblatGtkBoxAbiFunction)();
// Opens GTK on the display the program uses: `backend` is "x11" or "wayland",
// `scale` the whole-number scale of the program's windows on X11 (GTK takes
// it unless GDK_SCALE says otherwise), `appId` the program's application id,
// which the boxes carry on Wayland, as the program's windows do. Loads the theme, the font and the
// dialog icons, so that the first box shows as fast as later ones. Nonzero
// when GTK is ready; GTK is opened at most once per process.
typedef int (*ZorblatGtkBoxStartFunction)(const char *backend, int scale, const char *appId);
// Shows a box and returns at once, nonzero; `done` is called from the event
// loop. Zero, and nothing shown, before GTK is ready or while a box is up.
typedef int (*ZorblatGtkBoxShowFunction)(const ZorblatGtkBoxRequest *request, ZorblatGtkBoxDone done, void *context);
// Brings the box that is up to the front with the keyboard focus.
typedef void (*ZorblatGtkBoxPresentFunction)();
// Takes down the box that is up, if any, without an answer: its `done` is
// never called.
typedef void (*ZorblatGtkBoxCloseFunction)();

int zorblat_gtkbox_abi();
int zorblat_gtkbox_start(const char *backend, int scale, const char *appId);
int zorblat_gtkbox_show(const ZorblatGtkBoxRequest *request, ZorblatGtkBoxDone done, void *context);
void zorblat_gtkbox_present();
void zorblat_gtkbox_close();
}
