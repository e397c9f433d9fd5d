#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

class TQShapeList;

// The shapes as the shapes command prints them: count, current index and every field of each.
QJsonObject shapesJson(const TQShapeList& shapes);

// vistrel-cli render IMAGE SHAPES OUT
int runRender(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli shapes FILE [--resave OUT]
int runShapes(const QStringList& args, QTextStream& out, QTextStream& err);
