/*
 * Checks that ImageView shows a picture converted through its embedded ICC profile while the
 * document's raster keeps its own values. It also checks that a view kept across edits, partial
 * paints and scrolling paints the same pixels as a view built afresh. Each test builds a Document
 * from a picture and its metadata, hands it to an ImageView, and grabs the widget to read what was
 * painted. The profile tests read a system profile whose red and green are exchanged, so a red
 * source shows green while management is on; they skip when that file is absent.
 */
#include "image/Document.h"
#include "image/ImageView.h"
#include "image/meta/ImageMetadata.h"
#include "support/PatternedPicture.h"

#include <QFile>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// colord ships a profile whose red and green primaries are exchanged.
constexpr const char* kSwapProfile = "/usr/share/color/icc/colord/SwappedRedAndGreen.icc";

// A document holding the picture with its metadata, the border off, as the view shows it.
std::unique_ptr<Document> documentOf(const QImage& picture, const ImageMetadata& metadata)
{
    auto doc = std::make_unique<Document>();
    doc->replacePicture({picture, metadata, {}, qitCopy, false});
    doc->IsBorder = false;
    return doc;
}

// Fixes the widget at 120 x 80 before grabbing, so the grab has a known size and its centre pixel
// is (60, 40); the pictures here are uniform, so one pixel stands for all of them.
QRgb shownCentre(ImageView& view)
{
    view.resize(120, 80);
    const QImage shown = view.grab().toImage();
    return shown.pixel(shown.width() / 2, shown.height() / 2);
}

TEST(ImageViewColor, ShowsThePictureInItsProfileAndKeepsItsValues)
{
    QFile file(QString::fromLatin1(kSwapProfile));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << kSwapProfile << " is not installed (colord-data)";
    const ImageMetadata metadata = ImageMetadata().withIccProfile(file.readAll());
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    const auto doc = documentOf(picture, metadata);
    ImageView view(*doc);
    // With the swapped profile, pure red must show strongly green on screen.
    const QRgb managed = shownCentre(view);
    EXPECT_GT(qGreen(managed), 200);
    EXPECT_LT(qRed(managed), 60);
    // The document's ShapeBuffer still holds the unconverted red, so the conversion touches only
    // what is shown.
    EXPECT_EQ(doc->ShapeBuffer.pixel(0, 0), qRgb(255, 0, 0));
    // With management off the raw stored value must appear, which shows the green above came from
    // the profile and not from the data.
    view.setColorManagement(false);
    EXPECT_EQ(shownCentre(view), qRgb(255, 0, 0));
}

TEST(ImageViewColor, APictureWithoutAProfileIsShownAsItIs)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 90));
    // Empty metadata carries no profile, so the colour passes through unchanged even though
    // management is on, as the first test shows by default.
    const auto doc = documentOf(picture, {});
    ImageView view(*doc);
    EXPECT_EQ(shownCentre(view), qRgb(200, 30, 90));
}

// The painter lives in its own scope, so its painting has ended before rasterEdited() reports the
// change.
void paintOver(Document& doc, QRect area, QRgb colour)
{
    {
        QPainter painter(&doc.ShapeBuffer);
        painter.fillRect(area, QColor::fromRgb(colour));
    }
    doc.rasterEdited();
}

