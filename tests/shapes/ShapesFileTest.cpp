/*
 * Tests reading and writing shape files, in three groups. A hex fixture is read field by field and
 * compared with the same shapes built in code, and those shapes must be written back byte for
 * byte. A list holding every kind must survive a round trip. Truncated or corrupted bytes must
 * fail while keeping only the shapes read completely. Failed saves, whether to a missing folder,
 * onto a directory, or cut short by a size limit, must leave the target and its folder as they
 * were. Each test works in its own temporary directory from the fixture class.
 */
#include "shapes/ShapeFileFixtures.h"

#include "records/RecordReader.h"
#include "shapes/DrawQShapes.h"
#include "shapes/ShapeFactory.h"
#include "shapes/ShapesFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "support/FileBytes.h"

namespace {

// Offset in line_text.hex of the second entry's kind byte; the first test asserts it holds qsText,
// so a fixture edit that shifts entries fails there first.
constexpr int kTextEntryOffset = 124;
// Offset in line_text.hex where the corruption table writes the text's line count; the balloon
// byte is patched 16 bytes further on.
constexpr int kTextExtensionOffset = 246;

// Reads bytes into a list that held one shape before.
bool readInto(const QByteArray& bytes, TQShapeList& shapes)
{
    // Seeding one shape shows that reading replaces the list: tests expect only shapes decoded
    // from the bytes, never this seed, even when reading fails.
    shapes.CreateQShape(0, 0, qsLine, 1.0f);
    RecordReader reader(bytes);
    return ReadQShapes(reader, shapes);
}

// The line and the text of line_text.hex, built in code.
void buildFixtureShapes(TQShapeList& shapes)
{
    // Every value here must match line_text.hex, since one test compares the saved bytes of this
    // list with the fixture; change both together.
    const InitShapeProperties init;
    auto line = createShape(qsLine, init, 1.0f);
    line->QName = QStringLiteral("L1");
    line->QAngle = 0.5f;
    line->QCenter = QPoint(10, -2);
    line->QIsCenter = false;
    line->QPointLen = 5;
    line->QPointWidth = 3;
    line->QPointColor = 0xFF0000;
    line->QRectStyle = psDash;
    line->QPoints = {QPoint(1, 2), QPoint(30, 40)};
    line->QRect = EdgeRect{1, 2, 30, 40};
    line->QPen = ShapePen{0x0000FF, 4, psDot};
    line->QBrush = ShapeBrush{0xFFFFFF, bsClear};
    line->QHandleFont.Color = 0xFF0000;
    line->QHandleFont.SetSize(14);
    auto text = createShape(qsText, init, 1.0f);
    auto& t = static_cast<TQText&>(*text);
    // The emoji lies outside the Basic Multilingual Plane, so the name is three UTF-16 units,
    // which the fixture test checks.
    t.QName = QStringLiteral("T\U0001F600");
    t.QFocused = false;
    t.QPoints = {QPoint(50, 60), QPoint(80, 90)};
    t.QRect = EdgeRect{50, 60, 80, 90};
    t.QCenter = QPoint(0, 0);
    t.QPointLen = 5;
    t.QPointWidth = 3;
    t.QPointColor = 0xFF0000;
    t.QPen = ShapePen{0, 1, psSolid};
    t.QBrush = ShapeBrush{0xFFFF00, bsSolid};
    t.QHandleFont.Color = 0xFF0000;
    t.QHandleFont.SetSize(14);
    // The second, empty line is kept as a line of its own in the file.
    t.Text = {QStringLiteral("Hi"), QString()};
    t.QBalloon = qbLeftBottom;
    t.QAlignment = taCenter;
    t.QFont.Color = 0x0000FF;
    t.QFont.SetSize(12);
    t.QFont.Charset = 204;
    t.QFont.Style = fsBold | fsUnderline;
    t.QFont.Name = QStringLiteral("Tahoma");
    shapes.append(std::move(line));
    shapes.append(std::move(text));
}

// Each test gets a fresh temporary directory; path() joins a file name onto it, and SetUp stops
// the test if the directory could not be made.
class ShapesFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ShapesFileTest, ReadsTheByteFixtureFieldByField)
{
    const QByteArray bytes = hexFixture(QStringLiteral("line_text.hex"));
    ASSERT_EQ(quint8(bytes[kTextEntryOffset]), qsText);
    ASSERT_TRUE(writeFileBytes(path("fixture.shp"), bytes));
    TQShapeList shapes;
    ASSERT_TRUE(LoadQShapes(path("fixture.shp"), shapes));
    TQShapeList expected;
    buildFixtureShapes(expected);
    ASSERT_EQ(shapes.count(), 2);
    expectSameShape(shapes.at(0), expected.at(0));
    expectSameShape(shapes.at(1), expected.at(1));
    EXPECT_EQ(shapes.at(1).QName.size(), 3);
    // Only the line is selected (the text has QFocused false), so the current index is 0.
    EXPECT_EQ(shapes.QShapeIndex, 0);
}

