#pragma once

#include <QStringList>
#include <QTextStream>

// The program's start value of its JPEG quality setting (100 writes at quality 90).
inline constexpr int kStartJpgQuality = 100;

// vistrel-cli convert IN OUT [--quality N]
int runConvert(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli rotate left|right IN OUT
int runRotate(const QStringList& args, QTextStream& out, QTextStream& err);
// vistrel-cli info IN
int runInfo(const QStringList& args, QTextStream& out, QTextStream& err);
