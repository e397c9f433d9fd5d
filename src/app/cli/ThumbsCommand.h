#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli thumbs FOLDER [--size N]: fills the desktop's thumbnail cache for the pictures of a
// folder, decoding on all cores; a progress bar on a terminal.
int runThumbs(const QStringList& args, QTextStream& out, QTextStream& err);
