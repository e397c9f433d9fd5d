/*
 * Tests FolderModel, which holds one folder's matching files with a current index, a selection and
 * an anchor. open lists a folder, refresh lists it again while keeping the current file, selection
 * and anchor attached to their files, and go steps through the list. makeCurrent, append,
 * removeAt, rename and mark change the list or selection one entry at a time. Clicks are replayed
 * by calling setModifiers and then SetSelected, so held keys shape each click. PickCounter counts
 * picked signals to show which calls announce a new choice.
 */
#include "browser/FolderModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// png comes before jpg here, so listings put png files first.
const QStringList kPatterns = {"*.png", "*.jpg"};

// One replayed click: the keys held and the index clicked; index -1 leaves nothing chosen.
struct Click {
    Qt::KeyboardModifiers modifiers;
    int index;
};

void touch(const QString& folder, const QStringList& names)
{
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
}

QStringList namesOf(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

// -1 maps to an empty name, so "no current file" compares as "".
QString nameAt(const FolderModel& model, int index)
{
    return index >= 0 ? QFileInfo(model.file(index)).fileName() : QString();
}

// Counts the choices a model raises.
struct PickCounter {
    explicit PickCounter(FolderModel& model)
    {
        QObject::connect(&model, &FolderModel::picked, [this] { ++picks; });
    }
    int picks = 0;
};

TEST(FolderModel, OpeningSaysWhatItFound)
{
    QTemporaryDir dir;
    touch(dir.filePath("pictures"), {"b.jpg", "c.png", "notes.txt", "a.png"});
    touch(dir.filePath("empty"), {});
    touch(dir.path(), {"plain.png"});
    const struct {
        const char* name;
        QString path;
        QString folder;
        QStringList files;
        QString failure;
    } cases[] = {
        {"pictures by pattern", dir.filePath("pictures/./"), dir.filePath("pictures"), {"a.png", "c.png", "b.jpg"}, ""},
        {"an empty folder", dir.filePath("empty"), dir.filePath("empty"), {}, ""},
        {"a missing folder", dir.filePath("gone"), "", {}, ""},
        {"a file", dir.filePath("plain.png"), "", {}, ""},
        {"no path", "", "", {}, ""},
    };
    for (const auto& c : cases) {
        FolderModel model;
        model.open(c.path, kPatterns);
        EXPECT_EQ(model.folder(), c.folder) << c.name;
        EXPECT_EQ(namesOf(model.files()), c.files) << c.name;
        EXPECT_EQ(model.failure(), c.failure) << c.name;
        EXPECT_EQ(model.current(), -1) << c.name;
        EXPECT_EQ(model.selectedCount(), 0) << c.name;
    }
    FolderModel model;
    model.open(dir.filePath("pictures"), kPatterns);
    // isFolderOf accepts only direct children and does not need the file to exist.
    EXPECT_TRUE(model.isFolderOf(dir.filePath("pictures/new.png")));
    EXPECT_FALSE(model.isFolderOf(dir.filePath("pictures/inner/new.png")));
    EXPECT_EQ(model.indexOf(dir.filePath("pictures/c.png")), 1);
    // indexOf compares paths with letter case, so "C.png" is not found.
    EXPECT_EQ(model.indexOf(dir.filePath("pictures/C.png")), -1);
}

TEST(FolderModel, AFolderThatCannotBeReadKeepsItsPlaceAndSaysWhy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    QTemporaryDir dir;
    touch(dir.filePath("closed"), {"a.png"});
    // With execute but no read permission the folder can be entered but not listed. open keeps the
    // folder, lists nothing and reports the system's text. Once rights are restored, refresh
    // clears the failure and lists a.png.
    QFile::setPermissions(dir.filePath("closed"), QFileDevice::ExeOwner);
    FolderModel model;
    model.open(dir.filePath("closed"), kPatterns);
    EXPECT_EQ(model.folder(), dir.filePath("closed"));
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.failure(), "Permission denied");
    QFile::setPermissions(dir.filePath("closed"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    model.refresh(kPatterns);
    EXPECT_EQ(model.failure(), "");
    EXPECT_EQ(model.count(), 1);
}

TEST(FolderModel, RefreshKeepsTheCurrentPictureAndTheSelectionWithTheirFiles)
{
    // No modifiers stands for a plain click.
    const Qt::KeyboardModifiers none;
    // Each case creates the files in before, replays the clicks, then adds and removes files and
    // refreshes with the given patterns. In the range case, clicking b and then shift-clicking d
    // selects b through d. Removing c and adding e leaves b and d selected, with current and
    // anchor still on d although its index moves from 3 to 2. A current file that leaves the list,
    // by removal or by patterns, clears current, anchor and selection instead of moving to a
    // neighbour.
    const struct {
        const char* name;
        QStringList before;
        std::vector<Click> clicks;
        QStringList added, removed;
        QStringList patterns;
        QStringList files, selected;
        QString current, anchor;
    } cases[] = {
        {"a file appears before the current one",
         {"b.png", "c.png"},
         {{none, 1}},
         {"a.png"},
         {},
         kPatterns,
         {"a.png", "b.png", "c.png"},
         {"c.png"},
         "c.png",
         "c.png"},
        {"the current file goes",
         {"a.png", "b.png", "c.png"},
         {{none, 1}},
         {},
         {"b.png"},
         kPatterns,
         {"a.png", "c.png"},
         {},
         "",
         ""},
        {"a range keeps the files that stay",
         {"a.png", "b.png", "c.png", "d.png"},
         {{none, 1}, {Qt::ShiftModifier, 3}},
         {"e.png"},
         {"c.png"},
         kPatterns,
         {"a.png", "b.png", "d.png", "e.png"},
         {"b.png", "d.png"},
         "d.png",
         "d.png"},
        {"the options leave out the current picture's type",
         {"a.png", "b.jpg"},
         {{none, 1}},
         {},
         {},
         {"*.png"},
         {"a.png"},
         {},
         "",
         ""},
        {"the options reorder the types",
         {"a.png", "b.jpg"},
         {{none, 0}},
         {},
         {},
         {"*.jpg", "*.png"},
         {"b.jpg", "a.png"},
         {"a.png"},
         "a.png",
         "a.png"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        touch(dir.path(), c.before);
        FolderModel model;
        model.open(dir.path(), kPatterns);
        for (const Click& click : c.clicks) {
            model.setModifiers(click.modifiers);
            model.SetSelected(click.index);
        }
        touch(dir.path(), c.added);
        for (const QString& name : c.removed)
            QFile::remove(dir.filePath(name));
        // The counter is attached after the clicks, so only signals raised by refresh are counted.
        PickCounter counter(model);
        model.refresh(c.patterns);
        EXPECT_EQ(namesOf(model.files()), c.files) << c.name;
        EXPECT_EQ(namesOf(model.selectedFiles()), c.selected) << c.name;
        EXPECT_EQ(nameAt(model, model.current()), c.current) << c.name;
        EXPECT_EQ(nameAt(model, model.selection().ThumbAnchor), c.anchor) << c.name;
        EXPECT_EQ(counter.picks, 0) << c.name << ": a refresh shows nothing new";
    }
}

TEST(FolderModel, RefreshOfAFolderThatWentEmptiesTheModel)
{
    QTemporaryDir dir;
    touch(dir.filePath("f"), {"a.png"});
    FolderModel model;
    model.open(dir.filePath("f"), kPatterns);
    model.SetSelected(0);
    ASSERT_TRUE(QDir(dir.filePath("f")).removeRecursively());
    model.refresh(kPatterns);
    // Unlike an unreadable folder, a folder that no longer exists clears the folder path as well
    // as the list and the current index.
    EXPECT_EQ(model.folder(), "");
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.current(), -1);
}

TEST(FolderModel, StepsStopAtTheEndsAndChooseOneFile)
{
    using Step = FolderModel::Step;
    // go returns whether current moved, and steps do not wrap at either end. With nothing chosen,
    // Next goes to the first file; in an empty folder every step returns false and leaves -1. In
    // the Ctrl case, a plain click on 0 and a Ctrl click on 2 select two files with current at 2,
    // and Previous moves to 1.
    const struct {
        const char* name;
        int count;
        std::vector<Click> clicks;
        Step step;
        int current;
        bool moved;
    } cases[] = {
        {"Previous on the first", 3, {{{}, 0}}, Step::Previous, 0, false},
        {"Next on the last", 3, {{{}, 2}}, Step::Next, 2, false},
        {"Next", 3, {{{}, 1}}, Step::Next, 2, true},
        {"Previous", 3, {{{}, 1}}, Step::Previous, 0, true},
        {"Next with nothing chosen starts at the first", 3, {{{}, -1}}, Step::Next, 0, true},
        {"Start", 3, {{{}, 2}}, Step::Start, 0, true},
        {"End", 3, {{{}, 0}}, Step::End, 2, true},
        {"after a Ctrl click", 3, {{{}, 0}, {Qt::ControlModifier, 2}}, Step::Previous, 1, true},
        {"Start in an empty folder", 0, {}, Step::Start, -1, false},
        {"End in an empty folder", 0, {}, Step::End, -1, false},
        {"Next in an empty folder", 0, {}, Step::Next, -1, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // p0, p1 and p2 sort in that order, so index i holds p{i}.
        for (int i = 0; i < c.count; ++i)
            touch(dir.path(), {QString("p%1.png").arg(i)});
        FolderModel model;
        model.open(dir.path(), kPatterns);
        for (const Click& click : c.clicks) {
            model.setModifiers(click.modifiers);
            model.SetSelected(click.index);
        }
        PickCounter counter(model);
        EXPECT_EQ(model.go(c.step), c.moved) << c.name;
        // Each successful step raises picked exactly once; a step that does not move raises
        // nothing.
        EXPECT_EQ(counter.picks, c.moved ? 1 : 0) << c.name;
        EXPECT_EQ(model.current(), c.current) << c.name;
        if (c.moved) {
            // After a step the new current file is the only one selected.
            EXPECT_EQ(model.singleSelection(), c.current) << c.name;
        }
    }
}

TEST(FolderModel, ThePictureShownBecomesTheOnlySelectedAndCurrentFile)
{
    QTemporaryDir dir;
    touch(dir.path(), {"a.png", "b.png", "c.png", "d.jpeg"});
    const struct {
        const char* name;
        QString file;
        bool listed;
        QStringList selected;
        int current;
    } cases[] = {
        {"listed", dir.filePath("c.png"), true, {"c.png"}, 2},
        {"left out by the patterns", dir.filePath("d.jpeg"), false, {}, -1},
        {"from another folder", dir.filePath("x/c.png"), false, {}, -1},
    };
    for (const auto& c : cases) {
        FolderModel model;
        model.open(dir.path(), kPatterns);
        // Leaves two files selected with Ctrl still held before the picture is shown.
        model.SetSelected(0);
        model.setModifiers(Qt::ControlModifier);
        model.SetSelected(1);
        PickCounter counter(model);
        // makeCurrent returns whether the file is listed. A listed file becomes the sole selected
        // and current file. A file excluded by the patterns, or one from another folder, clears
        // the selection and leaves current at -1. Neither case raises picked.
        EXPECT_EQ(model.makeCurrent(c.file), c.listed) << c.name;
        EXPECT_EQ(namesOf(model.selectedFiles()), c.selected) << c.name;
        EXPECT_EQ(model.current(), c.current) << c.name;
        EXPECT_EQ(counter.picks, 0) << c.name;
        // The held Ctrl is forgotten: the next click selects one file.
        model.SetSelected(0);
        EXPECT_EQ(namesOf(model.selectedFiles()), QStringList({"a.png"})) << c.name;
    }
}

TEST(FolderModel, FilesAddedRemovedAndRenamedKeepTheSelectionInStep)
{
    QTemporaryDir dir;
    touch(dir.path(), {"a.png", "b.png", "c.png"});
    FolderModel model;
    model.open(dir.path(), kPatterns);
    QStringList renames;
    QObject::connect(&model, &FolderModel::fileRenamed, [&](const QString& from, const QString& to) {
        renames << namesOf({from, to});
    });
    model.SetSelected(2);
    // The appended file goes to index 3, the end of the list.
    EXPECT_EQ(model.append(dir.filePath("d.png")), 3);
    // Removing index 0 shifts c.png from 2 to 1, and the selection and current index follow it.
    model.removeAt(0);
    EXPECT_EQ(namesOf(model.selectedFiles()), QStringList({"c.png"}));
    EXPECT_EQ(nameAt(model, model.current()), "c.png");
    EXPECT_EQ(model.indexOf(dir.filePath("d.png")), 2);
    EXPECT_EQ(model.indexOf(dir.filePath("a.png")), -1);
    // Renaming keeps the entry at index 1 without re-sorting, keeps it selected and emits
    // fileRenamed with the old and new paths.
    model.rename(1, dir.filePath("z.png"));
    EXPECT_EQ(renames, QStringList({"c.png", "z.png"}));
    EXPECT_EQ(model.indexOf(dir.filePath("z.png")), 1);
    EXPECT_EQ(model.indexOf(dir.filePath("c.png")), -1);
    EXPECT_EQ(namesOf(model.selectedFiles()), QStringList({"z.png"}));
    // mark adds index 2 to the selection without dropping z.png and moves the anchor to it.
    model.mark(2);
    EXPECT_EQ(namesOf(model.selectedFiles()), QStringList({"z.png", "d.png"}));
    EXPECT_EQ(model.selection().ThumbAnchor, 2);
}

} // namespace
