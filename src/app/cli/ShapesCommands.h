#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

class TQShapeList;

// The shapes as the shapes command prints them: count, current index and every field of each.
QJsonObject shapesJson(const TQShapeList& shapes);

// LoadQShapes; on failure "Unable to load shapes! (reason)" goes to err: the system's reason, or
// which shape is cut short or damaged.
bool loadShapesForCli(const QString& file, TQShapeList& shapes, QTextStream& err);
// SaveQShapes; on failure "Unable to save shapes! (reason)" goes to err.
bool saveShapesForCli(const QString& file, const TQShapeList& shapes, QTextStream& err);

// vistrel-cli render IMAGE SHAPES OUT
int runRender(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli shapes FILE [--resave OUT]
int runShapes(const QStringList& args, QTextStream& out, QTextStream& err);
