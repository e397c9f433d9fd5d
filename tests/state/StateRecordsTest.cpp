/*
 * Checks the binary records of the saved program state. Each state object must write a known
 * number of bytes, read them back into an object that writes the same bytes, and refuse every
 * truncated copy. Reads must also reject out-of-range values and hold window bounds inside the
 * range of int. expectRoundTrip drives write and read through bytesOf and a RecordReader, so each
 * case only sets fields and states the expected size. Further tests cover what a failed slide list
 * read leaves behind and the percentages of the scale list.
 */
#include "effects/NewImageOptions.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/InitShapeProperties.h"
#include "slides/SlideList.h"
#include "slides/SlideShowOptions.h"
#include "state/MainWindowOptions.h"
#include "state/ViewState.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "support/RecordBytes.h"

#include <functional>
#include <limits>

namespace {

// Writes a changed object, reads it into a fresh one, and checks that the fresh one writes the
// same bytes; every shorter prefix of the bytes must fail to read.
template <typename State>
void expectRoundTrip(const State& changed, qint64 expectedSize)
{
    // bytesOf also expects write itself to succeed, so a failing write shows up here as well as in
    // the size.
    const QByteArray bytes = bytesOf(changed);
    EXPECT_EQ(bytes.size(), expectedSize);
    State read;
    RecordReader reader(bytes);
    ASSERT_TRUE(read.read(reader));
    // A read that succeeds but leaves bytes over means reader and writer disagree on the layout.
    EXPECT_EQ(reader.bytesLeft(), 0);
    // Comparing the bytes written by the read object with the originals checks every field at
    // once, without an equality operator on State.
    EXPECT_EQ(bytesOf(read), bytes);
    // Lengths 0 through size - 1 are each tried, so no field may fall back to a default when its
    // bytes run out.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        State truncated;
        RecordReader shortReader(bytes.left(length));
        EXPECT_FALSE(truncated.read(shortReader)) << length;
    }
}

TEST(StateRecords, EachStateObjectReadsBackWhatItWrote)
{
    NewImageOptions newImage;
    newImage.Width = 1234;
    newImage.Height = 56;
    newImage.BackColor = 0x102030;
    expectRoundTrip(newImage, 12);

    ViewState view;
    view.Fit = false;
    view.ScaleIndex = 14;
    expectRoundTrip(view, 5);

    MainWindowOptions main;
    main.JPGQuality = 42;
    main.State = MainWindowOptions::Normal;
    main.Geometry = QRect(-5, 7, 800, 600);
    main.FilePanelVisible = false;
    main.FilePanelHeight = 222;
    main.FolderTreeWidth = 333;
    expectRoundTrip(main, 1 + 1 + 16 + 5 + 8);

    InitShapeProperties init;
    init.InitProportional = false;
    init.InitPenWidth = 9;
    init.InitBrushStyle = bsCross;
    init.InitCoordX = {1, 2, 3, 4};
    init.InitCoordY = {5, 6, 7, 8};
    init.InitAngle = 0.5f;
    init.InitText = QStringList{"one", "two"};
    init.InitFont.Name = "Liberation Serif";
    init.InitAlignment = taCenter;
    init.InitBalloon = qbLeftBottom;
    // A string takes a 4-byte length plus two bytes per character. So "one" and "two" each take 4
    // + 6 after the list's own 4-byte count, and the 16-character font name adds 2 * 16.
    const qint64 text = 4 + (4 + 6) + (4 + 6);
    const qint64 font = 4 + 4 + 1 + 1 + 4 + 2 * 16;
    expectRoundTrip(init, 1 + 4 + 4 + 1 + 4 + 1 + 8 + 1 + 4 + 4 + 4 + 1 + 32 + 4 + text + font + 1 + 1);

    SlideShowOptions show;
    show.ControlIndex = SlideShowOptions::ArrowKeys;
    show.Interval = 3600;
    expectRoundTrip(show, 8);

    SlideList slides;
    slides.IsModify = true;
    slides.FileName = "/p/a.sld";
    slides.Folder = "/p";
    slides.Entries = {"x.jpg", "y.png"};
    // The same string rule applies: "/p/a.sld" has 8 characters and takes 16 bytes, "/p" takes 4,
    // and each five-character entry takes 10. The plain 4 between them is the entry count.
    expectRoundTrip(slides, 1 + (4 + 16) + (4 + 4) + 4 + (4 + 10) + (4 + 10));
}

