#pragma once

#include <QString>
#include <QStringList>

// Full paths of the files of `folder` that match the patterns ("*.jpg", ...), grouped by pattern
// in the patterns' order, each file listed once. Patterns match without regard to case. Within
// a group the names are in natural order (case-insensitive, "img2" before "img10"), since the
// order the file system reports is arbitrary here.
QStringList listFolderFiles(const QString& folder, const QStringList& patterns);

// The names of the files and links to files in `folder`, in the system's order, each name as
// names/NativeNames.h keeps it, so a name that is not UTF-8 is listed and can be opened again.
QStringList folderFileNames(const QString& folder);

// Why the folder's entries cannot be listed, in the system's words ("Permission denied"); empty
// when they can.
QString folderReadFailure(const QString& folder);

// Sorts names case-insensitively with numbers compared by value.
void sortNatural(QStringList& names);
