/*
 * Checks the application icon and desktop files: the icon must give an exact square pixmap at each
 * listed size, and the .desktop, metainfo and SVG icon files must exist under names built from
 * desktopFileName().
 */
#include "desktop/AppIdentity.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(AppIdentity, TheIconComesInEveryInstalledSize)
{
    const QList<QSize> sizes = applicationIcon().availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        EXPECT_EQ(applicationIcon().pixmap(size).size(), QSize(size, size)) << size;
    }
}

TEST(AppIdentity, TheDesktopFilesAreNamedAfterTheDesktopFileName)
{
    const QString data = QStringLiteral(VISTREL_TEST_DATA "/../../data/");
    EXPECT_TRUE(QFileInfo::exists(data + desktopFileName() + ".desktop"));
    EXPECT_TRUE(QFileInfo::exists(data + desktopFileName() + ".metainfo.xml"));
    EXPECT_TRUE(QFileInfo::exists(data + "icons/" + desktopFileName() + ".svg"));
}
