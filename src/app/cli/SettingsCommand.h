#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli settings FILE [--resave OUT]
int runSettings(const QStringList& args, QTextStream& out, QTextStream& err);
