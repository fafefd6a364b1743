// The program's message box on GNOME 45 and later, whose own script dialogs
// are libadwaita's message dialogs: no title bar, the title as the dialog's
// heading, under it the icon theme's dialog icon at GTK's large size and the
// text beside it, wrapped at words up to 60 characters wide, and the buttons
// in a row across the bottom. The parts of each kind of box (error, warning,
// information, question) are set out as GNOME's own boxes of that kind set
// theirs: a row of 12 between icon and text inside a box with margins of 12,
// the text centred, selectable and never focused. Only a text that would make
// the box larger than the screen scrolls (see fitOnScreen).
//
// Built as a module that the program loads at run time (see gtkboxabi.h), as
// the GTK 3 box is; it runs on the program's own event loop, which on Linux is
// GLib's, as GTK's is.

#include "gtkbox/gtkboxabi.h"
#include "gtkbox/gtkboxshared.h"

#include <adwaita.h>
#include <gdk/x11/gdkx.h>
#include <libintl.h>
#if !GTK_CHECK_VERSION(4, 14, 0)
// Before GTK 4.14 the OpenGL renderer's header is not part of <gsk/gsk.h>.
#include <gsk/gl/gskglrenderer.h>
#endif

#include <algorithm>
#include <vector>

namespace {

GtkBoxModuleState state;

ShownBox shown;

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

// What a screen reader says of the box's icon: the name GTK 3 gives the
// dialog icons of GNOME's boxes, in GTK 3's own words for the user's language
// (GTK 4 names no icon itself, and would read out the image's class name).
const char *iconAccessibleName(int icon)
{
    switch (icon) {
    case ZorblatGtkBoxError: return g_dpgettext2("gtk30", "Stock label", "Error");
    case ZorblatGtkBoxWarning: return g_dpgettext2("gtk30", "Stock label", "Warning");
    case ZorblatGtkBoxInformation: return g_dpgettext2("gtk30", "Stock label", "Information");
    case ZorblatGtkBoxQuestion: return g_dpgettext2("gtk30", "Stock label", "Question");
    default: return nullptr;
    }
}

// The parts between the heading and the buttons, laid out as GNOME's box of
// the same kind lays out its own; `kind` picks the layout, `icon` the picture.
GtkWidget *messageArea(BoxLayout kind, const char *icon, const char *iconLabel, const char *text, GtkWidget **message)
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
    gtk_accessible_update_property(GTK_ACCESSIBLE(image), GTK_ACCESSIBLE_PROPERTY_LABEL, iconLabel, -1);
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
    *message = label;
    return outer;
}

// The area of the screen that a box may cover: the first monitor's, less
// the panels on X11.
GdkRectangle workArea()
{
    GdkRectangle area = {0, 0, 1024, 768};
    GListModel *monitors = gdk_display_get_monitors(gdk_display_get_default());
    auto *monitor = static_cast<GdkMonitor *>(g_list_model_get_item(monitors, 0));
    if (!monitor)
        return area;
    gdk_monitor_get_geometry(monitor, &area);
    if (GDK_IS_X11_MONITOR(monitor))
        gdk_x11_monitor_get_workarea(monitor, &area);
    g_object_unref(monitor);
    return area;
}

// How wide the label wraps a message: 60 of the font's average characters,
// as GTK measures them for the label's longest lines.
int wrapWidth(GtkWidget *label)
{
    PangoContext *context = gtk_widget_get_pango_context(label);
    PangoFontMetrics *metrics = pango_context_get_metrics(context, nullptr, nullptr);
    const int character = std::max(pango_font_metrics_get_approximate_char_width(metrics),
                                   pango_font_metrics_get_approximate_digit_width(metrics));
    pango_font_metrics_unref(metrics);
    return PANGO_PIXELS_CEIL(character * gtk_label_get_max_width_chars(GTK_LABEL(label)));
}

// The dialog's heading: libadwaita's own label that shows the title, the
// first label of the dialog outside the message area.
GtkWidget *headingLabel(GtkWidget *widget, GtkWidget *messageArea)
{
    if (widget == messageArea)
        return nullptr;
    if (GTK_IS_LABEL(widget))
        return widget;
    for (GtkWidget *child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget *label = headingLabel(child, messageArea))
            return label;
    }
    return nullptr;
}

