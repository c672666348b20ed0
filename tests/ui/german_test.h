#pragma once
// The main function of a widget test that runs with the program's users' regional settings.

#include <QApplication>
#include <QtTest>

namespace kommaflink {

// Runs a test class with German regional settings, as the program's users have them.
template <typename TestClass> int RunGermanTest(int argc, char** argv) {
    qputenv("LC_ALL", "de_DE.UTF-8");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace kommaflink