TEST_F(ShapesFileTest, WritesAKnownListByteForByte)
{
    TQShapeList shapes;
    buildFixtureShapes(shapes);
    ASSERT_TRUE(SaveQShapes(path("known.shp"), shapes));
    // Comparing spaced hex strings makes a failure show which byte differs.
    EXPECT_EQ(readFileBytes(path("known.shp")).toHex(' '), hexFixture(QStringLiteral("line_text.hex")).toHex(' '));
}

TEST_F(ShapesFileTest, ReadsAPictureWithItsBmpAndTransparency)
{
    TQShapeList shapes;
    ASSERT_TRUE(readInto(hexFixture(QStringLiteral("picture.hex")), shapes));
    ASSERT_EQ(shapes.count(), 1);
    const auto& picture = static_cast<const TQPicture&>(shapes.at(0));
    // The picture fixture holds a 2×1 BMP with one red and one green pixel; its transparent colour
    // is the red of the first pixel.
    ASSERT_EQ(picture.QBitmap.image().size(), QSize(2, 1));
    EXPECT_EQ(picture.QBitmap.image().pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(picture.QBitmap.image().pixel(1, 0), 0xFF00FF00);
    EXPECT_TRUE(picture.QBitmap.transparent());
    EXPECT_EQ(picture.QBitmap.transparentColor(), 0xFFFF0000);
    EXPECT_EQ(picture.QHandleFont.Name, InitShapeProperties().InitHandleFont.Name);
    // The picture record has no texture, so BBitmap stays empty.
    EXPECT_TRUE(picture.BBitmap.isEmpty());
}

TEST_F(ShapesFileTest, EmptyListIsFourZeroBytesAndOpensEmpty)
{
    TQShapeList empty;
    ASSERT_TRUE(SaveQShapes(path("empty.shp"), empty));
    // An empty list is only its 32-bit shape count of zero.
    EXPECT_EQ(readFileBytes(path("empty.shp")), QByteArray(4, '\0'));
    TQShapeList shapes;
    shapes.CreateQShape(0, 0, qsRectangle, 1.0f);
    EXPECT_TRUE(LoadQShapes(path("empty.shp"), shapes));
    EXPECT_TRUE(shapes.isEmpty());
    // Loading clears the seeded rectangle, and with no shapes there is no current index.
    EXPECT_EQ(shapes.QShapeIndex, -1);
}

TEST_F(ShapesFileTest, EveryKindSurvivesARoundTripFieldByField)
{
    TQShapeList original;
    buildRichList(original);
    ASSERT_TRUE(SaveQShapes(path("rich.shp"), original));
    TQShapeList shapes;
    ASSERT_TRUE(LoadQShapes(path("rich.shp"), shapes));
    ASSERT_EQ(shapes.count(), original.count());
    for (int i = 0; i < shapes.count(); ++i)
        expectSameShape(shapes.at(i), original.at(i));
    // Shapes 0, 3, 6 and 9 are selected: the last of them becomes current.
    EXPECT_EQ(shapes.QShapeIndex, 9);
    // Serialising the loaded list again must give exactly the file's bytes, so no field is lost or
    // changed on the way through.
    EXPECT_EQ(shapesBytes(shapes), readFileBytes(path("rich.shp")));
}

// Shapes are made with the initial properties before their records are read: a record with no
// texture leaves none, whatever texture new shapes start with.
TEST_F(ShapesFileTest, AnEmptyTextureStaysEmptyAndIsWrittenBackAsItWas)
{
    TQShapeList original;
    original.append(createShape(qsRectangle, InitShapeProperties(), 1.0f));
    ASSERT_TRUE(original.at(0).BBitmap.isEmpty());
    ASSERT_TRUE(SaveQShapes(path("plain.shp"), original));
    InitShapeProperties textured;
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::green);
    textured.InitTexture = ShapeBitmap(texture);
    TQShapeList shapes;
    ASSERT_TRUE(LoadQShapes(path("plain.shp"), shapes, textured));
    EXPECT_TRUE(shapes.at(0).BBitmap.isEmpty());
    EXPECT_EQ(shapesBytes(shapes), readFileBytes(path("plain.shp")));
}