// A word broken over two lines is broken as it is, without a hyphen that is
// not in the text.
void wrapAnywhere(GtkWidget *label)
{
    gtk_label_set_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    PangoAttrList *attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(GTK_LABEL(label), attributes);
    pango_attr_list_unref(attributes);
}

// A heading that makes the box larger than the work area (a long title, with
// or without spaces) wraps anywhere, as wide as the work area allows rather
// than in libadwaita's narrow column; one that is too long even so shows as
// many lines as leave room for the rest of the box, the last one ending in an
// ellipsis.
void fitHeading(GtkWidget *dialog, GtkWidget *messageArea)
{
    const GdkRectangle area = workArea();
    int boxWidth = 0, boxHeight = 0;
    gtk_widget_measure(dialog, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &boxWidth, nullptr, nullptr);
    gtk_widget_measure(dialog, GTK_ORIENTATION_VERTICAL, boxWidth, nullptr, &boxHeight, nullptr, nullptr);
    GtkWidget *heading = headingLabel(dialog, messageArea);
    if (!heading || (boxWidth <= area.width && boxHeight <= area.height))
        return;
    int headingWidth = 0, headingHeight = 0;
    gtk_widget_measure(heading, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &headingWidth, nullptr, nullptr);
    gtk_widget_measure(heading, GTK_ORIENTATION_VERTICAL, headingWidth, nullptr, &headingHeight, nullptr, nullptr);
    wrapAnywhere(heading);
    PangoContext *context = gtk_widget_get_pango_context(heading);
    PangoFontMetrics *metrics = pango_context_get_metrics(context, nullptr, nullptr);
    const int character = PANGO_PIXELS_CEIL(std::max(pango_font_metrics_get_approximate_char_width(metrics),
                                                     pango_font_metrics_get_approximate_digit_width(metrics)));
    const int line = std::max(1, PANGO_PIXELS_CEIL(pango_font_metrics_get_height(metrics)));
    pango_font_metrics_unref(metrics);
    const int room = std::max(character, area.width - std::max(0, boxWidth - headingWidth));
    gtk_label_set_max_width_chars(GTK_LABEL(heading), std::max(1, room / std::max(1, character)));
    gtk_label_set_width_chars(GTK_LABEL(heading), -1);

    gtk_widget_measure(dialog, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &boxWidth, nullptr, nullptr);
    gtk_widget_measure(dialog, GTK_ORIENTATION_VERTICAL, boxWidth, nullptr, &boxHeight, nullptr, nullptr);
    if (boxHeight <= area.height)
        return;
    gtk_widget_measure(heading, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &headingWidth, nullptr, nullptr);
    gtk_widget_measure(heading, GTK_ORIENTATION_VERTICAL, headingWidth, nullptr, &headingHeight, nullptr, nullptr);
    const int lines = (area.height - (boxHeight - headingHeight)) / line;
    gtk_label_set_lines(GTK_LABEL(heading), std::max(1, lines));
    gtk_label_set_ellipsize(GTK_LABEL(heading), PANGO_ELLIPSIZE_END);
}

