/*
 * Supplies the program's desktop identifier and its icon, built from build-time values and
 * resources.
 */
#include "desktop/AppIdentity.h"

QString desktopFileName()
{
    return QStringLiteral(VISTREL_APP_ID);
}

QIcon applicationIcon()
{
    QIcon icon;
    // Adds one file per size in the build-time size list, so Qt can pick the closest size.
    for (int size : {VISTREL_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icons/vistrel-%1.png").arg(size), QSize(size, size));
    return icon;
}
