#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli slides FILE.sld: the slide list as the slide manager opens it, as JSON.
int runSlides(const QStringList& args, QTextStream& out, QTextStream& err);
