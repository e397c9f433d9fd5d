/*
 * Feeds settings files to the command-line program's settings command and checks three things: the
 * JSON it prints for each section, that --resave writes back the same bytes, and how a file that
 * is too short or too long fails. Input comes either from a commented hex fixture or from settings
 * saved by the program's own code. Sections are printed as single-letter top-level keys.
 */
#include "cli/CliRunner.h"
#include "settings/SettingsFixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileBytes.h"

namespace {

// Builds the fixture bytes from a text file of hex digits. On each line everything from '#' on is
// dropped and all whitespace is removed, and the joined remainder is decoded, so the file may
// carry spacing and notes.
QByteArray settingsFixture(const QString& name)
{
    QByteArray hex;
    for (const QString& line :
         QString::fromUtf8(readFileBytes(QStringLiteral(VISTREL_TEST_DATA "/settings/") + name)).split('\n'))
        hex += line.section('#', 0, 0).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1();
    return QByteArray::fromHex(hex);
}

// The keys of the top-level object in the order printed.
QStringList printedSections(const QString& json)
{
    QStringList keys;
    // Matches only one-character keys at exactly four spaces of indent, which picks out the
    // top-level sections of indented output and skips nested fields.
    const QRegularExpression key(QStringLiteral("^    \"(\\w)\": "), QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(json); it.hasNext();)
        keys << it.next().captured(1);
    return keys;
}

TEST(SettingsCommand, AFileWrittenFieldByFieldPrintsAndComesBackByteForByte)
{
    QTemporaryDir dir;
    const QByteArray bytes = settingsFixture("no-picture.hex");
    // Guards the fixture's length, on which the cut points in the short-file test depend.
    ASSERT_EQ(bytes.size(), 331);
    const QString in = dir.filePath("in.dat");
    const QString out = dir.filePath("out.dat");
    ASSERT_TRUE(writeFileBytes(in, bytes));
    const CliResult result = runCli({"settings", in, "--resave", out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(readFileBytes(out).toHex(), bytes.toHex());
    EXPECT_EQ(printedSections(result.out), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L"}));
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(json["A"].toObject()["slides"].toArray(), (QJsonArray{"a.jpg"}));
    EXPECT_EQ(json["C"].toObject()["font"].toObject()["name"].toString(), "Arial");
    EXPECT_FALSE(json["F"].toObject()["extensions"].toObject()["bmp"].toBool());
    EXPECT_EQ(json["H"].toObject(), (QJsonObject{{"imageType", 0}}));
    EXPECT_EQ(json["J"].toObject()["oldY"].toInt(), 9);
    EXPECT_EQ(json["K"].toObject()["folder"].toString(), "/tmp");
    // Fields keep the file's order, not the alphabet's.
    EXPECT_LT(result.out.indexOf("\"jpgQuality\""), result.out.indexOf("\"filePanelHeight\""));
}

TEST(SettingsCommand, ThePictureIsItsSizeAndAHashOfItsPixels)
{
    QTemporaryDir dir;
    ProgramState state;
    Document doc;
    buildRichState(state, doc);
    const QString in = dir.filePath("rich.dat");
    ASSERT_TRUE(SaveSettings(in, state, doc));
    const CliResult result = runCli({"settings", in, "--resave", dir.filePath("again.dat")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(readFileBytes(dir.filePath("again.dat")), readFileBytes(in));
    const QJsonObject h = QJsonDocument::fromJson(result.out.toUtf8()).object()["H"].toObject();
    QByteArray rgb;
    // Rebuilds the hash input the way the printed hash is expected to use it: red, green and blue
    // bytes per pixel, rows top to bottom, alpha dropped, so 15 pixels give 45 bytes.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const QRgb p = doc.ShapeBuffer.pixel(x, y);
            rgb += char(qRed(p));
            rgb += char(qGreen(p));
            rgb += char(qBlue(p));
        }
    EXPECT_EQ(h["picture"].toObject(),
              (QJsonObject{{"width", 5},
                           {"height", 3},
                           {"sha256", QString(QCryptographicHash::hash(rgb, QCryptographicHash::Sha256).toHex())}}));
    EXPECT_EQ(h["shapes"].toObject()["count"].toInt(), 2);
    EXPECT_EQ(h["shapes"].toObject()["shapes"].toArray()[1].toObject()["kind"].toString(), "text");
    EXPECT_TRUE(h["isRed"].toBool());
    EXPECT_EQ(h["cropFrame"].toObject()["points"].toArray().size(), 2);
}

TEST(SettingsCommand, AShortFilePrintsWhatWasReadAndFails)
{
    QTemporaryDir dir;
    const QByteArray bytes = settingsFixture("no-picture.hex");
    struct Case {
        qsizetype length;
        QStringList sections;
        const char* error;
    };
    // After D come E (20 bytes), F (38), G (36), H (1), J (25), K (12) and L (1).
    const qsizetype endOfD = bytes.size() - 1 - 12 - 25 - 1 - 36 - 38 - 20;
    // Length 0 fails before anything prints. Length 329 leaves K one byte short while J is whole,
    // so the sections up to J still print before the error.
    const Case cases[] = {
        {0, {}, "Unable to load settings! (section A is cut short or damaged)"},
        {endOfD + 3, {"A", "B", "C", "D"}, "Unable to load settings! (section E is cut short or damaged)"},
        {bytes.size() - 2,
         {"A", "B", "C", "D", "E", "F", "G", "H", "J"},
         "Unable to load settings! (section K is cut short or damaged)"},
    };
    for (const Case& c : cases) {
        const QString in = dir.filePath("short.dat");
        ASSERT_TRUE(writeFileBytes(in, bytes.left(c.length)));
        // The resave target must never appear when reading fails, which the loop checks after each
        // run.
        const CliResult result = runCli({"settings", in, "--resave", dir.filePath("never.dat")});
        EXPECT_EQ(result.exitCode, 1) << c.length;
        EXPECT_EQ(printedSections(result.out), c.sections) << c.length;
        EXPECT_EQ(result.lastErrorLine(), c.error);
        EXPECT_FALSE(QFile::exists(dir.filePath("never.dat")));
    }
    const QString longer = dir.filePath("longer.dat");
    // Two extra bytes after a complete file: every section prints, yet the run still fails.
    ASSERT_TRUE(writeFileBytes(longer, bytes + "xy"));
    const CliResult result = runCli({"settings", longer});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(printedSections(result.out).size(), 11);
    EXPECT_EQ(result.lastErrorLine(), "Unable to load settings! (2 bytes follow the last field)");
    // No file argument is a usage error.
    EXPECT_EQ(runCli({"settings"}).exitCode, 2);
}

} // namespace
