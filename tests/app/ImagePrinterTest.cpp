#include "image/ImagePrinter.h"

#include <gtest/gtest.h>

// 10 pixels from the top-left corner, scaled to the page width, or to the page height where the
// picture is taller than the page allows; right and bottom end 10 pixels before the scaled size.
TEST(ImagePrinter, ThePictureFitsThePageInBothDirections)
{
    const QSize page(4820, 6020); // scale 4 for 1200 pixels across, 5 for 1200 down
    struct Case {
        QSize image;
        QRect expected;
    };
    const Case cases[] = {
        // Landscape: by the width, as always.
        {{1200, 800}, QRect(QPoint(10, 10), QPoint(4790 - 1, 3200 - 10 - 1))},
        // Portrait: by the width it would be 7200 pixels tall; by the height, scale 5.
        {{800, 1200}, QRect(QPoint(10, 10), QPoint(4000 - 10 - 1, 6000 - 10 - 1))},
        // A tall strip, scale 6000 / 1600 = 3.75.
        {{600, 1600}, QRect(QPoint(10, 10), QPoint(2250 - 10 - 1, 6000 - 10 - 1))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printTarget(page, c.image), c.expected) << c.image.width() << "x" << c.image.height();
}
