#include "slides/SlidePaths.h"

#include <QDir>

namespace {

bool isPlainFileName(const QString& entry)
{
    return !entry.isEmpty() && entry != QLatin1String(".") && entry != QLatin1String("..")
        && !entry.contains(QLatin1Char('/')) && !entry.contains(QLatin1Char('\\'));
}

} // namespace

// Joins a slide folder and entry only when the entry is a bare file name, rejecting both
// separators on every platform.
QString slideFilePath(const QString& folder, const QString& entry)
{
    if (!isPlainFileName(entry))
        return {};
    return folder + QDir::separator() + entry;
}
