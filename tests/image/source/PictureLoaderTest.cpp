/*
 * Checks PictureLoader's background decoding through its signals: loaded carries each answer, and
 * completed carries the whole picture after a reduced first look. The fixture writes solid-colour
 * pictures into a temporary directory. It records each answer as the file plus its first pixel, or
 * 0 when refused, so tests can tell which file answered. The tests cover replaced and cancelled
 * requests, pictures decoded ahead and kept, the ahead budget, fitting into a box, and the first
 * look.
 */
#include "image/source/PictureLoader.h"
#include "image/io/ImageWriter.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PictureLoaderTest : public ::testing::Test {
protected:
    QString picture(const QString& name, QRgb color, QSize size = {40, 30})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteImageFile(image, path, 100));
        return path;
    }

    // The answers delivered, as (file, colour of the first pixel or 0 when refused).
    QList<std::pair<QString, QRgb>> answers;

    void SetUp() override
    {
        QObject::connect(&loader, &PictureLoader::loaded, [this](quint64, const QString& file, const LoadedPicture& p) {
            // A refused answer is stored as 0, which no fixture colour can equal because every one
            // has full alpha.
            answers.push_back({file, p.ok() ? p.image.pixel(0, 0) : 0});
        });
    }

    QTemporaryDir dir;
    PictureLoader loader;
};

TEST_F(PictureLoaderTest, ALaterRequestReplacesOneStillDecoding)
{
    // The first picture is 900×900, so its decode is still running when the second request arrives
    // and replaces it.
    const QString first = picture("a.png", 0xFFFF0000, {900, 900});
    const QString second = picture("b.png", 0xFF00FF00);
    loader.request(first);
    loader.request(second);
    EXPECT_TRUE(loader.busy());
    loader.waitForDone();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0], std::pair(second, QRgb(0xFF00FF00)));
    EXPECT_FALSE(loader.busy());

    loader.request(first);
    // Cancelling straight after a request leaves no answer at all.
    loader.cancel();
    loader.waitForDone();
    EXPECT_EQ(answers.size(), 1) << "a cancelled request is never answered";
}

TEST_F(PictureLoaderTest, APictureDecodedAheadAnswersWithoutAnotherDecode)
{
    const QString next = picture("next.png", 0xFF0000FF);
    const QString previous = picture("previous.png", 0xFF00FF00);
    loader.decodeAhead({next, previous});
    loader.waitForDone();
    // Both pictures are kept after decoding ahead, before any request is made.
    EXPECT_EQ(loader.keptFiles().size(), 2);
    QFile::remove(next); // only the kept copy can answer now
    loader.request(next);
    loader.waitForDone();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].second, 0u) << "a file that is gone is not answered from the copy";

    loader.request(previous);
    loader.waitForDone();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[1], std::pair(previous, QRgb(0xFF00FF00)));
    EXPECT_FALSE(loader.keptFiles().contains(previous)) << "the picture went to whoever asked";
}

TEST_F(PictureLoaderTest, AKeptPictureWhoseFileChangedIsDecodedAgain)
{
    const QString file = picture("p.png", 0xFFFF0000);
    loader.decodeAhead({file});
    loader.waitForDone();
    picture("p.png", 0xFF00FF00);
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Moving the modification time 5 seconds ahead marks the rewritten file as changed since the
    // red copy was kept. The answer must be the new green picture.
    touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    touched.close();
    loader.request(file);
    loader.waitForDone();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].second, 0xFF00FF00u);
}

TEST_F(PictureLoaderTest, DecodingAheadKeepsWithinTheBudgetAndLetsGoOfOtherFiles)
{
    const QString big = picture("big.png", 0xFFFF0000, {200, 200});
    const QString small = picture("small.png", 0xFF00FF00, {10, 10});
    // The budget is one byte short of 200×200 pixels at 4 bytes each, so the big picture cannot be
    // kept but the small one can.
    loader.setAheadBudget(200 * 200 * 4 - 1);
    loader.decodeAhead({big, small});
    loader.waitForDone();
    EXPECT_EQ(loader.keptFiles(), QStringList{small});
    // An empty list lets go of every kept picture.
    loader.decodeAhead({});
    EXPECT_TRUE(loader.keptFiles().isEmpty());
}

TEST_F(PictureLoaderTest, ABoxFitsEveryAnswer)
{
    const QString file = picture("wide.png", 0xFFFF0000, {400, 100});
    loader.setBox(QSize(100, 100));
    QSize shown;
    QObject::connect(&loader, &PictureLoader::loaded,
                     [&](quint64, const QString&, const LoadedPicture& p) { shown = p.image.size(); });
    loader.request(file);
    loader.waitForDone();
    // 400×100 scaled into 100×100 keeps its 4:1 shape, giving 100×25.
    EXPECT_EQ(shown, QSize(100, 25));
}

} // namespace

namespace {

// A picture larger than the first look's box comes first reduced, with the whole picture's size,
// then whole; one that fits comes once, whole.
TEST_F(PictureLoaderTest, AFirstLookComesReducedThenTheWholePictureCompletesIt)
{
    const QString big = picture("big.png", 0xFFFF0000, {400, 300});
    const QString small = picture("small.png", 0xFF00FF00, {80, 60});
    QList<std::pair<QSize, QSize>> looks;
    QList<QSize> wholes;
    QObject::connect(&loader, &PictureLoader::loaded, [&looks](quint64, const QString&, const LoadedPicture& p) {
        looks.push_back({p.image.size(), p.fullSize});
    });
    QObject::connect(&loader, &PictureLoader::completed,
                     [&wholes](quint64, const QString&, const LoadedPicture& p) { wholes.push_back(p.image.size()); });
    loader.setFirstLook({100, 100});
    loader.request(big);
    loader.waitForDone();
    ASSERT_EQ(looks.size(), 1);
    // 400×300 in a 100×100 first look gives 100×75, and fullSize gives the whole picture's size.
    EXPECT_EQ(looks[0], std::pair(QSize(100, 75), QSize(400, 300)));
    EXPECT_EQ(wholes, QList<QSize>{QSize(400, 300)});
    EXPECT_FALSE(loader.busy());

    loader.request(small);
    loader.waitForDone();
    // 80×60 fits the first look, so it arrives whole at once and fullSize stays empty.
    EXPECT_EQ(looks.last(), std::pair(QSize(80, 60), QSize()));
    EXPECT_EQ(wholes.size(), 1) << "a picture that fits needs no second decode";

    loader.request(big);
    loader.cancel();
    loader.waitForDone();
    EXPECT_EQ(wholes.size(), 1) << "a cancelled request is completed never";
}

} // namespace
