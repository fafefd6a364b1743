// The program's message box on GNOME 45 and later, whose own script dialogs
// are libadwaita's message dialogs: no title bar, the title as the dialog's
// heading, under it the icon theme's dialog icon at GTK's large size and the
// text beside it, wrapped at words up to 60 characters wide, and the buttons
// in a row across the bottom. The parts of each kind of box (error, warning,
// information, question) are set out as GNOME's own boxes of that kind set
// theirs: a row of 12 between icon and text inside a box with margins of 12,
// the text centred, selectable and never focused.
//
// Built as a module that the program loads at run time (see gtkboxabi.h), as
// the GTK 3 box is; it runs on the program's own event loop, which on Linux is
// GLib's, as GTK's is.

#include "gtkbox/gtkboxabi.h"
#include "gtkbox/gtkboxshared.h"

#include <adwaita.h>
#include <gsk/gl/gskglrenderer.h>

namespace {

GtkBoxModuleState state;

// The box that is up, if any, and who waits for its answer.
AdwMessageDialog *currentBox = nullptr;
PendingAnswer pending;

// The answer a response of the dialog stands for: "close" is Escape or the
// window closed.
int answerForResponse(const char *response)
{
    if (g_strcmp0(response, "ok") == 0)
        return ZorblatGtkBoxOk;
    if (g_strcmp0(response, "yes") == 0)
        return ZorblatGtkBoxYes;
    if (g_strcmp0(response, "no") == 0)
        return ZorblatGtkBoxNo;
    return ZorblatGtkBoxClosed;
}

// Buttons in the user's language, in GTK's own words.
const char *gtkText(const char *text) { return g_dgettext("gtk40", text); }

// The parts between the heading and the buttons, laid out as GNOME's box of
// the same kind lays out its own; `kind` picks the layout, `icon` the picture.
GtkWidget *messageArea(BoxLayout kind, const char *icon, const char *iconDescription, const char *text)
{
    GtkWidget *outer = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 14);
    gtk_widget_set_margin_start(outer, 12);
    gtk_widget_set_margin_end(outer, 12);
    gtk_widget_set_margin_top(outer, 12);
    gtk_widget_set_margin_bottom(outer, 12);

    GtkWidget *row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    if (kind == BoxLayout::Error) {
        // The error box holds its row in one more box, and lets it grow.
        GtkWidget *inner = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_set_hexpand(row, TRUE);
        gtk_box_append(GTK_BOX(inner), row);
        gtk_box_append(GTK_BOX(outer), inner);
    } else {
        gtk_box_append(GTK_BOX(outer), row);
    }

    GtkWidget *image = gtk_image_new_from_icon_name(icon ? icon : "dialog-information");
    gtk_image_set_icon_size(GTK_IMAGE(image), GTK_ICON_SIZE_LARGE);
    if (kind == BoxLayout::Error || kind == BoxLayout::Information)
        gtk_widget_set_halign(image, GTK_ALIGN_CENTER);
    gtk_accessible_update_property(GTK_ACCESSIBLE(image), GTK_ACCESSIBLE_PROPERTY_LABEL, iconDescription, -1);
    gtk_widget_set_visible(image, icon != nullptr);
    gtk_box_append(GTK_BOX(row), image);

