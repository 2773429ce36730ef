/*
 * Checks that the string table gives its texts back character for character, leading and trailing
 * spaces included. It also checks that the table holds 699 entries and that a number with no text
 * is absent from find and makes LoadResString throw MissingString.
 */
#include "support/QtPrinters.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, KeepsTextsExactly)
{
    const std::pair<int, const char*> cases[] = {
        {101, "Acccounting System"},
        {104, "Tolvane Accounting System"},
        {108, "&OK"},
        {110, " S   M  T  W  T    F  S"},
        {142, "Main Screen"},
        {148, " is empty."},
        {349, "Entries are not in balance!"},
        {352, "The first account must be a heading - H code\nPlease change the code to H."},
        {661, "Do you wish to exit Tolvane?"},
        {796, "You have only "},
        {797, " in the bank."},
        {804, "There is not sufficient space in "},
        {852, "Work keyed in this entry has not been posted or saved.\nCancel the entry and discard it?"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(LoadResString(number), QString(text)) << number;
    // The count catches an entry added or lost anywhere, not just among the sampled numbers.
    EXPECT_EQ(StringTable::size(), 699);
}

TEST(StringTable, ANumberWithoutTextIsAnError)
{
    // Zero and numbers lying between used ones have no text.
    for (int number : {0, 100, 805, 1100, 1156})
        EXPECT_FALSE(StringTable::find(number)) << number;
    EXPECT_THROW(LoadResString(1100), MissingString);
}
