#include "ledger/GeneralLayout.h"
#include "ledger/GeneralModes.h"
#include "platform/GridColumns.h"

#include <gtest/gtest.h>

TEST(GeneralLayout, NeverGoesBelowTheDesignSizes)
{
    for (auto [w, h] : {std::pair{9660.0, 6570.0}, std::pair{5000.0, 3000.0}}) {
        const GeneralLayout l = generalLayout(w, h);
        EXPECT_EQ(l.tabWidth, 9585);
        EXPECT_EQ(l.tabHeight, 6015);
        EXPECT_EQ(l.listWidth, 4695);
        EXPECT_EQ(l.listHeight, 5385);
        EXPECT_EQ(l.linesHeight, 2445);
        EXPECT_EQ(l.totalsTop, h - 930);
    }
}

TEST(GeneralLayout, GrowsWithTheWindow)
{
    const GeneralLayout l = generalLayout(10660, 7570);
    EXPECT_EQ(l.listWidth, 5695);
    EXPECT_EQ(l.listHeight, 6385);
    EXPECT_EQ(l.tabWidth, 10585);
    EXPECT_EQ(l.tabHeight, 7015);
    EXPECT_EQ(l.linesHeight, 3445);
    EXPECT_EQ(l.totalsTop, 6640);
}

TEST(GeneralModes, ToolbarButtonsPerTab)
{
    const char* expected[GeneralTab::Count] = {"AS", "ADE", "AD", "P", "E", "E"};
    for (int tab = 0; tab < GeneralTab::Count; ++tab) {
        QString shown;
        const TabButtons b = buttonsForTab(tab);
        for (int button = 1; button <= 5; ++button) {
            if (b.shows(button))
                shown += generalButtonKey(button);
        }
        EXPECT_EQ(shown, expected[tab]) << tab;
        for (int button = 6; button <= 8; ++button)
            EXPECT_TRUE(b.shows(button));
    }
}

TEST(GeneralModes, AcceptCaptionsAndCancelPerTab)
{
    const int captions[GeneralTab::Count] = {300, 108, 300, 300, 285, 108};
    for (int tab = 0; tab < GeneralTab::Count; ++tab) {
        EXPECT_EQ(acceptCaptionForTab(tab), captions[tab]);
        EXPECT_EQ(cancelOfferedOnTab(tab), tab != GeneralTab::Budget);
        EXPECT_EQ(helpContextForTab(tab), 1021 + tab);
    }
    EXPECT_EQ(nextTab(GeneralTab::Configure), GeneralTab::Journal);
}

TEST(GeneralModes, PageKeysWrapAtEitherEnd)
{
    EXPECT_EQ(wrappedRow(4, 5, 1), 0);
    EXPECT_EQ(wrappedRow(0, 5, -1), 4);
    EXPECT_EQ(wrappedRow(2, 5, 1), 3);
    EXPECT_EQ(wrappedRow(0, 1, 1), 0);
    EXPECT_EQ(wrappedRow(0, 0, 1), -1);
}

TEST(GeneralModes, KeyDispatch)
{
    KeyContext browse;
    browse.newOffered = browse.sortOffered = true;
    struct Case {
        const char* what;
        int key;
        KeyContext context;
        KeyCommand command;
        bool focusHideCursor;
    };
    KeyContext ledger = browse;
    ledger.tab = GeneralTab::Ledger;
    ledger.chartHasAccounts = true;
    KeyContext emptyLedger = ledger;
    emptyLedger.chartHasAccounts = false;
    KeyContext readOnly = ledger;
    readOnly.newOffered = readOnly.deleteOffered = readOnly.editOffered = false;
    KeyContext adding;
    adding.recordMode = GeneralMode::Add;
    adding.toolbarShown = false;
    adding.acceptShown = adding.cancelShown = true;
    KeyContext budgetEdit = adding;
    budgetEdit.recordMode = GeneralMode::Edit;
    budgetEdit.tab = GeneralTab::Budget;
    budgetEdit.cancelShown = false;
    KeyContext reports = browse;
    reports.tab = GeneralTab::Reports;
    reports.newOffered = reports.sortOffered = false;
    reports.printOffered = true;

    const Case cases[] = {
        {"F3 next tab", VbKey::F3, browse, KeyCommand::NextTab, true},
        {"F4 new", VbKey::F4, browse, KeyCommand::New, false},
        {"F6 without Edit", VbKey::F6, browse, KeyCommand::None, true},
        {"F8 sort", VbKey::F8, browse, KeyCommand::Sort, true},
        {"no F7", VbKey::F7, browse, KeyCommand::None, true},
        {"Esc closes", VbKey::Escape, browse, KeyCommand::Close, false},
        {"PageDown off the ledger", VbKey::PageDown, browse, KeyCommand::None, true},
        {"PageDown on the ledger", VbKey::PageDown, ledger, KeyCommand::NextAccount, true},
        {"PageUp on the ledger", VbKey::PageUp, ledger, KeyCommand::PreviousAccount, true},
        {"PageUp on an empty chart", VbKey::PageUp, emptyLedger, KeyCommand::None, true},
        {"read-only F4", VbKey::F4, readOnly, KeyCommand::None, true},
        {"read-only Del", VbKey::Delete, readOnly, KeyCommand::None, true},
        {"read-only F5", VbKey::F5, readOnly, KeyCommand::None, true},
        {"F4 on the reports", VbKey::F4, reports, KeyCommand::None, true},
        {"F9 on the reports", VbKey::F9, reports, KeyCommand::Print, true},
        {"PageDown accepts", VbKey::PageDown, adding, KeyCommand::Accept, false},
        {"Esc cancels", VbKey::Escape, adding, KeyCommand::Cancel, false},
        {"F5 while adding", VbKey::F5, adding, KeyCommand::None, false},
        {"F3 while adding", VbKey::F3, adding, KeyCommand::None, false},
        {"Esc on the budget edit", VbKey::Escape, budgetEdit, KeyCommand::None, false},
        {"Done on the budget edit", VbKey::PageDown, budgetEdit, KeyCommand::Accept, false},
    };
    for (const Case& c : cases) {
        const KeyDecision d = dispatchGeneralKey(c.key, c.context);
        EXPECT_EQ(d.command, c.command) << c.what;
        EXPECT_EQ(d.focusHideCursor, c.focusHideCursor) << c.what;
    }
}

TEST(GeneralModes, GridAmountsHaveNoLeadingZero)
{
    EXPECT_EQ(formatGridAmount(Currency::fromCents(123450)), "1,234.50");
    EXPECT_EQ(formatGridAmount(Currency::fromCents(50)), ".50");
    EXPECT_EQ(formatGridAmount(Currency::fromCents(0)), ".00");
    EXPECT_EQ(formatGridAmount(Currency::fromCents(-50)), "-.50");
}
