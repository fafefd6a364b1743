#include "platform/platformstart.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

QString noDisplayMessage(const QStringList &failedPlatforms, const QString &waylandDisplay, const QString &xDisplay)
{
    QStringList tried;
    for (const QString &platform : failedPlatforms) {
        if (platform.startsWith(QLatin1String("wayland"))) {
            const QString name = waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
            const QString display = QStringLiteral("the Wayland display \"%1\"").arg(name);
            if (!tried.contains(display))
                tried << display;
        } else if (platform == QLatin1String("xcb")) {
            // With DISPLAY unset Qt tries X only as a fallback; there was no
            // X display to name.
            if (!xDisplay.isEmpty())
                tried << QStringLiteral("the X display \"%1\"").arg(xDisplay);
        }
    }
    if (tried.isEmpty()) {
        const QString platforms = failedPlatforms.isEmpty() ? QStringLiteral("none") : failedPlatforms.join(u", ");
        return QStringLiteral("zorblat: cannot open a window: no window system could be started (tried: %1)")
            .arg(platforms);
    }
    return QStringLiteral("zorblat: cannot connect to %1").arg(tried.join(QLatin1String(" or ")));
}

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QString::fromLatin1(context.category ? context.category : ""), text});
        return;
    }
    // Qt gives up: no platform plugin could be started. It names each one
    // that failed in a message of its own before this one.
    static const QRegularExpression failed(QStringLiteral("Could not load the Qt platform plugin \"([^\"]+)\""));
    QStringList platforms;
    for (const HeldMessage &message : heldMessages) {
        const QRegularExpressionMatch match = failed.match(message.text);
        if (match.hasMatch())
            platforms << match.captured(1);
    }
    // Whoever asked Qt for its diagnostics gets them, each plugin's reason
    // for failing included, before the one line.
    if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS") || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        for (const HeldMessage &message : heldMessages)
            std::fprintf(stderr, "%s%s%s\n", qPrintable(message.category), message.category.isEmpty() ? "" : ": ",
                         qPrintable(message.text));
    }
    const QString line = noDisplayMessage(platforms, qEnvironmentVariable("WAYLAND_DISPLAY"),
                                          qEnvironmentVariable("DISPLAY"));
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    // The fatal message would abort; the program has nothing to clean up yet.
    std::_Exit(1);
}

} // namespace

PlatformStartGuard::PlatformStartGuard()
{
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(holdStartMessage);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(previousHandler);
    const std::vector<HeldMessage> messages = std::move(heldMessages);
    heldMessages.clear();
    for (const HeldMessage &message : messages) {
        const QByteArray category = message.category.toLatin1();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? "default" : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
