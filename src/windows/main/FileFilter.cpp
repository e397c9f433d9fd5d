/*
 * Turns a '|'-separated list of description and pattern pairs into filter strings for the Qt file
 * dialogs.
 */
#include "main/FileFilter.h"

QStringList qtFileFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList result;
    // A trailing part without a pattern is dropped. "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg" gives "JPEG
    // (*.jpg *.jpeg)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const int paren = description.indexOf('(');
        // A description that begins with '(' is kept whole.
        if (paren > 0)
            description = description.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        result << description + " (" + patterns + ")";
    }
    return result;
}
