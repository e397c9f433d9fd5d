/*
 * Tests the binary settings format read by readSettings and written by settingsBytes, SaveSettings
 * and LoadSettings. The sections follow one another with no header: A to G from the state objects,
 * then the image kind and, when there is a picture, its data and shapes. After those come the crop
 * data, drawing state, folder and a final colour-management byte. A RecordingApplier records each
 * SettingsStep reached, so a failing read can be checked against where it stopped. Field offsets
 * are computed from the sections before them so single fields can be corrupted. The tests also
 * cover round trips, truncation at every offset, older files without the last byte,
 * whole-or-nothing saving and the default file location.
 */
#include "records/RecordEncodings.h"
#include "settings/SettingsFixtures.h"
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "support/RecordBytes.h"

#include "support/FileSizeLimit.h"

namespace {

using Steps = std::vector<SettingsStep>;

// The steps a complete read reports, in order, ending with End after the colour-management field.
const Steps kFullSteps = {
    SettingsStep::TooltipVisible, SettingsStep::SlideShow,       SettingsStep::SlideList,
    SettingsStep::NewImage,       SettingsStep::InitProperties,  SettingsStep::MainWindow,
    SettingsStep::Tooltip,        SettingsStep::Thumbnails,      SettingsStep::FolderTree,
    SettingsStep::ImageKind,      SettingsStep::Picture,         SettingsStep::ModifiedFlags,
    SettingsStep::View,           SettingsStep::Shapes,          SettingsStep::CropWindow,
    SettingsStep::CropFrame,      SettingsStep::ImageShown,      SettingsStep::Drawing,
    SettingsStep::Folder,         SettingsStep::ColorManagement, SettingsStep::End,
};

// The sections A to G as their state objects write them, in file order.
QByteArray sectionsAtoG(const ProgramState& state)
{
    // The tooltip's visible flag is written on its own first; the Tooltip section itself comes
    // later, after MainWindow.
    QByteArray visible;
    QBuffer buffer(&visible);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    EXPECT_TRUE(state.Tooltip.writeVisible(writer));
    return visible + bytesOf(state.SlideShow) + bytesOf(state.Slides) + bytesOf(state.NewImage)
        + bytesOf(state.InitProperties) + bytesOf(state.MainWindow) + bytesOf(state.Tooltip) + bytesOf(state.Thumbnails)
        + bytesOf(state.FolderTree);
}

struct ReadResult {
    bool ok;
    Steps steps;
    qint64 left;
};

// Returns whether the read succeeded, the steps applied and how many bytes were left unread.
ReadResult readInto(const QByteArray& bytes, ProgramState& state, Document& doc)
{
    RecordReader reader(bytes);
    RecordingApplier applier;
    const bool ok = readSettings(reader, {state, doc}, &applier);
    return {ok, applier.steps, reader.bytesLeft()};
}

TEST(SettingsFile, EveryImageKindReadsIntoAFreshProgramAndWritesTheSameBytes)
{
    // For each kind, writing the freshly read state again must give the same bytes, so every field
    // survives the round trip.
    for (TQImageType kind : {qitFile, qitNew, qitCopy}) {
        ProgramState state;
        Document doc;
        buildRichState(state, doc, kind);
        const QByteArray bytes = settingsBytes(state, doc);

        ProgramState freshState;
        Document freshDoc;
        const ReadResult read = readInto(bytes, freshState, freshDoc);
        ASSERT_TRUE(read.ok) << int(kind);
        EXPECT_EQ(read.steps, kFullSteps);
        EXPECT_EQ(settingsBytes(freshState, freshDoc).toHex(), bytes.toHex()) << int(kind);
        EXPECT_EQ(freshDoc.ShapeBuffer, doc.ShapeBuffer);
        EXPECT_EQ(freshDoc.QShapes.count(), 2);
        EXPECT_EQ(freshDoc.QShapes.QShapeIndex, 1);
        EXPECT_TRUE(freshDoc.IsModify() && freshDoc.QShapesModify() && freshDoc.IsCrop && freshDoc.IsRed);
        EXPECT_EQ(freshDoc.CropShape.QPoints, (QList<QPoint>{{1, 1}, {4, 2}}));
        EXPECT_EQ(freshState.FolderPath, state.FolderPath);
    }
}

// A reduced copy shown until the whole picture is decoded is never stored as the picture.
TEST(SettingsFile, AStandInIsStoredAsNoPicture)
{
    ProgramState state;
    Document doc;
    // A 40×30 image whose fullSize is 4000×3000 is a reduced copy. It must be written as no
    // picture and read back as qitNone with a null buffer.
    Document::NewPicture standIn(QImage(40, 30, QImage::Format_RGB32), {}, "/pictures/huge.jpg", qitFile);
    standIn.fullSize = QSize(4000, 3000);
    doc.replacePicture(standIn);
    ProgramState freshState;
    Document freshDoc;
    const ReadResult read = readInto(settingsBytes(state, doc), freshState, freshDoc);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(freshDoc.ImageType, qitNone);
    EXPECT_TRUE(freshDoc.ShapeBuffer.isNull());
}

// The sections follow each other with nothing between them: A to G as their objects write
// them, then H1, and for a picture-less state straight on to J and K.
TEST(SettingsFile, SectionsFollowTheFieldOrderWithoutAHeader)
{
    ProgramState state;
    Document doc;
    buildRichState(state, doc, qitNew);
    const QByteArray prefix = sectionsAtoG(state);
    QByteArray bytes = settingsBytes(state, doc);
    ASSERT_TRUE(bytes.startsWith(prefix));
    const char* h = bytes.constData() + prefix.size();
    // H1 is the kind byte. H2 follows with the little-endian int32 width 5, height 3 and colour
    // 0x000000FF.
    EXPECT_EQ(quint8(h[0]), quint8(qitNew));
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 1), 5);
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 5), 3);
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 9), 0x000000FFu);
    // The int64 at h + 13 is the bitmap record length, 14 + 40 + 3 × 16 = 102. That is a BMP file
    // header, an info header and three rows of five 3-byte pixels padded from 15 to 16 bytes.
    EXPECT_EQ(qFromLittleEndian<qint64>(h + 13), 14 + 40 + 3 * 16) << "the bitmap record follows H2";

    Document none;
    const QByteArray noPicture = settingsBytes(state, none);
    QByteArray folder;
    QBuffer buffer(&folder);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    WriteQString(writer, state.FolderPath);
    // A last byte of 1 means colour management is on.
    const QByteArray colourManagementOn(1, '\1');
    EXPECT_EQ(noPicture.toHex(),
              (prefix + QByteArray(1, char(qitNone)) + bytesOf(state.Drawing) + folder + colourManagementOn).toHex());
}

