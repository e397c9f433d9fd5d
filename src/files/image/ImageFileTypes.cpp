/*
 * Finds an extension's position in the save filter, and appends a filter's extension to a name
 * that has none of the known ones.
 */
#include "image/ImageFileTypes.h"

#include <QFileInfo>

#include <iterator>

namespace {

constexpr int kSaveFilterCount = int(std::size(kSaveExtensions));

} // namespace

// Positions are 1-based: "PNG" becomes ".png" and returns 3, ".webp" returns 9, and an unknown
// extension returns 0.
int saveFilterPosition(const QString& extension)
{
    QString ext = extension.toLower();
    if (!ext.startsWith('.'))
        ext.prepend('.');
    for (int i = 0; i < kSaveFilterCount; ++i) {
        if (ext == QLatin1String(kSaveExtensions[i]))
            return i + 1;
    }
    return 0;
}

QString withSaveExtension(const QString& fileName, int filterPosition)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // The name comes back unchanged when its suffix is already a save extension or the position is
    // outside 1..10. Otherwise "photo" with position 3 becomes "photo.png", and "notes.txt"
    // becomes "notes.txt.png".
    if ((!suffix.isEmpty() && saveFilterPosition(suffix) > 0) || filterPosition < 1
        || filterPosition > kSaveFilterCount)
        return fileName;
    return fileName + QLatin1String(kSaveExtensions[filterPosition - 1]);
}
