/*
 * Runs the crop, redeye and resize commands of the command-line program on a red 300 by 200
 * picture and a shapes file holding one line. It checks the written pictures, the moved shape
 * points and the exit codes: 0 on success, 1 when the work fails and 2 for bad arguments.
 */
#include "cli/CliRunner.h"
#include "effects/ResizeOperations.h"
#include "shapes/ShapesFile.h"
#include "shapes/TQShapeList.h"
#include "text/Language.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PhotoCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 40));
        // A pixel coloured unlike any other, so its new position shows how a crop shifted the
        // picture.
        picture.setPixel(100, 100, qRgb(1, 2, 3));
        ASSERT_TRUE(picture.save(path("in.png")));
        TQShapeList shapes;
        shapes.CreateQShape(0, 0, qsLine, 1.0f);
        shapes.at(0).QPoints = {{101, 51}, {200, 100}};
        ASSERT_TRUE(SaveQShapes(path("in.shp"), shapes));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QList<QPoint> savedPoints(const QString& name) const
    {
        TQShapeList shapes;
        // EXPECT rather than ASSERT lets a failed load still return an empty list, which then
        // fails the caller's comparison.
        EXPECT_TRUE(LoadQShapes(path(name), shapes));
        return shapes.count() > 0 ? shapes.at(0).QPoints : QList<QPoint>{};
    }

    QTemporaryDir dir;
};

TEST_F(PhotoCommandsTest, CropCutsThePictureAndMovesTheShapes)
{
    const CliResult r = runCli({"crop", "75", "65", "235", "225", path("in.png"), path("out.png"), "--shapes",
                                path("in.shp"), path("out.shp")});
    ASSERT_EQ(r.exitCode, 0) << r.lastErrorLine();
    const QImage out(path("out.png"));
    // Read as corners, the box is 160 by 160, but the picture ends at row 200, so only 200 - 65 =
    // 135 rows remain.
    EXPECT_EQ(out.size(), QSize(160, 135)) << "clipped to the picture's bottom";
    EXPECT_EQ(out.pixel(25, 35), qRgb(1, 2, 3));
    // Each point moves by (-75, -65), so (101, 51) becomes (26, -14) and is kept even though it
    // lies above the cut.
    EXPECT_EQ(savedPoints("out.shp"), (QList<QPoint>{{26, -14}, {125, 35}}));
}

TEST_F(PhotoCommandsTest, RedEyeAndResize)
{
    ASSERT_EQ(runCli({"redeye", "0", "0", "10", "10", path("in.png"), path("red.png")}).exitCode, 0);
    const QImage red(path("red.png"));
    EXPECT_EQ(red.pixel(5, 5), qRgb(40, 40, 40));
    // (10, 10) keeps its colour, so the far edge of the box is not changed.
    EXPECT_EQ(red.pixel(10, 10), qRgb(200, 40, 40));

    const CliResult r = runCli(
        {"resize", "150", "100", path("in.png"), path("half.png"), "--shapes", path("in.shp"), path("half.shp")});
    ASSERT_EQ(r.exitCode, 0) << r.lastErrorLine();
    EXPECT_EQ(QImage(path("half.png")).size(), QSize(150, 100));
    // Halving (101, 51) gives (50.5, 25.5), so the expected 50 and 26 pin down the rounding used.
    EXPECT_EQ(savedPoints("half.shp"), (QList<QPoint>{{50, 26}, {100, 50}}));
}

TEST_F(PhotoCommandsTest, BadArgumentsAndImpossibleSizes)
{
    EXPECT_EQ(runCli({"crop", "1", "2", "3", path("in.png"), path("x.png")}).exitCode, 2);
    EXPECT_EQ(runCli({"crop", "0", "0", "9", "9", path("in.png"), path("x.png"), "--ellipse", "nocolour"}).exitCode, 2);
    const CliResult huge = runCli({"resize", "100000", "100000", path("in.png"), path("x.png")});
    EXPECT_EQ(huge.exitCode, 1);
    const LanguageTranslators cliLanguage(LanguageIndex());
    EXPECT_EQ(huge.lastErrorLine(), resizeFailedText(QSize(100000, 100000)).toStdString());
}

} // namespace
