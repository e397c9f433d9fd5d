#include "image/Document.h"
#include "shapes/InitShapeProperties.h"
#include "support/PatternedPicture.h"

#include <QTransform>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives doc a solid raster of the given size and colour and marks it qitNew, so every pixel that
// nothing draws over keeps the fill colour.
void fillDocument(Document& doc, int width, int height, QRgb fill)
{
    QImage raster(width, height, QImage::Format_RGB32);
    raster.fill(fill);
    doc.setRaster(raster);
    doc.ImageType = qitNew;
}

} // namespace

TEST(Document, BorderCoversTheOutermostPenWidthPixels)
{
    Document doc;
    fillDocument(doc, 40, 30, 0xFFFFFFFF);
    doc.ImageRatio = 1.0f; // pen width 5
    const QImage shown = doc.composition();
    // Samples the middle row 15 and middle column 20 at each of the five outer pixels on all four
    // sides; on a 40x30 picture 39 - i runs over columns 39 down to 35, and 29 - i over rows 29
    // down to 25.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown.pixel(i, 15), 0xFF000000u) << i;
        EXPECT_EQ(shown.pixel(39 - i, 15), 0xFF000000u) << i;
        EXPECT_EQ(shown.pixel(20, i), 0xFF000000u) << i;
        EXPECT_EQ(shown.pixel(20, 29 - i), 0xFF000000u) << i;
    }
    // The first pixel past the border, at column 5 and at row 5 from the right edge (34, 5), keeps
    // the fill, so the border is exactly five pixels wide.
    EXPECT_EQ(shown.pixel(5, 15), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(34, 5), 0xFFFFFFFFu);
    EXPECT_EQ(doc.ShapeBuffer.pixel(0, 0), 0xFFFFFFFFu) << "the raster itself never changes";
}

TEST(Document, OutputHasNoBorderAndTheViewKeepsIt)
{
    Document doc;
    fillDocument(doc, 20, 20, 0xFF102030);
    // outputComposition leaves the border off, so (0, 0) keeps the fill; composition() on the same
    // doc still draws it, and IsBorder stays true afterwards.
    const QImage output = doc.outputComposition();
    EXPECT_EQ(output.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(doc.composition().pixel(0, 0), 0xFF000000u);
    EXPECT_TRUE(doc.IsBorder);
    // Equal data pointers show that the output shares ShapeBuffer's pixels through QImage's
    // implicit sharing when nothing is drawn over the raster.
    EXPECT_EQ(output.constBits(), doc.ShapeBuffer.constBits()) << "with nothing over it the raster is not copied";
}

namespace {

// Creates a shape of the given kind at `at` with ratio 1.0, then moves it there and builds its
// rect through QShapes.current(), which is the shape just created.
void addShape(Document& doc, TQShapeType kind, QPoint at)
{
    doc.QShapes.CreateQShape(at.x(), at.y(), kind, 1.0f);
    doc.QShapes.current()->Move(at.x(), at.y());
    doc.QShapes.current()->CreateRect();
}

// Composes doc into a fresh 32-bit image covering its whole rect, filled black first so no
// uninitialised pixels enter the comparison.
QImage composedView(Document& doc, const QTransform& imageToView, QSize size)
{
    QImage view(size, QImage::Format_RGB32);
    view.fill(0);
    doc.composeView(view, imageToView, view.rect());
    return view;
}

} // namespace

TEST(Document, TheViewAtFullSizeIsTheComposition)
{
    // Each case names a setup that runs on a fresh patterned 200x120 document; with the identity
    // transform and a view of the raster's size, composeView must equal composition() for every
    // case.
    struct Case {
        const char* name;
        std::function<void(Document&)> setUp;
    };
    const Case cases[] = {
        {"the raster and the border", [](Document&) {}},
        {"shapes, one of them selected",
         [](Document& doc) {
             addShape(doc, qsRectangle, {20, 15});
             addShape(doc, qsEllipse, {90, 40});
             doc.QShapes.at(0).QFocused = true;
         }},
        {"the crop frame",
         [](Document& doc) {
             doc.IsCrop = true;
             doc.CropShape.OpenForCrop(InitShapeProperties(), 1.0f);
         }},
        {"a fill inside a rectangle",
         [](Document& doc) {
             addShape(doc, qsRectangle, {20, 15});
             // The fill is placed at the rectangle's QCenter so that it starts inside the
             // rectangle.
             const QPoint inside = doc.QShapes.at(0).QCenter;
             addShape(doc, qsFill, inside);
         }},
    };
    for (const Case& c : cases) {
        // A new Document for each case keeps one case's shapes or crop frame from leaking into the
        // next.
        Document doc;
        doc.setRaster(patterned(200, 120));
        doc.ImageType = qitNew;
        c.setUp(doc);
        EXPECT_EQ(composedView(doc, QTransform(), {200, 120}), doc.composition()) << c.name;
    }
}

// At a half or a quarter, the view shows the halved raster's pixels as they are.
TEST(Document, AReducedViewIsTakenFromTheHalvedRaster)
{
    Document doc;
    doc.setRaster(patterned(200, 120));
    // Without the border the view holds only raster pixels, so it can be compared exactly with the
    // halved raster.
    doc.IsBorder = false;
    const QImage half = RasterPyramid::halved(doc.ShapeBuffer);
    // A 0.5 scale into a 100x60 view equals one halving; a 0.25 scale into 50x30 equals halving
    // that half again, so the quarter is built from the half level.
    EXPECT_EQ(composedView(doc, QTransform::fromScale(0.5, 0.5), {100, 60}), half);
    EXPECT_EQ(composedView(doc, QTransform::fromScale(0.25, 0.25), {50, 30}), RasterPyramid::halved(half));
}

TEST(Document, APartOfTheViewIsThatPartOfTheWholeView)
{
    Document doc;
    doc.setRaster(patterned(200, 120));
    addShape(doc, qsRectangle, {20, 15});
    addShape(doc, qsText, {60, 50});
    doc.QShapes.at(1).QFocused = true;
    // A 0.37 scale plus a (3, 2) shift gives a mapping whose pixel edges do not line up, which is
    // what makes composing only a part hard to get right.
    const QTransform imageToView = QTransform::fromScale(0.37, 0.37) * QTransform::fromTranslate(3, 2);
    const QImage whole = composedView(doc, imageToView, {80, 50});
    QImage part(80, 50, QImage::Format_RGB32);
    // The part starts in a marker colour, so any pixel outside the area that composeView touched
    // would show.
    part.fill(0xFF123456);
    // The area covers columns 10 to 40 and rows 7 to 26, so (5, 5) lies outside it.
    const QRect area(10, 7, 31, 20);
    doc.composeView(part, imageToView, area);
    EXPECT_EQ(part.copy(area), whole.copy(area));
    EXPECT_EQ(part.pixel(5, 5), 0xFF123456u) << "nothing outside the part";
}

TEST(Document, APreviewIsShownUnderTheShapesWithoutChangingTheRaster)
{
    Document doc;
    QImage plain(200, 120, QImage::Format_RGB32);
    plain.fill(0xFF3070B0); // a colour no shape and no border draws
    doc.setRaster(plain);
    doc.ImageType = qitNew;
    addShape(doc, qsRectangle, {20, 15});
    // A deep copy taken before the preview lets the later check detect any change that the preview
    // makes to the raster.
    const QImage raster = doc.ShapeBuffer.copy();
    const QImage composition = doc.composition();
    const QImage output = doc.outputComposition();
    // The preview function inverts what is shown, so every raster pixel that is not drawn over
    // must differ from the original.
    doc.showPreview([](QImage& shown) { shown.invertPixels(); });
    const QImage previewed = composedView(doc, QTransform(), {200, 120});
    EXPECT_EQ(doc.ShapeBuffer, raster);
    int drawnOver = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            // A pixel counts as drawn over where the composition differs from the raster; there
            // the shapes and border stay on top, and elsewhere the inverted raster shows. For
            // example, XOR with 0x00FFFFFF keeps alpha and turns 0xFF3070B0 into 0xFFCF8F4F.
            const bool over = composition.pixel(x, y) != raster.pixel(x, y);
            drawnOver += over;
            const QRgb expected = over ? composition.pixel(x, y) : raster.pixel(x, y) ^ 0x00FFFFFFu;
            ASSERT_EQ(previewed.pixel(x, y), expected) << x << ", " << y;
        }
    }
    // Some pixels must be drawn over, or the loop would only have checked the inversion.
    EXPECT_GT(drawnOver, 0);
    EXPECT_EQ(doc.outputComposition(), output) << "outputs never carry a preview";
    doc.endPreview();
    EXPECT_EQ(composedView(doc, QTransform(), {200, 120}), composition);
}

