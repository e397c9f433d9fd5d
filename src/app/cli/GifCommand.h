#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli gif OUT.gif --interval SECONDS [--no-loop] FILES...: an animated GIF of the
// pictures in order, each shown SECONDS (1 to 3600), looping unless --no-loop. Unreadable files
// are reported and left out; the exit code is then 1, as when no frame remains or the save fails.
int runGif(const QStringList& args, QTextStream& out, QTextStream& err);
