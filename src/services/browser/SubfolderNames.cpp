/*
 * Lists a folder's subfolders in the tree's order and joins folder paths with entry names. Each
 * entry whose path is a folder is paired with its readable name, the pairs are sorted by a
 * numeric, case-insensitive collator on that readable name, and only the raw names are returned,
 * so callers get names they can pass back to the system.
 */
#include "browser/SubfolderNames.h"

#include "names/NativeNames.h"

#include <QCollator>

#include <algorithm>
#include <utility>
#include <vector>

QStringList subfolderNames(const QString& folder)
{
    // First is the readable name that decides the order; second is the raw name that is returned.
    std::vector<std::pair<QString, QString>> readableAndNames;
    for (const QString& name : folderEntryNames(folder)) {
        if (pathKind(entryPath(folder, name)) == PathKind::Folder)
            readableAndNames.emplace_back(readableFileName(name), name);
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that read alike keep one order between listings: the tree merges a new listing into
    // the one it shows.
    std::sort(readableAndNames.begin(), readableAndNames.end(), [&collator](const auto& a, const auto& b) {
        const int order = collator.compare(a.first, b.first);
        // When the collator calls two readable names equal, the raw names decide, so the
        // comparison never leaves two distinct entries tied.
        return order != 0 ? order < 0 : a.second < b.second;
    });
    QStringList names;
    names.reserve(qsizetype(readableAndNames.size()));
    for (const auto& entry : readableAndNames)
        names << entry.second;
    return names;
}

QString entryPath(const QString& folder, const QString& name)
{
    // A folder already ending in '/', such as the root "/", gives "/name" rather than "//name";
    // "a/b" with "c" gives "a/b/c".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}
