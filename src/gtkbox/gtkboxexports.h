#pragma once

// The C interface of a box module (gtkboxabi.h), the same for GTK 3's and
// libadwaita's. A module includes it once, after gtkboxshared.h and after it
// has defined, in its own unnamed namespace:
//   GtkBoxModuleState state;   ShownBox shown;
//   bool openGtk();            GTK started (the environment and Xlib's
//                              handlers are seen to here) and warmed up
//   GtkWindow *newBox(const ZorblatGtkBoxRequest &);
//                              a box built, its answer connected to
//                              shown.answered(), not yet shown
//   void endBox(GtkWindow *);  a box taken down without an answer

extern "C" {

ZORBLAT_GTKBOX_EXPORT int zorblat_gtkbox_abi() { return ZorblatGtkBoxAbi; }

ZORBLAT_GTKBOX_EXPORT int zorblat_gtkbox_start(const char *backend, int scale, const char *appId)
{
    return state.start([&] {
        prepareGtkEnvironment(backend, scale, appId);
        const XlibHandlersKept handlers;
        if (!openGtk())
            return false;
        // A label's text is not selected as the focus passes it, which would
        // take over the primary selection; GNOME's boxes ask the same.
        g_object_set(gtk_settings_get_default(), "gtk-label-select-on-focus", FALSE, nullptr);
        return true;
    });
}

ZORBLAT_GTKBOX_EXPORT int zorblat_gtkbox_show(const ZorblatGtkBoxRequest *request, ZorblatGtkBoxDone done,
                                              void *context)
{
    return shown.show(
        state.ready(), [request] { return newBox(*request); }, done, context);
}

ZORBLAT_GTKBOX_EXPORT void zorblat_gtkbox_present() { shown.present(); }

ZORBLAT_GTKBOX_EXPORT void zorblat_gtkbox_close() { shown.close(endBox); }
}
