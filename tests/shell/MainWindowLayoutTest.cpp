/*
 * Tests computeMainWindowLayout, which places the main window's eight buttons, picture area and
 * panels for a window size and two options. At the design size 9660 x 7544 everything keeps its
 * design place. A larger window moves the buttons right by half the extra width and stretches the
 * picture area. A smaller window keeps the design places.
 */
#include "support/QtPrinters.h"
#include "shell/MainWindowLayout.h"

#include <gtest/gtest.h>

TEST(MainWindowLayout, DesignSizeStaysInPlace)
{
    const MainWindowLayout l = computeMainWindowLayout(9660, 7544, true, true);
    EXPECT_EQ(l.buttonLeft, 6900);
    const double tops[8] = {1020.5, 1545.5, 2060.5, 2580.5, 3100.5, 3620.5, 4140.5, 4665.5};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(l.buttonTop[i], tops[i]) << i;
    EXPECT_EQ(l.pictureMainHeight, 6406);
    EXPECT_EQ(l.rightNoticesLeft, 6240);
}

TEST(MainWindowLayout, LargerWindowShiftsAndStretches)
{
    // The window is 2000 wider than the design size, so the buttons move 1000 right: 6900 becomes
    // 7900.
    const MainWindowLayout l = computeMainWindowLayout(11660, 8544, true, true);
    EXPECT_EQ(l.buttonLeft, 7900);
    const double tops[8] = {1520, 2045, 2560, 3080, 3600, 4120, 4640, 5165};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(l.buttonTop[i], tops[i]) << i;
    EXPECT_EQ(l.bottomPanelTop, 6460);
    EXPECT_EQ(l.pictureMainHeight, 7405);
}

TEST(MainWindowLayout, SmallWindowKeepsItsPlacesAndOptionsCloseUp)
{
    // With both options off the buttons close up: the first takes the second's design top, and the
    // last takes the seventh's. Buttons 1 and 6 are not moved.
    const MainWindowLayout small = computeMainWindowLayout(8000, 6000, false, false);
    EXPECT_EQ(small.buttonLeft, 6900);
    EXPECT_EQ(small.pictureMainHeight, 6406);
    EXPECT_EQ(small.buttonTop[0], 1545.5);
    EXPECT_FALSE(small.buttonMoved[1]);
    EXPECT_EQ(small.buttonTop[7], 4140.5);
    EXPECT_FALSE(small.buttonMoved[6]);
}

// The shift is half the extra width, rounded half to even.
TEST(MainWindowLayout, HalfShiftRoundsToEven)
{
    EXPECT_EQ(computeMainWindowLayout(9661, 7544, true, true).buttonLeft, 6900); // 0.5 -> 0
    EXPECT_EQ(computeMainWindowLayout(9663, 7544, true, true).buttonLeft, 6902); // 1.5 -> 2
}
