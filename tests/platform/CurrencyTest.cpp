#include "support/QtPrinters.h"
#include "platform/Currency.h"

#include <gtest/gtest.h>

struct ParseCase {
    const char* text;
    std::int64_t raw;
};

TEST(Currency, ParsesTypedAmounts)
{
    const ParseCase cases[] = {
        {"0", 0},
        {"1", 10000},
        {"1,234.56", 12345600},
        {"-1,234.5", -12345000},
        {"$1,234.25", 12342500},
        {"(75.10)", -751000},
        {"12.3456", 123456},
        {"12.34565", 123457},  // the fifth decimal rounds half away from zero
        {"-12.34565", -123457},
        {".5", 5000},
        {"  7  ", 70000},
    };
    for (const ParseCase& c : cases) {
        auto parsed = Currency::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->raw(), c.raw) << c.text;
    }
}

TEST(Currency, RefusesWhatIsNoAmount)
{
    for (const char* text : {"", "   ", "abc", "1.2.3", "12a", "-", "1e5", "99999999999999999999"})
        EXPECT_FALSE(Currency::parse(text)) << text;
}

TEST(Currency, RoundsToCentsHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromRaw(1250).roundedToCents().raw(), 1300);   // 0.125 -> 0.13
    EXPECT_EQ(Currency::fromRaw(-1250).roundedToCents().raw(), -1300); // -0.125 -> -0.13
    EXPECT_EQ(Currency::fromRaw(1249).roundedToCents().raw(), 1200);
    EXPECT_EQ(Currency::fromRaw(123456).roundedToCents().raw(), 123500); // 12.3456 -> 12.35
    EXPECT_EQ(Currency::fromRaw(5).roundedToCents().raw(), 0);
    EXPECT_EQ(Currency::fromRaw(50).roundedToCents().raw(), 100);
}

TEST(Currency, FormatsInTheDocumentedForms)
{
    EXPECT_EQ(Currency::fromRaw(12342500).format(), "1,234.25");
    EXPECT_EQ(Currency::fromRaw(0).format(), "0.00");
    EXPECT_EQ(Currency::fromRaw(5000).format(), "0.50");
    EXPECT_EQ(Currency::fromRaw(-751000).format(), "-75.10");
    EXPECT_EQ(Currency::fromRaw(123456).format(), "12.35");
    EXPECT_EQ(Currency::fromRaw(12345678900000).format(), "1,234,567,890.00");
    EXPECT_EQ(Currency::fromRaw(12342500).formatDollars(), "$1,234.25");
    EXPECT_EQ(Currency::fromRaw(12342500).formatPlain(), "1234.25");
    EXPECT_EQ(Currency::fromRaw(123456).formatGeneral(), "12.3456");
    EXPECT_EQ(Currency::fromRaw(125000).formatGeneral(), "12.5");
    EXPECT_EQ(Currency::fromRaw(-120000).formatGeneral(), "-12");
}

TEST(Currency, ArithmeticIsExact)
{
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += *Currency::parse("0.10");
    EXPECT_EQ(sum, Currency::fromUnits(1));
    EXPECT_EQ((*Currency::parse("12.50") * *Currency::parse("3")).format(), "37.50");
    EXPECT_EQ(Currency::fromUnits(10).dividedBy(Currency::fromUnits(3))->raw(), 33333);
    EXPECT_FALSE(Currency::fromUnits(1).dividedBy(Currency()));
}
