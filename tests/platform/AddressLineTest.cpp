#include "platform/AddressLine.h"
#include "platform/ReportData.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Each part that holds text is printed once, with its own separator; an empty or blank part
// leaves neither a comma nor the blanks before the zip code behind.
TEST(AddressLine, JoinsOnlyThePartsThatHoldText)
{
    const struct {
        QStringList places;
        QString zip;
        QString line;
    } cases[] = {
        {{"12 Church Street", "Springfield", "IL"}, "62701", "12 Church Street, Springfield, IL   62701"},
        {{"", "Springfield", "IL"}, "62701", "Springfield, IL   62701"},
        {{"12 Church Street", "", ""}, "62701", "12 Church Street   62701"},
        {{"12 Church Street", "", ""}, "", "12 Church Street"},
        {{"12 Church Street", "Springfield", ""}, "", "12 Church Street, Springfield"},
        {{"12 Church Street", "", "IL"}, "", "12 Church Street, IL"},
        {{"", "", ""}, "62701", "62701"},
        {{"  ", " ", ""}, " ", ""},
        {{"", "", ""}, "", ""},
        // The statement's and the invoice's second line: city, state and zip code.
        {{"Springfield", "IL"}, "62701", "Springfield, IL   62701"},
        {{"", ""}, "62701", "62701"},
        {{"", ""}, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressLine::join(c.places, c.zip), c.line) << c.places.join('|').toStdString();
}

// The check's letterhead sets the zip code two blanks after the state, and leaves out what is empty.
TEST(AddressLine, TheChecksLetterheadKeepsItsTwoBlanks)
{
    EXPECT_EQ(Letterhead::fromFields("P", "1 Main St", "Town", "ST", "123", "555").address,
              "1 Main St, Town, ST  123");
    EXPECT_EQ(Letterhead::fromFields("P", "1 Main St", "", "", "123", "555").address, "1 Main St  123");
    EXPECT_EQ(Letterhead::fromFields("P", "1 Main St", "", "", "", "555").address, "1 Main St");
}
