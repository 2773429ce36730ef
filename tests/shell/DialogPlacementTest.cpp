/*
 * Tests two placement helpers. anchoredPosition adds the parent origin, the box offset, a
 * horizontal and a vertical offset, and then the optional tab and frame offsets. keepOnScreen
 * turns twips into whole pixels and moves the dialog back inside the free screen area.
 */
#include "shell/DialogPlacement.h"

#include <gtest/gtest.h>

TEST(DialogPlacement, AddsParentBoxOffsetsAndContainersInOrder)
{
    const QPointF parent(1500, 3000);
    const QPointF box(600, 900);
    struct Case {
        const char* name;
        std::optional<QPointF> tab;
        std::optional<QPointF> frame;
        QPointF expected;
    };
    // The last case shows that a frame offset is added only on top of a tab offset; alone it is
    // ignored.
    const Case cases[] = {
        {"no containers", std::nullopt, std::nullopt, QPointF(1500 + 600 + 50, 3000 + 900 + 980)},
        {"tab only", QPointF(120, 450), std::nullopt, QPointF(2150 + 120, 4880 + 450)},
        {"tab and frame", QPointF(120, 450), QPointF(300, 1200),
         QPointF(2150 + 120 + 300, 4880 + 450 + 1200)},
        {"a frame without a tab is not added", std::nullopt, QPointF(300, 1200), QPointF(2150, 4880)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anchoredPosition(parent, box, 980, 50, c.tab, c.frame), c.expected) << c.name;
    // A negative vertical offset is subtracted like any other: 3000 + 900 - 1700 + 450 + 1200.
    EXPECT_EQ(anchoredPosition(parent, box, -1700, 50, QPointF(120, 450), QPointF(300, 1200)),
              QPointF(1500 + 600 + 50 + 120 + 300, 3000 + 900 - 1700 + 450 + 1200));
}

TEST(DialogPlacement, KeepsTheDialogOnTheFreeScreenArea)
{
    const QRect free(0, 30, 1024, 708); // a panel of 30 pixels at the top
    const QSizeF size(2340, 2265);      // 156 x 151 pixels
    struct Case {
        const char* name;
        QPointF twips;
        QPoint expected;
    };
    // The sizes give 15 twips a pixel, and positions round to the nearest pixel: 1508 / 15 =
    // 100.53 becomes 101, and 2992 / 15 = 199.47 becomes 199.
    const Case cases[] = {
        {"inside", QPointF(1500, 3000), QPoint(100, 200)},
        {"rounded to the nearest pixel", QPointF(1508, 2992), QPoint(101, 199)},
        {"past the right and bottom edges", QPointF(15000, 11000), QPoint(1024 - 156, 30 + 708 - 151)},
        {"above the free area", QPointF(-300, 0), QPoint(0, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepOnScreen(c.twips, size, free), c.expected) << c.name;
    // A dialog larger than the free area is pinned to the area's top-left corner.
    EXPECT_EQ(keepOnScreen(QPointF(3000, 3000), QSizeF(20000, 20000), free), QPoint(0, 30))
        << "larger than the area";
}
