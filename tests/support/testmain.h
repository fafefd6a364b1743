#pragma once

#include "shell/application.h"

#include <QApplication>
#include <QTest>

// main() of a widget test: a QApplication set up as the program sets it up.
#define ZORBLAT_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        configureApplication(app);                                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