TEST(Document, TheFullScreenPictureFitsTheBox)
{
    Document doc;
    doc.setRaster(patterned(400, 300));
    // 400x300 into a 100x100 box is limited by the width: the scale 100 / 400 = 0.25 gives a
    // height of 75.
    EXPECT_EQ(doc.composedToFit({100, 100}).size(), QSize(100, 75));
    EXPECT_EQ(doc.composedToFit({1920, 1080}), doc.composition()) << "a smaller picture keeps its size";
}

namespace {

// A reduced copy stands in for the whole picture: the view and the shapes work in the whole
// picture's coordinates, and the whole one takes its place without a mark or a new view.
TEST(Document, AStandInShowsInTheWholePicturesPlaceUntilTheWholeOneCompletesIt)
{
    Document doc;
    doc.IsBorder = false;
    const QImage whole = patterned(200, 120);
    Document::NewPicture standIn(RasterPyramid::halved(whole), {}, "/pictures/big.jpg", qitFile);
    standIn.fullSize = whole.size();
    doc.replacePicture(standIn);
    EXPECT_TRUE(doc.isStandIn());
    EXPECT_EQ(doc.imageSize(), QSize(200, 120));
    EXPECT_EQ(composedView(doc, QTransform::fromScale(0.5, 0.5), {100, 60}), RasterPyramid::halved(whole))
        << "at half size the stand-in is shown as it is";

    DocumentChanges reported;
    // ORs every reported change into one set, so a single comparison later proves that Completed
    // was the only kind emitted.
    QObject::connect(&doc, &Document::changed, [&reported](DocumentChanges what) { reported |= what; });
    // 199x120 differs from fullSize and is refused, yet the note passed with it is still stored.
    doc.completePicture(patterned(199, 120), "too small");
    EXPECT_TRUE(doc.isStandIn()) << "a picture of another size is not taken";
    EXPECT_EQ(doc.Note, "too small");
    doc.completePicture(whole, {});
    EXPECT_FALSE(doc.isStandIn());
    EXPECT_TRUE(doc.Note.isEmpty());
    EXPECT_EQ(doc.ShapeBuffer, whole);
    EXPECT_EQ(reported, DocumentChanges(DocumentChange::Completed));
    // Completing swaps in the whole picture without marking the document modified.
    EXPECT_FALSE(doc.IsModify());
    // Once isStandIn is false, a further completePicture call leaves the raster as it is.
    doc.completePicture(patterned(200, 120), {});
    EXPECT_EQ(doc.ShapeBuffer, whole) << "only a stand-in is completed";
}

} // namespace
