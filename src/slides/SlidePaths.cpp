/*
 * Joins folder and entry with the native separator, or gives an empty string for an entry that is
 * not a plain name.
 */
#include "slides/SlidePaths.h"

#include <QDir>

QString slideFilePath(const QString& folder, const QString& entry)
{
    if (entry.isEmpty() || entry == QLatin1String(".") || entry == QLatin1String("..")
        || entry.contains(QLatin1Char('/')) || entry.contains(QDir::separator()))
        return QString();
    return folder + QDir::separator() + entry;
}
