/*
 * Runs vistrel-cli effect on a 17x11 gradient PNG and compares the output exactly with the same
 * routine applied in-process to a copy of the picture. Noise is compared under a fixed seed, and
 * bad arguments and a missing input are checked for their exit codes and message. PNG is lossless,
 * so every pixel must be equal.
 */
#include "cli/CliRunner.h"
#include "effects/EffectDispatch.h"
#include "effects/EffectWorkspace.h"
#include "effects/PointEffects.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "text/Language.h"
#include "text/MessageTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EffectCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Odd sizes and a gradient give each pixel its own value, so a shift or a flip shows up in
        // the comparison.
        picture = QImage(17, 11, QImage::Format_RGB32);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 17; ++x)
                picture.setPixel(x, y, qRgb(x * 15, y * 23, (x * y) % 256));
        ASSERT_TRUE(WriteImageFile(picture, in(), 100));
    }
    QString in() const { return dir.filePath("in.png"); }
    QString out(const QString& name) const { return dir.filePath(name); }
    QImage result(const QString& name) const
    {
        QImage image;
        EXPECT_TRUE(LoadBitmap(out(name), image));
        return image;
    }

    QTemporaryDir dir;
    QImage picture;
};

TEST_F(EffectCommandTest, AppliesTheMenuRoutineExactly)
{
    struct Case {
        QString name, amount;
        // The in-process reference that the CLI output must equal.
        std::function<void(QImage&)> apply;
    };
    const Case cases[] = {
        {"blur", "5",
         [](QImage& r) {
             EffectWorkspace w;
             ApplyOperation(qoBlur, r, 5, w);
         }},
        {"twist", "50",
         [](QImage& r) {
             EffectWorkspace w;
             ApplyOperation(qoTwist, r, 50, w);
         }},
        {"invert", "0", [](QImage& r) { ApplyPlainEffect(PlainEffect::Invert, r); }},
        {"color", "10,-20,30", [](QImage& r) { ChangeRGB(r, 10, -20, 30); }},
    };
    for (const Case& c : cases) {
        const QString name = c.name + ".png";
        const CliResult run = runCli({"effect", c.name, c.amount, in(), out(name)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // A fresh copy for each case, so no reference builds on an earlier one.
        QImage expected = picture.copy();
        c.apply(expected);
        EXPECT_EQ(result(name), expected) << c.name.toStdString();
    }
}

TEST_F(EffectCommandTest, NoiseRepeatsWithTheSameSeed)
{
    ASSERT_EQ(runCli({"effect", "colornoise", "40", in(), out("a.png"), "--seed", "7"}).exitCode, 0);
    ASSERT_EQ(runCli({"effect", "colornoise", "40", in(), out("b.png"), "--seed", "7"}).exitCode, 0);
    QImage expected = picture.copy();
    EffectWorkspace workspace;
    workspace.setFixedSeed(7);
    // The reference workspace gets the same seed 7, so both CLI runs must reproduce it exactly.
    ApplyOperation(qoColorNoise, expected, 40, workspace);
    EXPECT_EQ(result("a.png"), expected);
    EXPECT_EQ(result("b.png"), expected);
}

TEST_F(EffectCommandTest, BadArgumentsAndInputs)
{
    // These argument problems are usage errors and exit 2; a missing input below is a file failure
    // and exits 1.
    EXPECT_EQ(runCli({"effect", "sharpen", "3", in(), out("x.png")}).exitCode, 2);
    EXPECT_EQ(runCli({"effect", "blur", "lots", in(), out("x.png")}).exitCode, 2);
    EXPECT_EQ(runCli({"effect", "color", "1,2", in(), out("x.png")}).exitCode, 2);
    const CliResult broken = runCli({"effect", "blur", "3", out("missing.png"), out("x.png")});
    EXPECT_EQ(broken.exitCode, 1);
    const LanguageTranslators cliLanguage(LanguageIndex());
    EXPECT_EQ(broken.lastErrorLine(), (msg(Msg::InvalidFileFormat) + " (" + missingFileReason() + ")").toStdString());
}

} // namespace
