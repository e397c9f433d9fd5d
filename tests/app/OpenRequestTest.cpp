/*
 * Checks how command-line arguments and dropped URLs become an OpenRequest, and which message a
 * missing path gives. The fixture creates real files and a folder in a temporary directory, so the
 * expected kinds rest on what exists on disk. Across the cases, the first argument that is neither
 * an option nor empty is made absolute, cleaned and classed as a picture, a folder or missing.
 */
#include "browser/OpenRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = OpenRequest::Kind;

class OpenRequestTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The space in the name checks that a path is not split into words.
    QString picture = dir.filePath(QStringLiteral("a photo.jpg"));
    QString second = dir.filePath(QStringLiteral("b.png"));
    // A leading dash would read as an option; the "--" case shows that "--" ends option parsing.
    QString dashed = dir.filePath(QStringLiteral("-dash.jpg"));
    QString folder = dir.filePath(QStringLiteral("Trip"));
    // Never created, so it stays missing; the folder "Trip" is made in SetUp.
    QString missing = dir.filePath(QStringLiteral("gone.jpg"));

    void SetUp() override
    {
        // The files are left empty, so a Picture result cannot depend on reading valid image data.
        for (const QString& file : {picture, second, dashed}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Trip")));
    }

    // The program name is put first, as in argv, and is never taken for a path.
    static QStringList args(const QStringList& rest) { return QStringList{QStringLiteral("vistrel")} + rest; }
};

TEST_F(OpenRequestTest, ArgumentsSayWhatToOpen)
{
    const struct {
        const char* what;
        QStringList arguments;
        // A default OpenRequest ({}) is the "nothing to open" result that the option-only and
        // empty cases expect.
        OpenRequest expected;
    } cases[] = {
        {"no argument", args({}), {}},
        {"a picture", args({picture}), {Kind::Picture, picture}},
        {"a folder, written untidily", args({folder + "/./"}), {Kind::Folder, folder}},
        {"a missing path", args({missing}), {Kind::Missing, missing}},
        {"the first of several", args({second, picture}), {Kind::Picture, second}},
        {"options are passed over", args({"--verbose", "-x", picture}), {Kind::Picture, picture}},
        {"only options", args({"--verbose"}), {}},
        {"a dash name after --", args({"--", dashed}), {Kind::Picture, dashed}},
        {"an empty argument", args({"", picture}), {Kind::Picture, picture}},
        {"a file URL", args({QString::fromLatin1(QUrl::fromLocalFile(picture).toEncoded())}), {Kind::Picture, picture}},
        {"a missing folder", args({folder + "/Nope"}), {Kind::Missing, folder + "/Nope"}},
    };
    for (const auto& c : cases) {
        // Labels any failure in the loop with the case's name.
        SCOPED_TRACE(c.what);
        const OpenRequest request = openRequestForArguments(c.arguments);
        EXPECT_EQ(request.kind, c.expected.kind);
        EXPECT_EQ(request.path, c.expected.path);
    }
}

TEST_F(OpenRequestTest, RelativePathsAreTakenFromTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const OpenRequest file = openRequestForArguments(args({"a photo.jpg"}));
    const OpenRequest up = openRequestForArguments(args({"Trip/.."}));
    // The previous folder is restored before the checks, so a failing expectation cannot leave
    // later tests in the wrong directory.
    QDir::setCurrent(before);
    EXPECT_EQ(file, (OpenRequest{Kind::Picture, picture}));
    // "Trip/.." resolves to the temporary directory itself, compared in cleaned form.
    EXPECT_EQ(up, (OpenRequest{Kind::Folder, QDir::cleanPath(dir.path())}));
}

TEST_F(OpenRequestTest, ADropOpensItsFirstLocalFileOrFolder)
{
    EXPECT_EQ(openRequestForUrls({}), OpenRequest{});
    EXPECT_EQ(openRequestForUrls({QUrl("https://example.org/x.jpg")}), OpenRequest{});
    // The https URL is passed over and the first local file wins, even with a second local file
    // after it.
    EXPECT_EQ(openRequestForUrls(
                  {QUrl("https://example.org/x.jpg"), QUrl::fromLocalFile(second), QUrl::fromLocalFile(picture)}),
              (OpenRequest{Kind::Picture, second}));
    EXPECT_EQ(openRequestForUrls({QUrl::fromLocalFile(folder)}), (OpenRequest{Kind::Folder, folder}));
    EXPECT_EQ(openRequestForUrls({QUrl::fromLocalFile(missing)}), (OpenRequest{Kind::Missing, missing}));
}

TEST_F(OpenRequestTest, AMissingPictureAndAMissingFolderSaySoDifferently)
{
    // Only the extension decides, and case does not matter: .jpg and .TIFF give the picture
    // message, while a folder-like path or .txt gives the folder message.
    EXPECT_EQ(missingPathMessage(missing), Msg::ImageFilesDoNotExist);
    EXPECT_EQ(missingPathMessage(dir.filePath("photo.TIFF")), Msg::ImageFilesDoNotExist);
    EXPECT_EQ(missingPathMessage(folder + "/Nope"), Msg::FolderDoesNotExist);
    EXPECT_EQ(missingPathMessage(dir.filePath("notes.txt")), Msg::FolderDoesNotExist);
    // The text is the message, a carriage return, then the path.
    EXPECT_EQ(missingPathText(missing), "Image files do not exist!\r" + missing);
}

} // namespace
