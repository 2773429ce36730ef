/*
 * Checks DateText's parsing, formatting and storage conversions. parse takes month/day/year or ISO
 * year-month-day text. It yields no date for impossible days, other words, empty text, or years
 * outside 1900 to 2100, and it maps two-digit years into a century. Stored dates are ISO text, and
 * fromStored also reads month/day/year text.
 */
#include "support/QtPrinters.h"
#include "platform/DateText.h"

#include <gtest/gtest.h>

TEST(DateText, ParsesShortFormAndIso)
{
    EXPECT_EQ(DateText::parse("1/31/2026"), QDate(2026, 1, 31));
    EXPECT_EQ(DateText::parse("12/5/26"), QDate(2026, 12, 5));
    // 26 becomes 2026 and 45 becomes 1945, so the century cut-off lies between them.
    EXPECT_EQ(DateText::parse("1/1/45"), QDate(1945, 1, 1));
    EXPECT_EQ(DateText::parse("2026-02-28"), QDate(2026, 2, 28));
    EXPECT_FALSE(DateText::parse("2/30/2026"));
    EXPECT_FALSE(DateText::parse("2026-13-01"));
    EXPECT_FALSE(DateText::parse("tomorrow"));
    EXPECT_FALSE(DateText::parse(""));
    // The books hold dates from 1900 to 2100: a year typed short by a digit is refused.
    EXPECT_EQ(DateText::parse("1/1/1900"), QDate(1900, 1, 1));
    EXPECT_EQ(DateText::parse("2100-12-31"), QDate(2100, 12, 31));
    EXPECT_FALSE(DateText::parse("12/31/1899"));
    // A four-digit 0205 is refused by the range, not read as a short year.
    EXPECT_FALSE(DateText::parse("1/1/0205"));
    EXPECT_FALSE(DateText::parse("2101-01-01"));
}

TEST(DateText, FormatsTheNamedForms)
{
    const QDate d(2026, 1, 5);
    EXPECT_EQ(DateText::formatShort(d), "1/5/2026");
    EXPECT_EQ(DateText::formatLong(d), "January 5, 2026");
    EXPECT_EQ(DateText::formatMedium(d), "Jan 5, 2026");
    // An invalid date formats as empty text.
    EXPECT_EQ(DateText::formatShort(QDate()), "");
}

TEST(DateText, StoresIsoAndReadsOlderText)
{
    EXPECT_EQ(DateText::toStored(QDate(2026, 3, 9)).toString(), "2026-03-09");
    // An invalid date is stored as a null value.
    EXPECT_TRUE(DateText::toStored(QDate()).isNull());
    EXPECT_EQ(DateText::fromStored(QVariant("2026-03-09")), QDate(2026, 3, 9));
    EXPECT_EQ(DateText::fromStored(QVariant("3/9/2026")), QDate(2026, 3, 9));
    EXPECT_FALSE(DateText::fromStored(QVariant()).isValid());
}
