// The program's message box on GTK desktops: a GTK 3 dialog laid out as the
// desktop's own script dialogs are, measured on GNOME with Adwaita: the
// dialog's border of 5 pixels, a column of 2 and 14 between the message and
// the buttons, the message row with a border of 5, the icon theme's dialog
// icon at GTK's dialog size and 12 pixels beside it the text, wrapped at
// words, at least 10 and at most 60 characters wide, its lines centred in the
// row; the buttons at the end of the row below, at the theme's size. Error
// boxes set their row in a frame of 6 more pixels.
//
// Built as a module that the program loads at run time (see gtkboxabi.h); it
// runs on the program's own event loop, which on Linux is GLib's, as GTK's is.

#include "gtkbox/gtkboxabi.h"
#include "gtkbox/gtkboxshared.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

namespace {

GtkBoxModuleState state;

ShownBox shown;

// Buttons in the user's language, in GTK's own words.
const char *gtkText(const char *text) { return g_dgettext("gtk30", text); }

// A button's text without the underscore that marks its access key ("__"
// stands for an underscore shown).
std::string withoutAccessKey(const char *text)
{
    std::string plain;
    for (const char *c = text; *c; ++c) {
        if (*c == '_' && c[1] != '\0')
            ++c;
        plain += *c;
    }
    return plain;
}

// Texts longer than this many characters go into a scrolling view at once,
// without measuring them as a label first.
constexpr glong LongText = 4000;

// The area of the screen that a box may cover.
GdkRectangle workArea(GtkWidget *widget)
{
    GdkDisplay *display = gtk_widget_get_display(widget);
    GdkMonitor *monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area = {0, 0, 1024, 768};
    if (monitor)
        gdk_monitor_get_workarea(monitor, &area);
    return area;
}

GtkWidget *messageLabel(const char *text)
{
    GtkWidget *label = gtk_label_new(nullptr);
    gtk_label_set_text(GTK_LABEL(label), text);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD);
    gtk_label_set_width_chars(GTK_LABEL(label), 10);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_xalign(GTK_LABEL(label), 0.5f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    return label;
}

// How wide the label wraps a message: 60 of the font's average characters,
// as GTK measures them for the label's longest lines.
int wrapWidth(GtkWidget *label)
{
    PangoContext *context = gtk_widget_get_pango_context(label);
    PangoFontMetrics *metrics = pango_context_get_metrics(context, pango_context_get_font_description(context),
                                                          pango_context_get_language(context));
    const int character = std::max(pango_font_metrics_get_approximate_char_width(metrics),
                                   pango_font_metrics_get_approximate_digit_width(metrics));
    pango_font_metrics_unref(metrics);
    return PANGO_PIXELS_CEIL(character * gtk_label_get_max_width_chars(GTK_LABEL(label)));
}

// A text too long for the screen: it wraps anywhere and scrolls within a
// bounded size on the box's own background. A label, as long as measuring it
// is quick; a text view, which lays out only what it shows, beyond.
GtkWidget *scrollingMessage(const char *text, bool longText, int width, int maxHeight)
{
    GtkWidget *scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    if (longText) {
        GtkWidget *view = gtk_text_view_new();
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text, -1);
        gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
        gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
        GtkCssProvider *css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "textview, textview text { background-color: transparent; }", -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(view), GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);
        gtk_widget_set_size_request(scroller, width, maxHeight);
        gtk_container_add(GTK_CONTAINER(scroller), view);
    } else {
        GtkWidget *label = messageLabel(text);
        gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
        // A word broken over two lines is broken as it is, without a hyphen
        // that is not in the text.
        PangoAttrList *attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
        gtk_label_set_attributes(GTK_LABEL(label), attributes);
        pango_attr_list_unref(attributes);
        gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
        gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroller), TRUE);
        gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scroller), maxHeight);
        gtk_widget_set_size_request(scroller, width, -1);
        gtk_container_add(GTK_CONTAINER(scroller), label);
    }
    return scroller;
}

// An empty dialog, realized: its frame without the message and the buttons.
GtkWidget *newDialog()
{
    GtkWidget *dialog = gtk_dialog_new();
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_container_set_border_width(GTK_CONTAINER(dialog), 5);
    GtkWidget *content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(content), 2);
    gtk_box_set_spacing(GTK_BOX(content), 14);
    gtk_widget_realize(dialog);
    return dialog;
}

// The next box's dialog, made while nothing waits for it: making a dialog
// (GTK reads its parts from a template) and realizing it are half the work of
// showing a box.
GtkWidget *spareDialog = nullptr;

gboolean prepareSpareDialog(gpointer)
{
    if (!spareDialog)
        spareDialog = newDialog();
    return G_SOURCE_REMOVE;
}

GtkWidget *takeDialog()
{
    GtkWidget *dialog = spareDialog ? spareDialog : newDialog();
    spareDialog = nullptr;
    return dialog;
}

void answered(GtkDialog *dialog, gint response, gpointer)
{
    int answer = ZorblatGtkBoxClosed;
    switch (response) {
    case GTK_RESPONSE_OK: answer = ZorblatGtkBoxOk; break;
    case GTK_RESPONSE_YES: answer = ZorblatGtkBoxYes; break;
    case GTK_RESPONSE_NO: answer = ZorblatGtkBoxNo; break;
    default: break;
    }
    GtkWindow *window = GTK_WINDOW(dialog);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    shown.answered(window, answer);
    g_idle_add(prepareSpareDialog, nullptr);
}

