/*
 * Checks fitOnScreens: a frame goes to the screen it overlaps most, or the nearest screen if it
 * overlaps none, and is moved just enough to lie wholly on it. A frame too big for the screen
 * keeps its top or left edge on the screen, and with no screens the position is left alone.
 */
#include "main/ScreenFit.h"

#include <gtest/gtest.h>

TEST(ScreenFit, AFrameLandsWholeOnTheScreenItOverlapsMost)
{
    const QList<QRect> one{QRect(0, 0, 1600, 1000)};
    // A second screen to the right, a little lower and smaller.
    const QList<QRect> two{QRect(0, 0, 1600, 1000), QRect(1600, 100, 1280, 800)};
    struct Case {
        const char* name;
        QRect frame;
        QList<QRect> screens;
        QPoint expected;
    };
    // "Past the bottom": 700+420=1120 exceeds 1000, so y becomes 1000−420=580. "Mostly on the
    // second": 2700+330 passes 2880, so x becomes 2550, and y 50 rises to that screen's top, 100.
    // "On no screen": the second screen is nearest, giving 2550 and 900−420=480.
    const Case cases[] = {
        {"inside stays", {100, 100, 330, 420}, one, {100, 100}},
        {"touching the edges stays", {1270, 580, 330, 420}, one, {1270, 580}},
        {"past the bottom moves up", {1250, 700, 330, 420}, one, {1250, 580}},
        {"past the right moves left", {1500, 10, 330, 420}, one, {1270, 10}},
        {"before the top-left moves in", {-50, -20, 330, 420}, one, {0, 0}},
        {"taller than the screen keeps its top on it", {10, 300, 330, 1200}, one, {10, 0}},
        {"wider than the screen keeps its left on it", {300, 10, 2000, 420}, one, {0, 10}},
        {"mostly on the second screen goes there", {2700, 50, 330, 420}, two, {2550, 100}},
        {"mostly on the first screen stays there", {1400, 50, 330, 420}, two, {1270, 50}},
        {"on no screen goes to the nearest", {5000, 5000, 330, 420}, two, {2550, 480}},
        {"left of every screen goes to the first", {-3000, 200, 330, 420}, two, {0, 200}},
        {"no screens leaves it", {5000, 5000, 330, 420}, {}, {5000, 5000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitOnScreens(c.frame, c.screens), c.expected) << c.name;
}