    GtkWidget *label = gtk_label_new(nullptr);
    gtk_label_set_text(GTK_LABEL(label), text);
    gtk_widget_set_halign(label, GTK_ALIGN_CENTER);
    if (kind != BoxLayout::Error)
        gtk_widget_set_vexpand(label, TRUE);
    if (kind == BoxLayout::Warning)
        gtk_widget_set_hexpand(label, TRUE);
    gtk_label_set_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_widget_set_can_focus(label, FALSE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_box_append(GTK_BOX(row), label);
    return outer;
}

// The dialog has closed itself by now, as a message dialog does on any
// answer, Escape and its close included.
void answered(AdwMessageDialog *dialog, const char *response, gpointer)
{
    if (currentBox == dialog)
        currentBox = nullptr;
    // The box leaves the screen now, not at GTK's next turn of the loop.
    gdk_display_flush(gdk_display_get_default());
    pending.answer(answerForResponse(response));
}

AdwMessageDialog *buildBox(const ZorblatGtkBoxRequest &request)
{
    const char *icon = iconName(request.icon);
    const BoxLayout kind = boxLayout(request.icon, request.yesNo != 0);
    auto *dialog = ADW_MESSAGE_DIALOG(adw_message_dialog_new(nullptr, request.title, nullptr));
    gtk_window_set_icon_name(GTK_WINDOW(dialog), windowIconName(request.icon, request.yesNo != 0));
    adw_message_dialog_set_extra_child(dialog, messageArea(kind, icon, request.iconDescription, request.text));
    if (request.yesNo) {
        adw_message_dialog_add_responses(dialog, "no", gtkText("_No"), "yes", gtkText("_Yes"), nullptr);
        adw_message_dialog_set_default_response(dialog, "yes");
    } else {
        adw_message_dialog_add_response(dialog, "ok", gtkText("_OK"));
        adw_message_dialog_set_default_response(dialog, "ok");
    }
    return dialog;
}

// Whether GTK draws its windows with OpenGL, as it does unless told otherwise
// (GSK_RENDERER names another renderer, or OpenGL cannot be had).
bool drawsWithOpenGl()
{
    const char *renderer = g_getenv("GSK_RENDERER");
    return !renderer || g_strcmp0(renderer, "gl") == 0 || g_strcmp0(renderer, "ngl") == 0
        || g_strcmp0(renderer, "opengl") == 0;
}

// Readies OpenGL for the boxes: the first window GTK draws with OpenGL opens
// the display's context and compiles the renderer's shaders, some 170 ms
// under Mesa's software driver, which the display then keeps for every later
// window. A renderer of no window, realized and let go, leaves them made; no
// box is drawn differently. Where OpenGL cannot be had nothing is made, and
// each window then falls back to cairo as it would have.
void readyOpenGl()
{
    if (!drawsWithOpenGl())
        return;
    GskRenderer *renderer = gsk_gl_renderer_new();
    GError *error = nullptr;
    if (gsk_renderer_realize(renderer, nullptr, &error))
        gsk_renderer_unrealize(renderer);
    else
        g_error_free(error);
    g_object_unref(renderer);
}

// Reads the style sheet, the fonts and the dialog icons before the first box,
// and readies OpenGL. No window is realized for it: a dialog realized and
// destroyed without being shown made GTK 4.8 call into the destroyed window
// at a later event.
void warmUp()
{
    const ZorblatGtkBoxRequest request = {"", "", ZorblatGtkBoxError, 1, ""};
    AdwMessageDialog *dialog = buildBox(request);
    gtk_widget_measure(GTK_WIDGET(dialog), GTK_ORIENTATION_HORIZONTAL, -1, nullptr, nullptr, nullptr, nullptr);
    gtk_window_destroy(GTK_WINDOW(dialog));
    readyOpenGl();
    GtkIconTheme *theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
    for (int icon = ZorblatGtkBoxError; icon <= ZorblatGtkBoxQuestion; ++icon) {
        GtkIconPaintable *paintable = gtk_icon_theme_lookup_icon(theme, iconName(icon), nullptr, 32, 1,
                                                                 GTK_TEXT_DIR_NONE, GtkIconLookupFlags(0));
        g_object_unref(paintable);
    }
}

// libadwaita says on stderr, once a box is up, that a dialog without a
// parent window of its own toolkit is discouraged; the program's windows are
// Qt's, so that is how it must be, and nothing for the user to read.
void quietAboutMissingParent(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

} // namespace

extern "C" {

ZORBLAT_GTKBOX_EXPORT int zorblat_gtkbox_abi() { return ZorblatGtkBoxAbi; }

ZORBLAT_GTKBOX_EXPORT int zorblat_gtkbox_start(const char *backend, int scale, const char *appId)
{
    return state.start([&] {
        prepareGtkEnvironment(backend, scale, appId);
        const XlibHandlersKept handlers;
        if (!gtk_init_check())
            return false;
        adw_init();
        g_log_set_handler("Adwaita", G_LOG_LEVEL_MESSAGE, quietAboutMissingParent, nullptr);
        // A label's text is not selected as the focus passes it, which would
        // take over the primary selection; GNOME's boxes ask the same.
        g_object_set(gtk_settings_get_default(), "gtk-label-select-on-focus", FALSE, nullptr);
        warmUp();
        return true;
    });
}

ZORBLAT_GTKBOX_EXPORT int zorblat_gtkbox_show(const ZorblatGtkBoxRequest *request, ZorblatGtkBoxDone done,
                                              void *context)
{
    if (!state.ready() || currentBox)
        return 0;
    AdwMessageDialog *dialog = buildBox(*request);
    pending.wait(done, context);
    g_signal_connect(dialog, "response", G_CALLBACK(answered), nullptr);
    currentBox = dialog;
    gtk_window_present(GTK_WINDOW(dialog));
    return 1;
}

ZORBLAT_GTKBOX_EXPORT void zorblat_gtkbox_present()
{
    if (currentBox)
        gtk_window_present(GTK_WINDOW(currentBox));
}

ZORBLAT_GTKBOX_EXPORT void zorblat_gtkbox_close()
{
    pending.forget();
    if (!currentBox)
        return;
    AdwMessageDialog *dialog = currentBox;
    currentBox = nullptr;
    g_signal_handlers_disconnect_by_func(dialog, reinterpret_cast<gpointer>(answered), nullptr);
    gtk_window_destroy(GTK_WINDOW(dialog));
    gdk_display_flush(gdk_display_get_default());
}
}
