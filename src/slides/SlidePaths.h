#pragma once

#include <QString>

// The file of a slide list entry: the folder and the entry joined by this platform's separator.
// An entry that is not a plain file name (empty, ".", "..", or holding a separator) gives "", so
// a list never reaches outside its folder.
QString slideFilePath(const QString& folder, const QString& entry);