TEST(StateRecords, SlideListReadKeepsTheEntriesReadBeforeAFailure)
{
    SlideList written;
    written.Folder = "/p";
    written.Entries = {"a.jpg", "b.jpg"};
    const QByteArray bytes = bytesOf(written);
    SlideList read;
    read.Entries = {"old.jpg"};
    // Dropping the last byte cuts the second entry short. The read fails, yet the folder and the
    // first entry are already stored and "old.jpg" has been replaced.
    RecordReader reader(bytes.left(bytes.size() - 1));
    EXPECT_FALSE(read.read(reader));
    EXPECT_EQ(read.Folder, "/p");
    EXPECT_EQ(read.Entries, QStringList{"a.jpg"});
}

TEST(StateRecords, OutOfRangeValuesAreRefused)
{
    // Each label names the value made out of range in the input at the same index of inputs below,
    // so the two arrays must stay in the same order.
    const std::pair<const char*, std::function<bool(RecordReader&)>> readers[] = {
        {"scale index",
         [](RecordReader& r) {
             ViewState v;
             return v.read(r);
         }},
        {"window state",
         [](RecordReader& r) {
             MainWindowOptions m;
             return m.read(r);
         }},
        {"slide show control",
         [](RecordReader& r) {
             SlideShowOptions o;
             return o.read(r);
         }},
        {"slide show interval",
         [](RecordReader& r) {
             SlideShowOptions o;
             return o.read(r);
         }},
        {"slide count",
         [](RecordReader& r) {
             SlideList l;
             return l.read(r);
         }},
    };
    ViewState view;
    // ScaleCount is one past the last valid index.
    view.ScaleIndex = ViewState::ScaleCount;
    MainWindowOptions main;
    QByteArray mainBytes = bytesOf(main);
    // Byte 1 follows the one-byte JPGQuality and holds the window state; 3 is outside what the
    // reader accepts.
    mainBytes[1] = 3;
    SlideShowOptions control;
    control.ControlIndex = 2;
    SlideShowOptions interval;
    interval.Interval = 0;
    QByteArray slideBytes = bytesOf(SlideList{});
    // For an empty list the last four bytes are the entry count, so this sets one of them to 0x80
    // while no entries follow.
    slideBytes[slideBytes.size() - 1] = char(0x80);
    const QByteArray inputs[] = {bytesOf(view), mainBytes, bytesOf(control), bytesOf(interval), slideBytes};
    for (size_t i = 0; i < std::size(readers); ++i) {
        RecordReader reader(inputs[i]);
        EXPECT_FALSE(readers[i].second(reader)) << readers[i].first;
    }
}

TEST(StateRecords, WindowBoundsReachingPastTheRangeOfIntAreHeldAtItsEdge)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        qint32 left, top, width, height;
        QRect expected;
    } cases[] = {
        {kMax - 10, 0, 100, 50, QRect(QPoint(kMax - 10, 0), QPoint(kMax, 49))},
        {-2147457280, 0, -16777215, 1, QRect(QPoint(-2147457280, 0), QPoint(kMin, 0))},
        {kMin, kMin, -1, kMax, QRect(QPoint(kMin, kMin), QPoint(kMin, -2))},
    };
    // Right and bottom are left + width - 1 and top + height - 1, held inside int. In the first
    // case kMax - 10 + 100 - 1 passes kMax and stops there, while 0 + 50 - 1 gives 49. In the last
    // case kMin + kMax - 1 is exactly -2, and kMin - 1 - 1 stops at kMin.
    for (const auto& c : cases) {
        MainWindowOptions main;
        main.Geometry = QRect(0, 0, 1, 1);
        QByteArray bytes = bytesOf(main);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        // Offset 2 skips the two one-byte fields, so the four int32 values overwrite the written
        // left, top, width and height in place.
        buffer.seek(2);
        RecordWriter writer(buffer);
        ASSERT_TRUE(writer.writeInt32(c.left) && writer.writeInt32(c.top) && writer.writeInt32(c.width)
                    && writer.writeInt32(c.height));
        MainWindowOptions read;
        RecordReader reader(bytes);
        ASSERT_TRUE(read.read(reader)) << c.left;
        EXPECT_EQ(read.Geometry, c.expected) << c.left;
        bytesOf(read); // writing it back must not overflow either
    }
}

TEST(StateRecords, ScaleListRunsFromTenToAThousandPercent)
{
    // The samples fit steps of ten up to 100 at index 9, then steps of a hundred: index 18 is nine
    // steps past 100, giving 1000.
    const std::pair<int, int> cases[] = {{0, 10}, {8, 90}, {9, 100}, {10, 200}, {18, 1000}};
    for (const auto& [index, percent] : cases)
        EXPECT_EQ(ViewState::scalePercent(index), percent) << index;
}

} // namespace
