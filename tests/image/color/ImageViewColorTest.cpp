#include "image/ImageView.h"
#include "image/meta/ImageMetadata.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// colord ships a profile whose red and green primaries are exchanged.
constexpr const char* kSwapProfile = "/usr/share/color/icc/colord/SwappedRedAndGreen.icc";

QRgb shownCentre(ImageView& view)
{
    view.resize(120, 80);
    const QImage shown = view.grab().toImage();
    return shown.pixel(shown.width() / 2, shown.height() / 2);
}

TEST(ImageViewColor, ShowsThePictureInItsProfileAndKeepsItsValues)
{
    QFile file(QString::fromLatin1(kSwapProfile));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << kSwapProfile << " is not installed (colord-data)";
    const ImageMetadata metadata = ImageMetadata().withIccProfile(file.readAll());
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    ImageView view(picture, &metadata);
    const QRgb managed = shownCentre(view);
    EXPECT_GT(qGreen(managed), 200);
    EXPECT_LT(qRed(managed), 60);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    view.setColorManagement(false);
    EXPECT_EQ(shownCentre(view), qRgb(255, 0, 0));
}

TEST(ImageViewColor, APictureWithoutAProfileIsShownAsItIs)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 90));
    const ImageMetadata none;
    ImageView view(picture, &none);
    EXPECT_EQ(shownCentre(view), qRgb(200, 30, 90));
}

} // namespace
