#pragma once

#include <QString>

// The path of a slide list entry inside its folder, joined with this platform's separator, or an
// empty string when the entry is not a plain file name (empty, ".", "..", or holding a separator),
// so a list never reaches outside its folder.
QString slideFilePath(const QString& folder, const QString& entry);