// A file cut anywhere before its last field fails, keeps what it read and reports the steps in
// order up to the cut; without only the last field it is a file from before colour management.
TEST(SettingsFile, TruncationAtEveryOffsetFailsAndKeepsWhatWasRead)
{
    ProgramState state;
    Document doc;
    buildRichState(state, doc);
    const QByteArray bytes = settingsBytes(state, doc);
    // The loop stops one byte short of the whole file, because a file missing only its last byte
    // is a valid older file.
    for (qsizetype length = 0; length < bytes.size() - 1; ++length) {
        ProgramState cutState;
        Document cutDoc;
        const ReadResult read = readInto(bytes.left(length), cutState, cutDoc);
        ASSERT_FALSE(read.ok) << length;
        ASSERT_LE(read.steps.size(), kFullSteps.size());
        EXPECT_TRUE(std::equal(read.steps.begin(), read.steps.end(), kFullSteps.begin())) << length;
        // Every shape in the list was read whole; the drawing state never points past it.
        EXPECT_LT(cutDoc.QShapes.QShapeIndex, cutDoc.QShapes.count()) << length;
        if (cutDoc.IsCrop) {
            EXPECT_EQ(cutDoc.CropShape.QPoints.size(), 2) << length;
        }
        if (cutDoc.ImageType != qitNone) {
            EXPECT_FALSE(cutDoc.ShapeBuffer.isNull()) << length;
        }
    }
}

