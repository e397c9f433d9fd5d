#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli render IMAGE SHAPES OUT
int runRender(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli shapes FILE [--resave OUT]
int runShapes(const QStringList& args, QTextStream& out, QTextStream& err);
