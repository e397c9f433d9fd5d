#pragma once

#include <QApplication>

// One application for the whole benchmark run: fonts and widgets need it, offscreen.
inline void ensureBenchApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vistrel-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}