TEST(SettingsFile, ColourManagementFollowsTheLayoutAndOlderFilesHaveItOn)
{
    ProgramState state;
    Document doc;
    buildRichState(state, doc);
    state.Color.Enabled = false;
    const QByteArray off = settingsBytes(state, doc);
    // With Enabled false the last byte is 0.
    ASSERT_EQ(off.back(), '\0');
    ProgramState read;
    Document readDoc;
    read.Color.Enabled = true;
    EXPECT_TRUE(readInto(off, read, readDoc).ok);
    EXPECT_FALSE(read.Color.Enabled);

    // A file from before the field ends at K.
    ProgramState older;
    Document olderDoc;
    older.Color.Enabled = false;
    // Dropping that byte gives the older layout: the read succeeds and reports every step, and
    // Enabled comes back on whatever it was before.
    const ReadResult result = readInto(off.left(off.size() - 1), older, olderDoc);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(older.Color.Enabled);
    EXPECT_EQ(result.steps, kFullSteps);
}

TEST(SettingsFile, AFileCutAfterTheMainWindowSectionKeepsItsPlacement)
{
    ProgramState state;
    Document doc;
    buildRichState(state, doc);
    const QByteArray bytes = settingsBytes(state, doc);
    // The offset just after section D: the visible flag's byte plus SlideShow, Slides, NewImage,
    // InitProperties and MainWindow. The read fails at Tooltip, yet MainWindow is applied while
    // Thumbnails keeps its default.
    const qsizetype afterD = 1 + bytesOf(state.SlideShow).size() + bytesOf(state.Slides).size()
        + bytesOf(state.NewImage).size() + bytesOf(state.InitProperties).size() + bytesOf(state.MainWindow).size();
    ProgramState cutState;
    Document cutDoc;
    const ReadResult read = readInto(bytes.left(afterD), cutState, cutDoc);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.steps.back(), SettingsStep::Tooltip);
    EXPECT_EQ(cutState.MainWindow.Geometry, QRect(10, 20, 900, 650));
    EXPECT_FALSE(cutState.MainWindow.StatusBarVisible);
    EXPECT_EQ(cutState.Thumbnails.MaxWidth, ThumbnailOptions().MaxWidth);
    EXPECT_EQ(cutDoc.ImageType, qitNone);
}

// Offsets of fields inside the rich qitFile fixture, found from the sections before them.
struct Layout {
    qsizetype imageType;
    qsizetype shapeCount;
    qsizetype firstShapeKind;
    qsizetype slideCount;
};

Layout layoutOf(const ProgramState& state, const Document& doc)
{
    Layout layout{};
    const QByteArray prefix = sectionsAtoG(state);
    layout.imageType = prefix.size();
    QByteArray bitmap;
    {
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        RecordWriter writer(buffer);
        WriteQString(writer, doc.FileName);
        WriteQBitmap(writer, doc.ShapeBuffer);
        writer.writeBool(doc.IsModify());
        writer.writeBool(doc.QShapesModify());
        state.View.write(writer);
        WriteQString(writer, doc.ShapeFileName);
    }
    // The shape count follows the kind byte and the picture data: file name, bitmap, two modified
    // flags, view and shape file name.
    layout.shapeCount = layout.imageType + 1 + bitmap.size();
    // The first shape's kind byte follows its 4-byte count.
    layout.firstShapeKind = layout.shapeCount + 4;
    // A1 + A2 + A3 + A4 + A5 + A6, then the count.
    layout.slideCount = 1 + 8 + 1 + (4 + 2 * state.Slides.FileName.size()) + (4 + 2 * state.Slides.Folder.size());
    return layout;
}