TEST_F(ShapesFileTest, TurnedShapeKeepsItsOwnCentreWhenDrawnAgain)
{
    TQShapeList original;
    buildRichList(original);
    ASSERT_TRUE(SaveQShapes(path("rich.shp"), original));
    TQShapeList shapes;
    ASSERT_TRUE(LoadQShapes(path("rich.shp"), shapes));
    QImage canvas(300, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    DrawQShapes(canvas, shapes);
    // Indexing by qsRectangle relies on the rich list holding its rectangle at the position equal
    // to that kind's value; drawing must not recompute its stored centre or angle.
    EXPECT_EQ(shapes.at(qsRectangle).QCenter, QPoint(7, -9));
    EXPECT_EQ(shapes.at(qsRectangle).QAngle, 0.5f);
}

TEST_F(ShapesFileTest, TruncatedAtEveryOffsetKeepsTheShapesReadCompletely)
{
    TQShapeList original;
    buildRichList(original);
    const QByteArray bytes = shapesBytes(original);
    // Where each entry ends: the length of the file holding the shapes before it.
    QList<qsizetype> ends;
    // The end of entry k is the size of a file holding only the first k shapes, since the leading
    // count has the same width whatever its value; each prefix comes from reading the whole file
    // and dropping the later shapes.
    for (int k = 1; k <= original.count(); ++k) {
        TQShapeList prefix;
        RecordReader reader(bytes);
        ASSERT_TRUE(ReadQShapes(reader, prefix));
        while (prefix.count() > k)
            prefix.removeAt(prefix.count() - 1);
        ends.append(shapesBytes(prefix).size());
    }
    // Lengths stop one short of the full file, so every read must fail. The shapes kept are those
    // whose entries end at or before the cut; length 0 keeps none.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        TQShapeList shapes;
        ASSERT_FALSE(readInto(bytes.left(length), shapes)) << length;
        const auto complete = std::count_if(ends.begin(), ends.end(), [length](qsizetype e) { return e <= length; });
        ASSERT_EQ(shapes.count(), complete) << length;
        for (int i = 0; i < shapes.count(); ++i)
            ASSERT_EQ(shapes.at(i).QName, original.at(i).QName);
    }
}

// One patch of the fixture: bytes overwrite the same number of bytes at offset, and shapesKept is
// how many shapes must remain after the failed read.
struct Corruption {
    const char* name;
    qsizetype offset;
    QByteArray bytes;
    int shapesKept;
};

// The corruption cases write counts and lengths as little-endian 32-bit integers, the same layout
// as the shape count at offset 0.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

