#pragma once

#include "platform/application.h"

#include <QApplication>
#include <QTest>

namespace testsupport {
inline QtMessageHandler passOn = nullptr;

inline void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (passOn)
        passOn(type, context, message);
}
} // namespace testsupport

// The offscreen platform says for every window shown that it cannot raise it
// or pass on size hints; in tests that show thousands of windows that drowns
// everything else. Call from initTestCase(), after the test library has set
// up its own message handling.
inline void quietOffscreenWarnings() { testsupport::passOn = qInstallMessageHandler(testsupport::quietOffscreen); }

// The object names that the keyboard focus visits on `presses` presses of Tab,
// starting from the widget that has it now.
inline QStringList tabStops(int presses)
{
    QStringList visited;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

// main() of a widget test: a QApplication set up as the program sets it up.
#define ZORBLAT_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        configureApplication(app);                                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