GtkWidget *buildBox(const ZorblatGtkBoxRequest &request)
{
    GtkWidget *dialog = takeDialog();
    gtk_window_set_title(GTK_WINDOW(dialog), request.title);
    const char *icon = iconName(request.icon);
    gtk_window_set_icon_name(GTK_WINDOW(dialog), icon ? icon : "dialog-information");

    GtkWidget *content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));

    GtkWidget *row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 5);
    if (icon) {
        GtkWidget *image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(image, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
    }
    const bool longText = g_utf8_strlen(request.text, -1) > LongText;
    GtkWidget *label = messageLabel(longText ? "" : request.text);
    gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 0);

    GtkWidget *frame = row;
    if (request.icon == ZorblatGtkBoxError && !request.yesNo) {
        frame = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_container_set_border_width(GTK_CONTAINER(frame), 6);
        gtk_box_pack_start(GTK_BOX(frame), row, FALSE, FALSE, 0);
    }
    gtk_box_pack_start(GTK_BOX(content), frame, FALSE, FALSE, 0);
    gtk_widget_show_all(frame);

    // The dialog gives the answer the focus as it is shown, past the
    // message, whose selection it clears on the way.
    if (request.yesNo) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), gtkText("_No"), GTK_RESPONSE_NO);
        gtk_dialog_add_button(GTK_DIALOG(dialog), gtkText("_Yes"), GTK_RESPONSE_YES);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
    } else {
        // OK has no access key (Return answers it), as on GNOME's boxes: held
        // Alt, which opens a fake error with Alt+T, underlines none of it.
        // Added as gtk_dialog_add_button() adds a button, but with its text
        // as it is from the start.
        GtkWidget *answer = gtk_button_new_with_label(withoutAccessKey(gtkText("_OK")).c_str());
        gtk_widget_set_can_default(answer, TRUE);
        gtk_widget_set_receives_default(answer, FALSE);
        gtk_widget_show(answer);
        gtk_dialog_add_action_widget(GTK_DIALOG(dialog), answer, GTK_RESPONSE_OK);
    }

    // A text that makes the box larger than the screen's work area (a word
    // wider than the screen, more lines than it holds) goes into a scrolling
    // view that wraps anywhere, as wide as the label wraps and as high as
    // the rest of the box leaves room for. Any other text is shown as the
    // label shows it.
    const GdkRectangle area = workArea(dialog);
    int width = 0, height = 0, boxWidth = 0, boxHeight = 0;
    gtk_widget_get_preferred_width(label, nullptr, &width);
    gtk_widget_get_preferred_height_for_width(label, width, nullptr, &height);
    gtk_widget_get_preferred_width(dialog, nullptr, &boxWidth);
    gtk_widget_get_preferred_height_for_width(dialog, boxWidth, nullptr, &boxHeight);
    if (longText || boxWidth > area.width || boxHeight > area.height) {
        const int otherWidth = boxWidth - width, otherHeight = boxHeight - height;
        const int viewWidth = std::max(1, std::min(wrapWidth(label), area.width - otherWidth));
        const int viewHeight = std::max(1, area.height - otherHeight);
        gtk_widget_destroy(label);
        GtkWidget *view = scrollingMessage(request.text, longText, viewWidth, viewHeight);
        gtk_box_pack_start(GTK_BOX(row), view, FALSE, FALSE, 0);
        gtk_widget_show_all(view);
    }
    return dialog;
}

// Reads the theme, the fonts and the dialog icons before the first box.
void warmUp()
{
    const ZorblatGtkBoxRequest request = {"", "", ZorblatGtkBoxError, 1};
    GtkWidget *dialog = buildBox(request);
    int width = 0, height = 0;
    gtk_widget_get_preferred_width(dialog, nullptr, &width);
    gtk_widget_get_preferred_height(dialog, nullptr, &height);
    gtk_widget_destroy(dialog);
    GtkIconTheme *theme = gtk_icon_theme_get_default();
    int size = 48;
    gtk_icon_size_lookup(GTK_ICON_SIZE_DIALOG, &size, nullptr);
    for (int icon = ZorblatGtkBoxError; icon <= ZorblatGtkBoxQuestion; ++icon) {
        if (GdkPixbuf *pixbuf = gtk_icon_theme_load_icon(theme, iconName(icon), size, GTK_ICON_LOOKUP_USE_BUILTIN,
                                                         nullptr))
            g_object_unref(pixbuf);
    }
    prepareSpareDialog(nullptr);
}

bool openGtk()
{
    // A message box draws nothing with OpenGL; without this GDK opens GL at
    // start to choose its visuals, which loads the GL driver (with Mesa's
    // software one, some 48 MiB of LLVM).
    if (!g_getenv("GDK_GL"))
        g_setenv("GDK_GL", "disable", TRUE);
    if (!gtk_init_check(nullptr, nullptr))
        return false;
    warmUp();
    return true;
}

GtkWindow *newBox(const ZorblatGtkBoxRequest &request)
{
    GtkWidget *dialog = buildBox(request);
    g_signal_connect(dialog, "response", G_CALLBACK(answered), nullptr);
    return GTK_WINDOW(dialog);
}

void endBox(GtkWindow *window)
{
    gtk_widget_destroy(GTK_WIDGET(window));
    g_idle_add(prepareSpareDialog, nullptr);
}

} // namespace

#include "gtkbox/gtkboxexports.h"
