/*
 * Tests PasteSession copying single files and whole folder trees, plus renaming, the
 * mayPasteFolder guard and moving to the trash. The fixture's session() builds a PasteSession
 * whose overwrite callback records each name it is asked about and returns the next answer
 * scripted in the deque. A test therefore sets answers before pasting and compares asked
 * afterwards. The Progress stub records reported bytes and steps and can request a stop after a
 * chosen number of steps. CancelToken stops a paste that has already begun.
 */
#include "browser/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Creates the parent folders first so nested paths such as "from/a" can be written in one call.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The "<missing>" marker lets an absent file be compared like any other content.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// position sums every advance, and stopRequested turns true once steps reaches stopAfter. The
// default of -1 never stops. For example, with stopAfter 2 the stop is requested right after the
// second advance.
struct Progress : OperationProgress {
    qint64 position = 0;
    int stopAfter = -1;
    int steps = 0;
    void setPosition(qint64 p) override { position = p; }
    void advance(qint64 by) override
    {
        position += by;
        ++steps;
    }
    bool stopRequested() const override { return stopAfter >= 0 && steps >= stopAfter; }
};

class FileOperationsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Each question pops the front answer, so a case must script one answer for every question it
    // expects. The recorded names are checked against that count.
    PasteSession session()
    {
        return PasteSession([this](const QString& name) {
            asked << name;
            const OverwriteAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
    }

    QTemporaryDir dir;
    std::deque<OverwriteAnswer> answers;
    QStringList asked;
};

TEST_F(FileOperationsTest, PasteAnswersDecideEachConflict)
{
    using R = PasteSession::Result;
    struct Case {
        const char* name;
        std::deque<OverwriteAnswer> answers;
        std::vector<R> results;
        QList<QByteArray> targets;
        int questions;
    };
    // In every case a and b already exist at the target with old content and c does not, so only a
    // and b can raise questions. "yes then no" asks twice. YesToAll and NoToAll are asked once and
    // also settle b. Cancel stops before c is ever copied.
    const Case cases[] = {
        {"yes then no",
         {OverwriteAnswer::Yes, OverwriteAnswer::No},
         {R::Copied, R::Kept, R::Copied},
         {"new a", "old b", "new c"},
         2},
        {"no to all", {OverwriteAnswer::NoToAll}, {R::Kept, R::Kept, R::Copied}, {"old a", "old b", "new c"}, 1},
        {"yes to all", {OverwriteAnswer::YesToAll}, {R::Copied, R::Copied, R::Copied}, {"new a", "new b", "new c"}, 1},
        {"cancel", {OverwriteAnswer::Cancel}, {R::Cancelled}, {"old a", "old b", "<missing>"}, 1},
    };
    for (const Case& c : cases) {
        // Both folders are rebuilt for each case so copies from an earlier case cannot leak into
        // the next.
        QDir(path("from")).removeRecursively();
        QDir(path("to")).removeRecursively();
        for (const char* n : {"a", "b", "c"})
            writeFile(path("from/") + n, QByteArray("new ") + n);
        writeFile(path("to/a"), "old a");
        writeFile(path("to/b"), "old b");
        answers = c.answers;
        asked.clear();
        PasteSession paste = session();
        std::vector<R> results;
        for (const char* n : {"a", "b", "c"}) {
            // The loop stops at Cancelled, so in that case results holds a single entry.
            results.push_back(paste.pasteFile(path("from/") + n, path("to/") + n));
            if (results.back() == R::Cancelled)
                break;
        }
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(contentOf(path("to/a")), c.targets[0]) << c.name;
        EXPECT_EQ(contentOf(path("to/b")), c.targets[1]) << c.name;
        EXPECT_EQ(contentOf(path("to/c")), c.targets[2]) << c.name;
        EXPECT_EQ(asked.size(), c.questions) << c.name;
        // No temporary copy is left behind.
        EXPECT_EQ(QDir(path("to")).entryList(QDir::Files | QDir::Hidden).size(), c.targets[2] == "<missing>" ? 2 : 3)
            << c.name;
    }
}

TEST_F(FileOperationsTest, AStoppedPasteLeavesNoPartOfTheCopyAndKeepsTheOldFile)
{
    using R = PasteSession::Result;
    // 3 << 20 is 3,145,728 bytes.
    const QByteArray big(3 << 20, 'n');
    writeFile(path("from/big"), big);
    writeFile(path("to/old"), "old");
    struct Case {
        const char* name;
        const char* target;
        QByteArray after;
    };
    const Case cases[] = {{"new file", "to/new", "<missing>"}, {"replaced file", "to/old", "old"}};
    for (const Case& c : cases) {
        // The token is cancelled before pasting begins, so both pastes report Cancelled. The new
        // target does not appear, the replaced one keeps "old", and "to" holds only "old", with no
        // partial file.
        CancelToken stop;
        stop.cancel();
        PasteSession paste([](const QString&) { return OverwriteAnswer::Yes; }, stop);
        EXPECT_EQ(paste.pasteFile(path("from/big"), path(c.target)), R::Cancelled) << c.name;
        EXPECT_EQ(contentOf(path(c.target)), c.after) << c.name;
        EXPECT_EQ(QDir(path("to")).entryList(QDir::Files | QDir::Hidden), QStringList({"old"})) << c.name;
    }
    // Unstopped, the copy is whole and keeps the source's permissions.
    ASSERT_TRUE(QFile::setPermissions(path("from/big"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    PasteSession paste([](const QString&) { return OverwriteAnswer::Yes; });
    EXPECT_EQ(paste.pasteFile(path("from/big"), path("to/new")), R::Copied);
    EXPECT_EQ(contentOf(path("to/new")), big);
    EXPECT_EQ(QFileInfo(path("to/new")).permissions() & (QFile::ExeOwner | QFile::ReadGroup),
              QFileDevice::Permissions(QFile::ExeOwner));
}

TEST_F(FileOperationsTest, PasteFolderMergesKeepsLinksAndCountsBytes)
{
    writeFile(path("src/one.jpg"), "12345");
    writeFile(path("src/sub/two.jpg"), "1234567");
    writeFile(path("outside/secret"), "outside");
    ASSERT_TRUE(QFile::link(path("outside"), path("src/sub/link")));
    writeFile(path("dst/src/one.jpg"), "old");
    writeFile(path("dst/src/sub/two.jpg"), "old two");
    // 12 is 5 + 7 from the two pictures; the 7 bytes of outside/secret behind the link are not
    // counted, so the size does not follow links.
    EXPECT_EQ(folderByteSize(path("src")), 12);

    // No keeps the old one.jpg; Yes replaces sub/two.jpg.
    answers = {OverwriteAnswer::No, OverwriteAnswer::Yes};
    PasteSession paste = session();
    Progress progress;
    EXPECT_EQ(paste.copyFolderTree(path("src"), path("dst/src"), progress), PasteSession::Result::Copied);
    // Question names are relative to the folder above the source, so they begin with "src".
    EXPECT_EQ(asked, QStringList({"src/one.jpg", "src/sub/two.jpg"})) << "each question names the file's place";
    EXPECT_EQ(contentOf(path("dst/src/one.jpg")), "old");
    EXPECT_EQ(contentOf(path("dst/src/sub/two.jpg")), "1234567");
    const QFileInfo link(path("dst/src/sub/link"));
    EXPECT_TRUE(link.isSymLink());
    // The link is recreated pointing at the same absolute target instead of having the linked
    // folder copied.
    EXPECT_EQ(link.symLinkTarget(), path("outside"));
    // Progress reaches the full 12 bytes even though one.jpg was kept, so a skipped file still
    // advances progress by its size.
    EXPECT_EQ(progress.position, 12);
}

TEST_F(FileOperationsTest, StopSkipsTheRemainingEntries)
{
    for (const char* n : {"a", "b", "c", "d"})
        writeFile(path("src/") + n, "x");
    QDir().mkpath(path("dst"));
    PasteSession paste = session();
    Progress progress;
    // With stopAfter 2, copying halts after two entries but the result is still Copied, not
    // Cancelled. No target file exists, so no answers are needed.
    progress.stopAfter = 2;
    EXPECT_EQ(paste.copyFolderTree(path("src"), path("dst"), progress), PasteSession::Result::Copied);
    EXPECT_EQ(QDir(path("dst")).entryList(QDir::Files), QStringList({"a", "b"}));
}

// A name taken by another entry is refused, never replaced; letter case alone makes a new name.
TEST_F(FileOperationsTest, RenameRefusesSameNamesAndTakenNames)
{
    writeFile(path("Photo.jpg"), "photo");
    writeFile(path("other.jpg"), "other");
    QDir().mkpath(path("a"));
    QDir().mkpath(path("b"));
    struct Case {
        const char* entry;
        const char* answer;
        RenameResult expected;
    };
    // "  " is blank and gives Empty. "Photo" matches the current base name, since the extension is
    // kept, and gives SameName. "other" collides with other.jpg and gives Taken. "../escape" gives
    // Failed. The two folder cases work the same way.
    const Case refused[] = {
        {"Photo.jpg", "  ", RenameResult::Empty},    {"Photo.jpg", "Photo", RenameResult::SameName},
        {"Photo.jpg", "other", RenameResult::Taken}, {"Photo.jpg", "../escape", RenameResult::Failed},
        {"a", "a", RenameResult::SameName},          {"a", "b", RenameResult::Taken},
    };
    for (const Case& c : refused) {
        // Both functions take the path, the answer and an out pointer for the new path; nullptr is
        // passed when the new path is not wanted.
        const auto rename = QFileInfo(path(c.entry)).isDir() ? renameFolder : renameFile;
        EXPECT_EQ(rename(path(c.entry), c.answer, nullptr), c.expected) << c.entry << " -> " << c.answer;
    }
    // Refused renames leave the other entries untouched.
    EXPECT_EQ(contentOf(path("other.jpg")), "other");
    EXPECT_TRUE(QFileInfo(path("a")).isDir() && QFileInfo(path("b")).isDir());

    QString renamed;
    // A change of letter case alone counts as Renamed, and the file's ".jpg" extension is appended
    // to the answer.
    EXPECT_EQ(renameFile(path("Photo.jpg"), "photo", &renamed), RenameResult::Renamed);
    EXPECT_EQ(renamed, path("photo.jpg"));
    EXPECT_EQ(contentOf(renamed), "photo");
    EXPECT_FALSE(QFileInfo::exists(path("Photo.jpg")));
    // Only an all-blank answer is refused; a trailing space is kept in the new name as "beach
    // .jpg".
    EXPECT_EQ(renameFile(path("photo.jpg"), "beach ", &renamed), RenameResult::Renamed);
    EXPECT_EQ(renamed, path("beach .jpg"));
    EXPECT_EQ(renameFolder(path("a"), "A"), RenameResult::Renamed);
    EXPECT_TRUE(QFileInfo(path("A")).isDir());
}

TEST_F(FileOperationsTest, PasteFolderIsRefusedIntoItselfAndPrefixedPaths)
{
    for (const char* f : {"photos/inner", "photos2", "other"})
        QDir().mkpath(path(f));
    ASSERT_TRUE(QFile::link(path("photos/inner"), path("other/via-link")));
    // The checks refuse pasting into itself, into its own subfolder, into a sibling whose path
    // merely starts with the same text ("photos2"), and through a link that resolves inside the
    // source. A missing source is also refused. Only an unrelated folder is allowed.
    EXPECT_FALSE(mayPasteFolder(path("photos"), path("photos")));
    EXPECT_FALSE(mayPasteFolder(path("photos"), path("photos/inner")));
    EXPECT_FALSE(mayPasteFolder(path("photos"), path("photos2")));
    EXPECT_FALSE(mayPasteFolder(path("photos"), path("other/via-link")));
    EXPECT_FALSE(mayPasteFolder(path("gone"), path("other")));
    EXPECT_TRUE(mayPasteFolder(path("photos"), path("other")));
}

TEST_F(FileOperationsTest, DeleteMovesToTheTrashAndKeepsWhatALinkPointsAt)
{
    // Points XDG_DATA_HOME into the temporary folder, where the desktop trash lives under the
    // freedesktop layout, so the user's own trash is untouched.
    qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
    QDir().mkpath(path("data"));
    writeFile(path("outside/keep"), "keep");
    writeFile(path("doomed/file"), "x");
    ASSERT_TRUE(QFile::link(path("outside"), path("doomed/link")));
    // The folder goes to the trash together with its link, and the link's target outside stays in
    // place.
    EXPECT_TRUE(moveToTrash(path("doomed")));
    EXPECT_FALSE(pathTaken(path("doomed")));
    EXPECT_EQ(contentOf(path("outside/keep")), "keep");
    // Trashing a path that does not exist reports false.
    EXPECT_FALSE(moveToTrash(path("never-there")));
}

TEST_F(FileOperationsTest, AMissingDataFolderStillGivesTheDesktopTrash)
{
    // The data folder is never created, yet the move must still succeed.
    qputenv("XDG_DATA_HOME", path("missing-data").toLocal8Bit());
    QDir().mkpath(path("work"));
    const QString before = QDir::currentPath();
    // With the working folder set to "work", the empty listing afterwards shows nothing was
    // created relative to the current folder.
    QDir::setCurrent(path("work"));
    writeFile(path("keep.png"), "keep");
    const bool moved = moveToTrash(path("keep.png"));
    // The working folder is restored before any expectation runs, so a failed check does not leave
    // the process elsewhere.
    QDir::setCurrent(before);
    EXPECT_EQ(QDir(path("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(moved);
    EXPECT_FALSE(pathTaken(path("keep.png")));
}

} // namespace
