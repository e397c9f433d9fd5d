/*
 * Runs the command-line program's render and shapes commands on a shapes file built by a fixture
 * and on a copy of it missing its last byte. It checks that render gives the same picture as the
 * document's output composition, and that shapes prints every field as JSON and can resave
 * identical bytes. Unreadable files must exit with 1 and usage errors with 2. The file has its own
 * runCli, whose result keeps standard output as raw bytes.
 */
#include "image/Document.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "shapes/ShapeFileFixtures.h"
#include "text/Language.h"
#include "text/MessageTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileBytes.h"

namespace {

struct CliResult {
    int exitCode;
    QByteArray out;
    QString err;

    // The program's failure message is expected on the final line of standard error, after
    // trimming.
    std::string lastErrorLine() const { return err.trimmed().split(QLatin1Char('\n')).last().toStdString(); }
};

CliResult runCli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(VISTREL_CLI), args);
    // A run that does not finish within 60 seconds, or ends by a crash, reports -1, a code that no
    // test expects.
    if (!process.waitForFinished(60000))
        return {-1, {}, {}};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

class ShapesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TQShapeList shapes;
        buildRichList(shapes);
        ASSERT_TRUE(SaveQShapes(path("rich.shp"), shapes));
        QFile truncated(path("truncated.shp"));
        ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
        // chopped(1) drops the final byte. The file is closed when truncated goes out of scope at
        // the end of SetUp, before any test reads it.
        truncated.write(readFileBytes(path("rich.shp")).chopped(1));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ShapesCommandsTest, RenderBurnsTheShapesAsSaveImageWould)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(0xFF406080);
    ASSERT_TRUE(WriteImageFile(picture, path("in.png"), 100));
    const CliResult result = runCli({"render", path("in.png"), path("rich.shp"), path("out.png")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QImage rendered;
    ASSERT_TRUE(LoadBitmap(path("out.png"), rendered));

    Document doc;
    ASSERT_TRUE(LoadQShapes(path("rich.shp"), doc.QShapes));
    doc.setRaster(picture);
    doc.ImageType = qitFile;
    // The expected picture comes from the same loaded shapes on the same raster, with the image
    // type set as for a picture read from a file.
    EXPECT_EQ(rendered, doc.outputComposition());
    // No border frame and no selection handles: the corner keeps the picture's colour and the
    // shapes drawn unselected give the same picture.
    EXPECT_EQ(rendered.pixel(0, 0), 0xFF406080);
    // Shows that the shapes really drew on the picture, so the equality above is not just two
    // copies of the plain input.
    EXPECT_NE(rendered, picture.convertToFormat(rendered.format()));
    doc.QShapes.UnfocusQShapes();
    doc.IsBorder = false;
    // Getting the same picture from composition() with nothing focused and no border confirms that
    // the rendered output has no handles and no frame.
    EXPECT_EQ(rendered, doc.composition());
}

TEST_F(ShapesCommandsTest, ShapesPrintsEveryField)
{
    const CliResult result = runCli({"shapes", path("rich.shp")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QJsonParseError error{};
    const QJsonObject json = QJsonDocument::fromJson(result.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(json["count"].toInt(), 12);
    EXPECT_EQ(json["current"].toInt(), 9);
    const QJsonArray shapes = json["shapes"].toArray();
    ASSERT_EQ(shapes.size(), 12);

    // Indexing by the kind constant expects the fixture to hold one shape of each kind at the
    // position equal to its enum value.
    const QJsonObject rectangle = shapes[qsRectangle].toObject();
    EXPECT_EQ(rectangle["kind"].toString(), "rectangle");
    EXPECT_EQ(rectangle["name"].toString(), "Rectangle1");
    EXPECT_EQ(rectangle["angle"].toDouble(), 0.5);
    EXPECT_EQ(rectangle["center"].toObject(), (QJsonObject{{"x", 7}, {"y", -9}}));
    EXPECT_FALSE(rectangle["isCenter"].toBool());
    EXPECT_TRUE(rectangle["isTexture"].toBool());
    EXPECT_EQ(rectangle["texture"].toObject(), (QJsonObject{{"width", 3}, {"height", 2}}));
    EXPECT_EQ(rectangle["pen"].toObject(), (QJsonObject{{"color", 0x123456 + 4}, {"width", 6}, {"style", 4}}));
    EXPECT_EQ(rectangle["brush"].toObject(), (QJsonObject{{"color", 0xABCDEF - 4}, {"style", 4}}));
    EXPECT_EQ(rectangle["handleFont"].toObject()["style"].toInt(), fsItalic | fsStrikeOut);
    EXPECT_EQ(rectangle["handles"].toObject()["length"].toInt(), 5);
    EXPECT_EQ(rectangle["points"].toArray().size(), 2);
    EXPECT_TRUE(rectangle["rect"].toObject().contains("bottom"));

    const QJsonObject text = shapes[qsText].toObject();
    // The empty middle line and a character outside the Basic Multilingual Plane check that text
    // lines reach the JSON unchanged.
    EXPECT_EQ(text["lines"].toArray(), (QJsonArray{"first", "", QStringLiteral("\u00e9\U0001F600")}));
    EXPECT_EQ(text["balloon"].toInt(), qbRightTop);
    EXPECT_EQ(text["alignment"].toInt(), taRightJustify);
    EXPECT_EQ(text["font"].toObject()["name"].toString(), "Liberation Serif");
    EXPECT_EQ(text["font"].toObject()["size"].toInt(), 20);

    const QJsonObject picture = shapes[qsPicture].toObject()["picture"].toObject();
    EXPECT_EQ(picture, (QJsonObject{{"width", 5}, {"height", 4}, {"transparent", true}}));
    // The line shape has no picture key at all, not an empty one.
    EXPECT_FALSE(shapes[qsLine].toObject().contains("picture"));
}

TEST_F(ShapesCommandsTest, ResaveWritesTheSameBytes)
{
    const CliResult result = runCli({"shapes", path("rich.shp"), "--resave", path("again.shp")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Comparing whole files rather than parsed shapes catches any change in field order, padding
    // or encoding.
    EXPECT_EQ(readFileBytes(path("again.shp")), readFileBytes(path("rich.shp")));
}

TEST_F(ShapesCommandsTest, UnreadableShapesFilesFail)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(WriteImageFile(picture, path("in.png"), 100));
    const QList<QStringList> commands = {
        {"shapes", path("truncated.shp")},
        {"shapes", path("missing.shp")},
        {"shapes", path("truncated.shp"), "--resave", path("again.shp")},
        {"render", path("in.png"), path("truncated.shp"), path("out.png")},
    };
    // The expected prefix is built with msg() while these translators exist.
    const LanguageTranslators cliLanguage(LanguageIndex());
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult result = runCli(command);
        EXPECT_EQ(result.exitCode, 1);
        // Only the start is compared, so the reason in parentheses that follows is not checked.
        EXPECT_TRUE(QString::fromStdString(result.lastErrorLine()).startsWith(msg(Msg::UnableToLoadShapes) + " ("));
        EXPECT_TRUE(result.out.isEmpty());
    }
    // Failed loads must leave no resaved file and no rendered picture behind.
    EXPECT_FALSE(QFile::exists(path("again.shp")));
    EXPECT_FALSE(QFile::exists(path("out.png")));
}

TEST_F(ShapesCommandsTest, UsageErrorsExitWithTwo)
{
    for (const QStringList& command :
         QList<QStringList>{{"render", path("rich.shp")}, {"shapes"}, {"shapes", path("rich.shp"), "--resave"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        EXPECT_EQ(runCli(command).exitCode, 2);
    }
}

} // namespace
