/*
 * Checks the effect dispatch: ApplyOperation over each operation in AllOperations,
 * ApplyPlainEffect over each effect in AllPlainEffects, copyRaster, and the name table behind
 * findEffect. One EffectWorkspace is reused across operations and picture sizes, and its fixed
 * seed is what makes the noise effects repeatable. Results are checked for exact bytes, unchanged
 * size and full opacity.
 */
#include "EffectTestSupport.h"

#include "effects/EffectDispatch.h"
#include "effects/EffectWorkspace.h"
#include "effects/PointEffects.h"
#include "effects/TableEffects.h"
#include "effects/WarpEffects.h"

namespace {

// These are 18 operations, and each must leave the picture as it was at amount 0.
constexpr TQOperation AllOperations[] = {qoContrast,   qoLightness, qoDarkness, qoSepia,     qoBrightness, qoSaturation,
                                         qoColorNoise, qoMonoNoise, qoFishEye,  qoSplitBlur, qoMosaic,     qoTwist,
                                         qoSplitLight, qoTile,      qoTrace,    qoSolorize,  qoPosterize,  qoBlur};
constexpr PlainEffect AllPlainEffects[] = {PlainEffect::Invert, PlainEffect::Grayscale, PlainEffect::Emboss,
                                           PlainEffect::Fade, PlainEffect::SpotLight};

bool allOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // In RGB32 the top byte is alpha, and every effect must leave it at 0xFF.
            if (pixelAt(image, x, y) >> 24 != 0xFF)
                return false;
        }
    }
    return true;
}

TEST(ApplyOperation, AmountZeroChangesNothing)
{
    const QImage original = randomImage(21, 14, 40);
    EffectWorkspace workspace;
    for (TQOperation operation : AllOperations) {
        QImage image = original.copy();
        ApplyOperation(operation, image, 0, workspace);
        EXPECT_TRUE(sameImage(image, original)) << operation;
    }
}

TEST(ApplyOperation, TinyPicturesKeepSizeAndPadding)
{
    // The sanitizer build shows any access outside these pictures.
    EffectWorkspace workspace;
    workspace.setFixedSeed(1);
    for (auto [w, h] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 5}, {5, 2}, {3, 3}}) {
        for (TQOperation operation : AllOperations) {
            // The amounts include negative values and values well past a slider's range.
            for (int amount : {1, 2, 3, 7, 100, 255, -1, -255}) {
                QImage image = randomImage(w, h, 41);
                ApplyOperation(operation, image, amount, workspace);
                ASSERT_EQ(image.size(), QSize(w, h)) << operation;
                ASSERT_TRUE(allOpaque(image)) << operation << " " << amount;
            }
        }
        for (PlainEffect effect : AllPlainEffects) {
            QImage image = randomImage(w, h, 42);
            ApplyPlainEffect(effect, image);
            ASSERT_TRUE(allOpaque(image)) << int(effect);
        }
    }
}

TEST(ApplyOperation, TwoRasterEffectsMatchDirectCallsWithReusedWorkspace)
{
    EffectWorkspace workspace;
    const struct {
        TQOperation operation;
        // Each direct function reads a source and writes a separate target. TileEffect goes
        // through a captureless lambda, which converts to this plain function pointer.
        void (*direct)(const QImage&, QImage&, int);
    } cases[] = {{qoFishEye, FishEyeEffect},
                 {qoTwist, TwistEffect},
                 {qoTile, [](const QImage& s, QImage& t, int a) { TileEffect(s, t, a); }},
                 {qoSolorize, SolorizeEffect},
                 {qoPosterize, PosterizeEffect}};
    // The list returns to 30 x 20 after 17 x 40, so the reused workspace must give correct results
    // after a change of size.
    for (auto [w, h] : {std::pair{30, 20}, {17, 40}, {30, 20}}) {
        const QImage original = randomImage(w, h, 43);
        for (const auto& c : cases) {
            QImage viaDispatch = original.copy();
            ApplyOperation(c.operation, viaDispatch, 3, workspace);
            QImage direct = original.copy();
            // The direct call reads the untouched original and writes into its copy.
            c.direct(original, direct, 3);
            EXPECT_TRUE(sameImage(viaDispatch, direct)) << c.operation;
        }
    }
}

TEST(ApplyOperation, OtherFormatsAreConvertedFirst)
{
    const QImage original = randomImage(10, 8, 47);
    EffectWorkspace workspace;
    for (TQOperation operation : {qoFishEye, qoTile, qoSplitBlur, qoLightness}) {
        QImage packed = original.convertToFormat(QImage::Format_RGB888);
        // An RGB888 picture must come back as RGB32, holding the same pixels as a run on the RGB32
        // original.
        ApplyOperation(operation, packed, 1, workspace);
        QImage expected = original.copy();
        ApplyOperation(operation, expected, 1, workspace);
        EXPECT_EQ(packed.format(), QImage::Format_RGB32) << operation;
        EXPECT_TRUE(sameImage(packed, expected)) << operation;
    }
}

TEST(ApplyOperation, NoiseRepeatsWithAFixedSeedOnly)
{
    const QImage original = randomImage(16, 16, 44);
    EffectWorkspace workspace;
    workspace.setFixedSeed(7);
    QImage first = original.copy(), second = original.copy();
    ApplyOperation(qoColorNoise, first, 50, workspace);
    ApplyOperation(qoColorNoise, second, 50, workspace);
    EXPECT_TRUE(sameImage(first, second));
    // Clearing the seed means two runs draw different noise.
    workspace.setFixedSeed(std::nullopt);
    QImage third = original.copy(), fourth = original.copy();
    ApplyOperation(qoMonoNoise, third, 50, workspace);
    ApplyOperation(qoMonoNoise, fourth, 50, workspace);
    EXPECT_FALSE(sameImage(third, fourth));
}

TEST(ApplyPlainEffect, RunsTheNamedEffect)
{
    const QImage original = randomImage(9, 9, 45);
    QImage viaDispatch = original.copy();
    ApplyPlainEffect(PlainEffect::Invert, viaDispatch);
    QImage direct = original.copy();
    InvertEffect(direct);
    EXPECT_TRUE(sameImage(viaDispatch, direct));
}

TEST(CopyRaster, ReusesTheTargetStorage)
{
    const QImage source = randomImage(30, 10, 46);
    QImage target(30, 10, QImage::Format_RGB32);
    const uchar* storage = target.constBits();
    copyRaster(source, target);
    EXPECT_EQ(target.constBits(), storage);
    EXPECT_TRUE(sameImage(target, source));
}

TEST(FindEffect, KnowsEveryCommandLineName)
{
    const char* names[] = {"contrast",   "lightness", "darkness", "sepia",     "brightness", "saturation",
                           "colornoise", "mononoise", "fisheye",  "splitblur", "mosaic",     "twist",
                           "splitlight", "tile",      "trace",    "solorize",  "posterize",  "blur",
                           "invert",     "grayscale", "emboss",   "fade",      "spotlight",  "color"};
    for (const char* name : names)
        EXPECT_TRUE(findEffect(QString::fromLatin1(name)).has_value()) << name;
    // The count must match too, so namedEffects holds exactly these 24 names and no others.
    EXPECT_EQ(namedEffects().size(), std::size(names));
    EXPECT_EQ(findEffect(u"twist")->operation, qoTwist);
    EXPECT_EQ(findEffect(u"emboss")->plain, PlainEffect::Emboss);
    EXPECT_EQ(findEffect(u"color")->kind, NamedEffect::Kind::ColorBalance);
    EXPECT_FALSE(findEffect(u"sharpen").has_value());
}

} // namespace
