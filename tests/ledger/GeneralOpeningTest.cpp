/*
 * Checks the free functions that convert between settings boxes and row values. rateText writes an
 * optional rate as box text. readRate and readInvoiceNumber return either an optional value (empty
 * for blank text) or an Error whose message names why the row refuses the text. salesTaxCaptions
 * picks caption numbers by country, regardless of letter case.
 */
#include "ledger/SettingsEntry.h"

#include <gtest/gtest.h>

TEST(SettingsEntry, BoxTextsAndWhatTheRowCannotTake)
{
    EXPECT_EQ(rateText(7.5), "7.5");
    EXPECT_EQ(rateText(0.1), "0.1");
    EXPECT_EQ(rateText(std::nullopt), "");
    EXPECT_FALSE(readRate("").value().has_value());
    // Surrounding spaces are ignored when reading a rate.
    EXPECT_DOUBLE_EQ(*readRate(" 7.5 ").value(), 7.5);
    EXPECT_EQ(readInvoiceNumber("150").value(), 150);
    EXPECT_FALSE(readInvoiceNumber("").value().has_value());
    struct Refusal {
        const char* text;
        bool invoice;
        const char* message;
    };
    // Text that does not parse gives a conversion error. An invoice number of 40000 parses but
    // overflows, and 12.5 is refused because it is not whole.
    for (const Refusal& r : {Refusal{"1/2", false, "Data type conversion error."},
                             Refusal{"1.2.3", false, "Data type conversion error."},
                             Refusal{"40000", true, "Numeric field overflow."},
                             Refusal{"12.5", true, "Data type conversion error."}}) {
        // The flag chooses the parser, and error() is read from its failed result.
        const Error e = r.invoice ? readInvoiceNumber(r.text).error() : readRate(r.text).error();
        EXPECT_EQ(e.message(), r.message) << r.text;
    }
}

TEST(SettingsEntry, SalesTaxWordingFollowsTheCountry)
{
    EXPECT_EQ(salesTaxCaptions("canada").local, 381);
    EXPECT_EQ(salesTaxCaptions("CANADA").federal, 382);
    EXPECT_EQ(salesTaxCaptions("USA").local, 341);
    // An empty country gives the same federal caption as USA.
    EXPECT_EQ(salesTaxCaptions("").federal, 342);
}