// A text that makes the box larger than the screen's work area (a word wider
// than the screen, more lines than it holds) goes into a scrolling view that
// wraps anywhere, as wide as the label wraps and as high as the rest of the
// box leaves room for; any other text is shown as GNOME's boxes show it.
void fitOnScreen(GtkWidget *dialog, GtkWidget *label)
{
    const GdkRectangle area = workArea();
    int boxWidth = 0, boxHeight = 0, width = 0, height = 0;
    gtk_widget_measure(dialog, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &boxWidth, nullptr, nullptr);
    gtk_widget_measure(dialog, GTK_ORIENTATION_VERTICAL, boxWidth, nullptr, &boxHeight, nullptr, nullptr);
    if (boxWidth <= area.width && boxHeight <= area.height)
        return;
    gtk_widget_measure(label, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &width, nullptr, nullptr);
    gtk_widget_measure(label, GTK_ORIENTATION_VERTICAL, width, nullptr, &height, nullptr, nullptr);
    const int viewWidth = std::max(1, std::min(wrapWidth(label), area.width - (boxWidth - width)));
    const int viewHeight = std::max(1, area.height - (boxHeight - height));

    GtkWidget *row = gtk_widget_get_parent(label);
    GtkWidget *before = gtk_widget_get_prev_sibling(label);
    g_object_ref(label);
    gtk_box_remove(GTK_BOX(row), label);
    wrapAnywhere(label);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    int wrappedHeight = 0;
    gtk_widget_measure(label, GTK_ORIENTATION_VERTICAL, viewWidth, nullptr, &wrappedHeight, nullptr, nullptr);
    GtkWidget *scroller = gtk_scrolled_window_new();
    // As high as the text wrapped at that width, or the room left: not as
    // high as the label would be at its narrowest, which the window's first
    // size would take.
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroller), std::min(wrappedHeight, viewHeight));
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scroller), std::min(wrappedHeight, viewHeight));
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_widget_set_size_request(scroller, viewWidth, -1);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), label);
    g_object_unref(label);
    gtk_box_insert_child_after(GTK_BOX(row), scroller, before);
}

// The dialog has closed itself by now, as a message dialog does on any
// answer, Escape and its close included.
gboolean prepareSpareDialog(gpointer);

void answered(AdwMessageDialog *dialog, const char *response, gpointer)
{
    shown.answered(GTK_WINDOW(dialog), answerForResponse(response));
    g_idle_add(prepareSpareDialog, nullptr);
}

// The next box's dialog, made while nothing waits for it. It is not
// realized ahead: mutter places a window that was realized long before it is
// shown elsewhere than GNOME's own boxes (at the work area's top edge, partly
// off the screen, where zenity's box of the same size stands lower).
AdwMessageDialog *spareDialog = nullptr;

gboolean prepareSpareDialog(gpointer)
{
    if (!spareDialog)
        spareDialog = ADW_MESSAGE_DIALOG(adw_message_dialog_new(nullptr, nullptr, nullptr));
    return G_SOURCE_REMOVE;
}

AdwMessageDialog *takeDialog()
{
    AdwMessageDialog *dialog = spareDialog ? spareDialog
                                           : ADW_MESSAGE_DIALOG(adw_message_dialog_new(nullptr, nullptr, nullptr));
    spareDialog = nullptr;
    return dialog;
}

