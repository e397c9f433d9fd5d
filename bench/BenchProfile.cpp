/*
 * Loads the colord Adobe RGB profile whole, or empty when unopenable.
 */
#include "BenchProfile.h"

#include <QFile>

QByteArray benchCameraProfile()
{
    QFile file(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