// The view keeps what it converted from paint to paint and converts again only rows that
// changed; after any mix of changes and partial paints it must show what a fresh view shows.
TEST(ImageViewColor, AViewKeptFromPaintToPaintShowsWhatAFreshOneShows)
{
    QFile file(QString::fromLatin1(kSwapProfile));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << kSwapProfile << " is not installed (colord-data)";
    const ImageMetadata metadata = ImageMetadata().withIccProfile(file.readAll());
    const QSize size(160, 110);
    // A picture larger than the view, so that it is shown reduced and filtered: a changed pixel
    // reaches its neighbours on screen.
    struct Case {
        const char* name;
        std::function<void(Document&, ImageView&)> change;
    };
    // Each case changes the document between a first full grab and the comparing grab; the partial
    // grabs leave the kept view with only part of what it shows refreshed.
    const Case cases[] = {
        {"a small change, then a whole paint",
         [](Document& p, ImageView&) {
             paintOver(p, {101, 57, 9, 5}, 0xFFFF0000);
         }},
        {"a change, a paint of part of it, then a whole paint",
         [](Document& p, ImageView& v) {
             // The area lies inside the 300 x 200 picture, while the partial grab covers only some
             // of the view rows it reaches.
             paintOver(p, {20, 120, 200, 30}, 0xFF00FF00);
             v.grab(QRect(5, 60, 30, 12));
         }},
        {"two changes with a paint of the first between them",
         [](Document& p, ImageView& v) {
             // A band across the full width of the top rows, painted, then partly shown, before a
             // second edit in the bottom-right corner.
             paintOver(p, {0, 0, 300, 4}, 0xFF0000FF);
             v.grab(QRect(0, 0, 160, 3));
             paintOver(p, {250, 180, 50, 20}, 0xFFFF00FF);
         }},
        {"another picture in the same place",
         [](Document& p, ImageView&) {
             // Same size mirrored pattern: the view sees no size change and must notice the new
             // content alone.
             p.setRaster(patterned(300, 200).mirrored());
             p.rasterEdited();
         }},
        {"colour management off and on again",
         [](Document& p, ImageView& v) {
             // The edit happens while management is off, so the kept view must convert it once
             // management returns.
             v.setColorManagement(false);
             v.grab();
             paintOver(p, {140, 10, 3, 170}, 0xFFFFFFFF);
             v.setColorManagement(true);
         }},
    };
    // A new document per case keeps one case's edits out of the next.
    for (const Case& c : cases) {
        const auto doc = documentOf(patterned(300, 200), metadata);
        ImageView kept(*doc);
        kept.resize(size);
        kept.grab();
        c.change(*doc, kept);
        // The fresh view is created after the change, so it has never shown an earlier state and
        // serves as the reference.
        ImageView fresh(*doc);
        fresh.resize(size);
        EXPECT_EQ(kept.grab().toImage(), fresh.grab().toImage()) << c.name;
    }
    // The comparison is between converted pictures: a red patch shows green.
    const auto doc = documentOf(patterned(300, 200), metadata);
    ImageView view(*doc);
    view.resize(size);
    view.grab();
    paintOver(*doc, {100, 50, 40, 40}, 0xFFFF0000);
    // If the picture is fitted at scale 160/300, view pixel (64, 38) maps back to about picture
    // pixel (120, 68), inside the 40 x 40 patch at (100, 50); green there shows the edit went
    // through the profile.
    EXPECT_GT(qGreen(view.grab().toImage().pixel(64, 38)), 200);
}

// Scrolled, the view keeps the conversion of what stays in sight and converts what comes into it.
TEST(ImageViewColor, AScrolledViewShowsWhatAFreshOneShows)
{
    QFile file(QString::fromLatin1(kSwapProfile));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << kSwapProfile << " is not installed (colord-data)";
    const ImageMetadata metadata = ImageMetadata().withIccProfile(file.readAll());
    const auto doc = documentOf(patterned(300, 200), metadata);
    // Sets both scroll bars and grabs only the viewport, so what is compared is what is on screen.
    const auto scrolledTo = [&](QScrollArea& area, QPoint position) {
        area.horizontalScrollBar()->setValue(position.x());
        area.verticalScrollBar()->setValue(position.y());
        return area.viewport()->grab().toImage();
    };
    // With fit mode off and the view sized to the whole picture, it is larger than the 130 x 90
    // area, so the bars can move; setWidget gives the scroll area ownership of the view.
    const auto showIn = [&](QScrollArea& area) {
        auto* view = new ImageView(*doc);
        view->setFitMode(false);
        view->resize(doc->imageSize());
        area.setWidget(view);
        area.resize(130, 90);
        area.show();
    };
    QScrollArea kept;
    showIn(kept);
    for (const QPoint position : {QPoint(0, 0), QPoint(37, 0), QPoint(37, 23), QPoint(150, 110), QPoint(20, 5)}) {
        SCOPED_TRACE(testing::Message() << position.x() << ", " << position.y());
        scrolledTo(kept, position);
        // The edit lands 30, 20 pixels into the current sight, and the further (9, 4) scroll keeps
        // it in view, so the kept view must both reuse moved rows and convert edited ones.
        paintOver(*doc, {position.x() + 30, position.y() + 20, 12, 7}, 0xFF00FF00);
        const QImage shown = scrolledTo(kept, position + QPoint(9, 4));
        // A fresh area per step is the reference for the document as edited so far.
        QScrollArea fresh;
        showIn(fresh);
        EXPECT_EQ(shown, scrolledTo(fresh, position + QPoint(9, 4)));
    }
}

} // namespace