AdwMessageDialog *buildBox(const ZorblatGtkBoxRequest &request)
{
    const char *icon = iconName(request.icon);
    const BoxLayout kind = boxLayout(request.icon, request.yesNo != 0);
    AdwMessageDialog *dialog = takeDialog();
    adw_message_dialog_set_heading(dialog, request.title);
    gtk_window_set_icon_name(GTK_WINDOW(dialog), windowIconName(request.icon, request.yesNo != 0));
    GtkWidget *label = nullptr;
    adw_message_dialog_set_extra_child(dialog,
                                       messageArea(kind, icon, iconAccessibleName(request.icon), request.text, &label));
    if (request.yesNo) {
        adw_message_dialog_add_responses(dialog, "no", gtkText("_No"), "yes", gtkText("_Yes"), nullptr);
        adw_message_dialog_set_default_response(dialog, "yes");
    } else {
        adw_message_dialog_add_response(dialog, "ok", gtkText("_OK"));
        adw_message_dialog_set_default_response(dialog, "ok");
    }
    fitHeading(GTK_WIDGET(dialog), adw_message_dialog_get_extra_child(dialog));
    fitOnScreen(GTK_WIDGET(dialog), label);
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
    const ZorblatGtkBoxRequest request = {"", "", ZorblatGtkBoxError, 1};
    AdwMessageDialog *dialog = buildBox(request);
    gtk_widget_measure(GTK_WIDGET(dialog), GTK_ORIENTATION_HORIZONTAL, -1, nullptr, nullptr, nullptr, nullptr);
    gtk_window_destroy(GTK_WINDOW(dialog));
    readyOpenGl();
    prepareSpareDialog(nullptr);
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

bool openGtk()
{
    if (!gtk_init_check())
        return false;
    adw_init();
    bind_textdomain_codeset("gtk30", "UTF-8");
    g_log_set_handler("Adwaita", G_LOG_LEVEL_MESSAGE, quietAboutMissingParent, nullptr);
    warmUp();
    return true;
}

// GNOME's own boxes show which button has the keyboard focus once the user
// presses a key in them, not before. GTK shows it at any key event its window
// gets: also at the release of a key pressed before the box came up (Alt+T,
// held a moment and let go once the box is up) and at the repeats of a key
// held down since then. Such an event is no use of the keyboard in the box:
// after it the focus is hidden again, until a key is pressed in the box.
class KeysFromBefore
{
public:
    // The keys down as the box comes up. X11 says them; on Wayland a key held
    // into a window sends no press there (GTK repeats only the keys it saw
    // pressed), so every press is the user's.
    explicit KeysFromBefore(GtkWindow *window)
        : m_window(window)
    {
        GdkDisplay *display = gtk_widget_get_display(GTK_WIDGET(window));
        if (!GDK_IS_X11_DISPLAY(display))
            return;
        char keymap[32] = {};
        XQueryKeymap(gdk_x11_display_get_xdisplay(display), keymap);
        for (guint code = 0; code < 256; ++code) {
            if (keymap[code / 8] & (1 << (code % 8)))
                m_held.push_back(code);
        }
    }

    static void watch(GtkWindow *window)
    {
        auto *keys = new KeysFromBefore(window);
        GtkEventController *controller = gtk_event_controller_key_new();
        gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
        g_signal_connect(controller, "key-pressed", G_CALLBACK(pressed), keys);
        g_signal_connect(controller, "key-released", G_CALLBACK(released), keys);
        g_object_set_data_full(G_OBJECT(window), "zorblat-keys", keys,
                               [](gpointer data) { delete static_cast<KeysFromBefore *>(data); });
        gtk_widget_add_controller(GTK_WIDGET(window), controller);
    }

private:
    static gboolean pressed(GtkEventControllerKey *, guint, guint code, GdkModifierType, KeysFromBefore *keys)
    {
        if (keys->held(code))
            keys->hideFocusAfterThisEvent();
        else
            keys->m_typed = true;
        return FALSE;
    }

    static void released(GtkEventControllerKey *, guint, guint code, GdkModifierType, KeysFromBefore *keys)
    {
        if (!keys->m_typed)
            keys->hideFocusAfterThisEvent();
        keys->m_held.erase(std::remove(keys->m_held.begin(), keys->m_held.end(), code), keys->m_held.end());
    }

    bool held(guint code) const { return std::find(m_held.begin(), m_held.end(), code) != m_held.end(); }

    // GTK may show the focus before or after its controllers see the event;
    // either way before the window's next frame, which waits for the idle
    // sources of lower priority than this one.
    void hideFocusAfterThisEvent()
    {
        g_idle_add_full(
            G_PRIORITY_HIGH,
            [](gpointer data) {
                auto *window = static_cast<GtkWindow *>(data);
                const auto *keys = static_cast<KeysFromBefore *>(g_object_get_data(G_OBJECT(window), "zorblat-keys"));
                if (keys && !keys->m_typed)
                    gtk_window_set_focus_visible(window, FALSE);
                return G_SOURCE_REMOVE;
            },
            g_object_ref(m_window), g_object_unref);
    }

    GtkWindow *m_window;
    std::vector<guint> m_held;
    bool m_typed = false;
};

GtkWindow *newBox(const ZorblatGtkBoxRequest &request)
{
    AdwMessageDialog *dialog = buildBox(request);
    g_signal_connect(dialog, "response", G_CALLBACK(answered), nullptr);
    KeysFromBefore::watch(GTK_WINDOW(dialog));
    return GTK_WINDOW(dialog);
}

void endBox(GtkWindow *window)
{
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(answered), nullptr);
    gtk_window_destroy(window);
    g_idle_add(prepareSpareDialog, nullptr);
}

} // namespace

#include "gtkbox/gtkboxexports.h"
