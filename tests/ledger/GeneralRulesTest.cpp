/*
 * Checks the general-ledger window's per-tab rules as plain functions, with no window open. It
 * covers which toolbar buttons each tab shows, the accept caption, whether Cancel is offered, the
 * help context, the next tab, how page keys wrap over rows, and how grid amounts are formatted.
 */
#include "ledger/GeneralModes.h"
#include "platform/GridColumns.h"

#include <gtest/gtest.h>

TEST(GeneralModes, ToolbarButtonsPerTab)
{
    // Each string joins the keys of buttons 1 to 5 that the tab shows, in button order; for
    // example, tab 0 shows only "A" and "S".
    const char* expected[GeneralTab::Count] = {"AS", "ADE", "AD", "P", "E", "E"};
    for (int tab = 0; tab < GeneralTab::Count; ++tab) {
        QString shown;
        const TabButtons b = buttonsForTab(tab);
        for (int button = 1; button <= 5; ++button) {
            if (b.shows(button))
                shown += generalButtonKey(button);
        }
        EXPECT_EQ(shown, expected[tab]) << tab;
        // Buttons 6 to 8 are expected on every tab, whatever the tab hides.
        for (int button = 6; button <= 8; ++button)
            EXPECT_TRUE(b.shows(button));
    }
}

TEST(GeneralModes, AcceptCaptionsAndCancelPerTab)
{
    const int captions[GeneralTab::Count] = {300, 108, 300, 300, 285, 108};
    for (int tab = 0; tab < GeneralTab::Count; ++tab) {
        EXPECT_EQ(acceptCaptionForTab(tab), captions[tab]);
        // Budget is the one tab that offers no Cancel.
        EXPECT_EQ(cancelOfferedOnTab(tab), tab != GeneralTab::Budget);
        // Help contexts run consecutively from 1021, so tab 4 gives 1025.
        EXPECT_EQ(helpContextForTab(tab), 1021 + tab);
    }
    // Asking for the tab after the last one wraps back to the first.
    EXPECT_EQ(nextTab(GeneralTab::Configure), GeneralTab::Journal);
}

TEST(GeneralModes, PageKeysWrapAtEitherEnd)
{
    // With 5 rows, stepping down from row 4 wraps to 0 and stepping up from 0 wraps to 4. A single
    // row stays at 0, and no rows yields -1.
    EXPECT_EQ(wrappedRow(4, 5, 1), 0);
    EXPECT_EQ(wrappedRow(0, 5, -1), 4);
    EXPECT_EQ(wrappedRow(2, 5, 1), 3);
    EXPECT_EQ(wrappedRow(0, 1, 1), 0);
    EXPECT_EQ(wrappedRow(0, 0, 1), -1);
}

TEST(GeneralModes, GridAmountsShowAsTheBoxesDo)
{
    // Amounts are given in cents and show a thousands separator and two decimals; a negative
    // amount under one unit keeps its minus sign.
    EXPECT_EQ(formatGridAmount(Currency::fromCents(123450)), "1,234.50");
    EXPECT_EQ(formatGridAmount(Currency::fromCents(50)), "0.50");
    EXPECT_EQ(formatGridAmount(Currency::fromCents(0)), "0.00");
    EXPECT_EQ(formatGridAmount(Currency::fromCents(-50)), "-0.50");
}