void patchInt32(QByteArray& bytes, qsizetype at, qint32 value)
{
    // Overwrites four bytes at `at` in little-endian order, the order the file uses for integers.
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

TEST(SettingsFile, BadInputFailsWithoutLosingWhatWasRead)
{
    ProgramState state;
    Document doc;
    buildRichState(state, doc);
    const QByteArray good = settingsBytes(state, doc);
    const Layout at = layoutOf(state, doc);
    ASSERT_EQ(quint8(good[at.imageType]), quint8(qitFile));
    ASSERT_EQ(qFromLittleEndian<qint32>(good.constData() + at.shapeCount), 2);
    ASSERT_EQ(quint8(good[at.firstShapeKind]), quint8(qsLine));

    QByteArray random(300, Qt::Uninitialized);
    // The fixed seed 18 gives the same random input on every run.
    QRandomGenerator generator(18);
    for (char& c : random)
        c = char(generator.bounded(256));
    QByteArray kindAbove11 = good;
    // 12 is one above 11, the largest kind byte the read accepts.
    kindAbove11[at.firstShapeKind] = char(12);
    QByteArray negativeShapes = good;
    patchInt32(negativeShapes, at.shapeCount, -1);
    QByteArray negativeSlides = good;
    patchInt32(negativeSlides, at.slideCount, -2);
    QByteArray hugeSlides = good;
    patchInt32(hugeSlides, at.slideCount, 0x7FFFFFFF);
    QByteArray imageTypeOutOfRange = good;
    imageTypeOutOfRange[at.imageType] = char(4);
    QByteArray badShapeIndex = good;
    // Counting back from the end past the colour byte, the folder string and 16 more bytes of
    // drawing state reaches the shape index. A value of 2 points past the two-shape list.
    patchInt32(badShapeIndex, good.size() - 1 - (4 + 2 * state.FolderPath.size()) - 16, 2);

    struct Case {
        const char* name;
        QByteArray bytes;
        SettingsStep lastStep;
    };
    // Each case names the last step reached before failing; trailing bytes are read through End
    // and then rejected.
    const Case cases[] = {
        {"kind byte above 11", kindAbove11, SettingsStep::Shapes},
        {"negative shape count", negativeShapes, SettingsStep::Shapes},
        {"negative slide count", negativeSlides, SettingsStep::SlideList},
        {"slide count beyond the file", hugeSlides, SettingsStep::SlideList},
        {"ImageType out of range", imageTypeOutOfRange, SettingsStep::ImageKind},
        {"shape index past the list", badShapeIndex, SettingsStep::Drawing},
        {"trailing bytes of a newer layout", good + QByteArray("\x01\x02\x03", 3), SettingsStep::End},
    };
    for (const Case& c : cases) {
        ProgramState readState;
        Document readDoc;
        const ReadResult read = readInto(c.bytes, readState, readDoc);
        EXPECT_FALSE(read.ok) << c.name;
        ASSERT_FALSE(read.steps.empty()) << c.name;
        EXPECT_EQ(read.steps.back(), c.lastStep) << c.name;
        // A SlideList failure comes before MainWindow is read, so geometry and thumbnail width are
        // checked only for later failures.
        if (c.lastStep != SettingsStep::SlideList) {
            EXPECT_EQ(readState.MainWindow.Geometry, state.MainWindow.Geometry) << c.name;
            EXPECT_EQ(readState.Thumbnails.MaxWidth, 150) << c.name;
        }
        EXPECT_LT(readDoc.QShapes.QShapeIndex, readDoc.QShapes.count()) << c.name;
    }

    for (const QByteArray& bytes : {QByteArray(), random}) {
        ProgramState readState;
        Document readDoc;
        EXPECT_FALSE(readInto(bytes, readState, readDoc).ok);
    }
}

TEST(SettingsFile, ANewImageWithoutItsBitmapStartsBlankInItsColour)
{
    ProgramState state;
    Document doc;
    buildRichState(state, doc, qitNew);
    doc.IsCrop = false;
    doc.QShapes.FreeQShapes();
    state.Drawing = DrawingState();
    doc.ShapeBuffer = QImage();
    doc.ImageType = qitNew;
    QByteArray bytes = settingsBytes(state, doc);
    // H2 names the size the bitmap record left out.
    const qsizetype h = sectionsAtoG(state).size();
    // H2 is patched to claim a 4×2 picture while no bitmap is stored. The read then builds a blank
    // 4×2 image in the background colour: BackColor 0x000000FF, filled as qRgb(255, 0, 0).
    patchInt32(bytes, h + 1, 4);
    patchInt32(bytes, h + 5, 2);
    ProgramState readState;
    Document readDoc;
    ASSERT_TRUE(readInto(bytes, readState, readDoc).ok);
    EXPECT_EQ(readDoc.ImageType, qitNew);
    QImage blank(4, 2, QImage::Format_RGB32);
    blank.fill(qRgb(255, 0, 0));
    EXPECT_EQ(readDoc.ShapeBuffer, blank);
    EXPECT_EQ(readDoc.BackColor, 0x000000FFu);
}

TEST(SettingsFile, APictureLessFileKeepsTheShownPictureAndItsShapes)
{
    ProgramState state;
    Document empty;
    // A picture-less file sets the kind to qitNone but leaves the shown raster and its one shape
    // in place.
    const QByteArray bytes = settingsBytes(state, empty);
    ProgramState readState;
    Document shown;
    shown.ImageType = qitFile;
    shown.setRaster(checkerImage(2, 2, 0xFF000000, 0xFFFFFFFF));
    shown.QShapes.CreateQShape(1, 1, qsLine, 1.0f);
    ASSERT_TRUE(readInto(bytes, readState, shown).ok);
    EXPECT_EQ(shown.ImageType, qitNone);
    EXPECT_EQ(shown.ShapeBuffer, checkerImage(2, 2, 0xFF000000, 0xFFFFFFFF));
    EXPECT_EQ(shown.QShapes.count(), 1);
}

TEST(SettingsFile, FilesLoadAndSaveWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ProgramState state;
    Document doc;
    buildRichState(state, doc);
    const QString path = dir.filePath("settings.dat");

    ProgramState untouched;
    Document untouchedDoc;
    // Loading a file that does not exist fails and leaves the defaults untouched.
    EXPECT_FALSE(LoadSettings(path, {untouched, untouchedDoc}));
    EXPECT_EQ(untouched.MainWindow.Geometry, MainWindowOptions().Geometry);

    ASSERT_TRUE(SaveSettings(path, state, doc));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_EQ(saved, settingsBytes(state, doc));
    ProgramState loaded;
    Document loadedDoc;
    EXPECT_TRUE(LoadSettings(path, {loaded, loadedDoc}));

    // A disk that takes only part of the file leaves the old one whole.
    doc.setRaster(checkerImage(300, 300, 0xFF000000, 0xFFFFFFFF));
    // With the file size limit only 100 bytes above the old file, saving a 300×300 picture fails.
    // The old file stays byte for byte, and no extra file is left in the folder.
    EXPECT_FALSE(underFileSizeLimit(rlim_t(saved.size() + 100), [&] { return SaveSettings(path, state, doc); }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary left behind";
}

TEST(SettingsLocation, TheFileLivesInTheVistrelFolderOfTheConfigurationFolder)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    // defaultSettingsFile only names the path without creating anything; preparedSettingsFile
    // returns the same path and creates its folder.
    EXPECT_EQ(defaultSettingsFile(), dir.filePath("config/Vistrel/settings.dat"));
    EXPECT_FALSE(QFileInfo(dir.filePath("config/Vistrel")).exists());
    EXPECT_EQ(preparedSettingsFile(), dir.filePath("config/Vistrel/settings.dat"));
    EXPECT_TRUE(QFileInfo(dir.filePath("config/Vistrel")).isDir());
    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
