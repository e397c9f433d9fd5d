#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli crop L T R B IN OUT [--ellipse COLOR] [--shapes IN.shp OUT.shp]
int runCrop(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli redeye L T R B IN OUT
int runRedEye(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli resize W H IN OUT [--shapes IN.shp OUT.shp]
int runResize(const QStringList& args, QTextStream& out, QTextStream& err);