TEST_F(ShapesFileTest, MalformedFilesKeepTheShapesReadCompletely)
{
    const QByteArray fixture = hexFixture(QStringLiteral("line_text.hex"));
    const qsizetype linePointCount = 58;
    const qsizetype linePenStyle = 86;
    // The line's texture begins with an 8-byte length: the cases set it beyond the file, or to 4
    // bytes that are not a BMP.
    const qsizetype lineTexture = 87;
    const Corruption cases[] = {
        {"kind byte 12 in the second entry", kTextEntryOffset, QByteArray(1, '\x0C'), 1},
        {"negative shape count", 0, int32Bytes(-1), 0},
        {"shape count beyond the file", 0, int32Bytes(0x7FFFFFFF), 2},
        {"name longer than the file", 5, int32Bytes(0x7FFFFFFF), 0},
        {"kind field of another kind", 13, QByteArray(1, '\x04'), 0},
        {"negative point count", linePointCount, int32Bytes(-2), 0},
        {"point count beyond the file", linePointCount, int32Bytes(0x10000000), 0},
        {"unknown pen style", linePenStyle, QByteArray(1, '\x06'), 0},
        {"bitmap larger than the file", lineTexture, QByteArray::fromHex("ffffffffffffff7f"), 0},
        {"bitmap that is not a BMP", lineTexture, QByteArray::fromHex("0400000000000000"), 0},
        {"negative line count", kTextExtensionOffset, int32Bytes(-1), 1},
        {"line count beyond the file", kTextExtensionOffset, int32Bytes(0x40000000), 1},
        {"unknown balloon", kTextExtensionOffset + 16, QByteArray(1, '\x05'), 1},
    };
    // Damage inside the line loses both shapes, damage inside the text keeps the line, and a count
    // promising more shapes than the file holds still keeps the two complete entries.
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = fixture;
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        TQShapeList shapes;
        EXPECT_FALSE(readInto(bytes, shapes));
        ASSERT_EQ(shapes.count(), c.shapesKept);
        if (c.shapesKept > 0) {
            // Whenever a shape survives, it must be the line, the first entry.
            EXPECT_EQ(shapes.at(0).QName, QStringLiteral("L1"));
        }
    }
}

TEST_F(ShapesFileTest, AFileThatCannotBeReadChangesNothing)
{
    TQShapeList shapes;
    shapes.CreateQShape(0, 0, qsEllipse, 1.0f);
    EXPECT_FALSE(LoadQShapes(path("missing.shp"), shapes));
    // Passing the directory itself must fail like a missing file; neither attempt may touch the
    // seeded ellipse or its current index.
    EXPECT_FALSE(LoadQShapes(dir.path(), shapes));
    EXPECT_EQ(shapes.count(), 1);
    EXPECT_EQ(shapes.QShapeIndex, 0);
}

TEST_F(ShapesFileTest, SavingReplacesAnExistingFile)
{
    ASSERT_TRUE(writeFileBytes(path("old.shp"), QByteArray(100, 'x')));
    TQShapeList empty;
    ASSERT_TRUE(SaveQShapes(path("old.shp"), empty));
    // The file must hold only the new 4 bytes, not the new bytes over the tail of the old 100.
    EXPECT_EQ(readFileBytes(path("old.shp")), QByteArray(4, '\0'));
}

TEST_F(ShapesFileTest, FailedSavesLeaveTheTargetAsItWas)
{
    TQShapeList shapes;
    buildRichList(shapes);
    EXPECT_FALSE(SaveQShapes(path("no-such-folder/a.shp"), shapes));
    // Saving must not create the missing folder.
    EXPECT_FALSE(QDir(path("no-such-folder")).exists());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.shp"));
    ASSERT_TRUE(writeFileBytes(path("folder.shp/inside"), "kept"));
    EXPECT_FALSE(SaveQShapes(path("folder.shp"), shapes));
    EXPECT_EQ(readFileBytes(path("folder.shp/inside")), "kept");
    // A directory with the target's name is neither replaced nor emptied, and no stray file is
    // left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"folder.shp"});
}

TEST_F(ShapesFileTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole)
{
    const QByteArray old = hexFixture(QStringLiteral("line_text.hex"));
    ASSERT_TRUE(writeFileBytes(path("old.shp"), old));
    TQShapeList shapes;
    buildRichList(shapes);
    // The save runs under a 1024-byte file size limit, and the next assertion confirms the rich
    // list is larger, so the write must stop partway.
    const bool savedOk = underFileSizeLimit(1024, [&] { return SaveQShapes(path("old.shp"), shapes); });
    ASSERT_GT(shapesBytes(shapes).size(), 1024);
    EXPECT_FALSE(savedOk);
    EXPECT_EQ(readFileBytes(path("old.shp")), old);
    // The old file keeps its bytes and no partial or temporary file remains in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"old.shp"});
}

} // namespace
