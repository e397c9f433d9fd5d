#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// What the desktop program's command line asks for, decided before any window or display exists.
struct CommandLine {
    enum class Action { Start, Help, Version, UnknownOption };
    Action action = Action::Start;
    QString option; // the option not understood, for UnknownOption
    // --new-window: run on its own instead of handing the files to the program already running.
    bool newWindow = false;

    bool operator==(const CommandLine&) const = default;
};

// From the program's arguments, program name first. Qt's own options (-platform, -style, ...)
// are left for the application object; the first of --help, -h, --version or an unknown option
// decides, --new-window is noted, and "--" ends the options. Names of pictures and folders are OpenRequest's concern.
CommandLine parseCommandLine(const QStringList& arguments);
CommandLine parseCommandLine(int argc, const char* const* argv);

// Prints what a Help, Version or UnknownOption command line asks for and returns the exit status:
// 0 for help and version on out, 2 for an unknown option on err.
int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
