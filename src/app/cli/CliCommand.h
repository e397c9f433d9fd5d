#pragma once

#include <QStringList>
#include <QTextStream>

// One subcommand of vistrel-cli: takes the arguments after its name, returns the exit code.
struct CliCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};
