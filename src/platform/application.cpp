#include "platform/application.h"

#include "boxes/iconkeepingstyle.h"
#include "controls/accessibility.h"
#include "controls/classiclook.h"
#include "controls/design.h"
#include "pictures/pictures.h"
#include "platform/waylandguard.h"
#include "windows/formwindow.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QToolTip>
#include <QTranslator>

bool hasGraphicalSession()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

namespace {

// Qt's own texts in the desktop's language: the message boxes' buttons say
// "Ja" and "Nein" on a German desktop, as every other program's do there. The
// program's own texts are not translated.
void loadToolkitTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void configureApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Zorblat"));
    // Qt shows the display name, or else the program's name, in the title bar
    // of a window whose title is empty. An empty display name leaves it empty:
    // a fake error with no title must not say "Zorblat". (Titles that are not
    // empty are shown as they are; Qt adds a display name only when it is set
    // to something.)
    QGuiApplication::setApplicationDisplayName(QStringLiteral(""));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorblat.Zorblat"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    // Tooltips are windows of their own, and only the program's windows have
    // any: they take the classic face and the design font.
    QToolTip::setPalette(classicPalette());
    QToolTip::setFont(designFont());
    static const bool accessibilityInstalled = (installControlAccessibility(FormWindow::staticMetaObject), true);
    Q_UNUSED(accessibilityInstalled);
    // The message boxes' icons come from the desktop's icon theme, with the
    // fallback theme the platform gives (Breeze on KDE, hicolor elsewhere);
    // where none has them, from the program's pictures (IconKeepingStyle).
    QApplication::setStyle(new IconKeepingStyle(QApplication::style()->name()));
    loadToolkitTranslations(app);
    installWaylandGuard();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 warns of a text-input leave for a surface the program has
    // already destroyed ("Got leave event for surface 0x0"), which GNOME
    // Shell sends each time the program hides its window for a box. It says
    // nothing wrong with the program; QT_LOGGING_RULES can still show it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
#endif
}
