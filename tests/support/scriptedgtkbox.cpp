// A stand-in for the GTK box module (src/gtkbox/gtkboxabi.h) that draws
// nothing: it keeps the request it was given and answers when the test says
// so, through the functions below, which the test finds in it by name.

#include "gtkbox/gtkboxabi.h"

#include <string>

namespace {
int abi = ZorblatGtkBoxAbi;
int startResult = 1;
int showResult = 1;
int starts = 0;
int presents = 0;
int closes = 0;
std::string text, title;
int icon = -1;
int yesNo = -1;
ZorblatGtkBoxDone pendingDone = nullptr;
void *pendingContext = nullptr;
} // namespace

extern "C" {
#define EXPORTED __attribute__((visibility("default")))

EXPORTED int zorblat_gtkbox_abi() { return abi; }

EXPORTED int zorblat_gtkbox_start(const char *, int, const char *)
{
    ++starts;
    return startResult;
}

EXPORTED int zorblat_gtkbox_show(const ZorblatGtkBoxRequest *request, ZorblatGtkBoxDone done, void *context)
{
    if (!showResult)
        return 0;
    text = request->text;
    title = request->title;
    icon = request->icon;
    yesNo = request->yesNo;
    pendingDone = done;
    pendingContext = context;
    return 1;
}

EXPORTED void zorblat_gtkbox_present() { ++presents; }

EXPORTED void zorblat_gtkbox_close()
{
    ++closes;
    pendingDone = nullptr;
}

// What the test reads and does.
EXPORTED void scripted_set_abi(int number) { abi = number; }
EXPORTED void scripted_set_start_result(int result) { startResult = result; }
EXPORTED void scripted_set_show_result(int result) { showResult = result; }
EXPORTED int scripted_starts() { return starts; }
EXPORTED int scripted_closes() { return closes; }
EXPORTED int scripted_presents() { return presents; }
EXPORTED bool scripted_box_up() { return pendingDone != nullptr; }
EXPORTED const char *scripted_text() { return text.c_str(); }
EXPORTED const char *scripted_title() { return title.c_str(); }
EXPORTED int scripted_icon() { return icon; }
EXPORTED int scripted_yes_no() { return yesNo; }
EXPORTED void scripted_answer(int answer)
{
    const ZorblatGtkBoxDone done = pendingDone;
    pendingDone = nullptr;
    if (done)
        done(pendingContext, answer);
}
}
