/*
 * Checks the fixed-point Currency type, whose raw value is a signed 64-bit count of
 * ten-thousandths of a unit, so "1" parses to 10000. The tests cover parsing typed text into an
 * optional amount, rounding to cents and whole units, and formatting in several text forms.
 * Checked arithmetic (plus, minus, times, dividedBy, negated) returns an empty optional when the
 * result leaves the 64-bit range. The plain operators stop the process with an "out of range"
 * message instead. CurrencySum can carry a running total past the range and come back exactly.
 */
#include "support/QtPrinters.h"
#include "platform/Currency.h"

#include <gtest/gtest.h>

struct ParseCase {
    const char* text;
    std::int64_t raw;
};

TEST(Currency, ParsesTypedAmounts)
{
    // Parentheses mark a negative amount: "(75.10)" is -75.10 × 10000 = -751000 raw. Blanks around
    // the text are ignored.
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
        // ASSERT ends the test at the first refused text, so raw() is never read from an empty
        // optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->raw(), c.raw) << c.text;
    }
}

TEST(Currency, RefusesWhatIsNoAmount)
{
    // The last text is past what a 64-bit raw value can hold, so it is refused rather than
    // wrapped.
    for (const char* text : {"", "   ", "abc", "1.2.3", "12a", "-", "1e5", "99999999999999999999"})
        EXPECT_FALSE(Currency::parse(text)) << text;
}

TEST(Currency, RoundsToCentsHalfAwayFromZero)
{
    // A cent is 100 raw. For raw 1250 the remainder is 50 of 100, exactly half, so it goes away
    // from zero to 1300. For 1249 the remainder is 49, so it falls to 1200.
    EXPECT_EQ(Currency::fromRaw(1250).roundedToCents().raw(), 1300);   // 0.125 -> 0.13
    EXPECT_EQ(Currency::fromRaw(-1250).roundedToCents().raw(), -1300); // -0.125 -> -0.13
    EXPECT_EQ(Currency::fromRaw(1249).roundedToCents().raw(), 1200);
    EXPECT_EQ(Currency::fromRaw(123456).roundedToCents().raw(), 123500); // 12.3456 -> 12.35
    EXPECT_EQ(Currency::fromRaw(5).roundedToCents().raw(), 0);
    EXPECT_EQ(Currency::fromRaw(50).roundedToCents().raw(), 100);
}

TEST(Currency, FormatsInEachForm)
{
    // format rounds to cents and groups thousands with commas: 123456 (12.3456) shows as "12.35".
    EXPECT_EQ(Currency::fromRaw(12342500).format(), "1,234.25");
    EXPECT_EQ(Currency::fromRaw(0).format(), "0.00");
    EXPECT_EQ(Currency::fromRaw(5000).format(), "0.50");
    EXPECT_EQ(Currency::fromRaw(-751000).format(), "-75.10");
    EXPECT_EQ(Currency::fromRaw(123456).format(), "12.35");
    EXPECT_EQ(Currency::fromRaw(12345678900000).format(), "1,234,567,890.00");
    EXPECT_EQ(Currency::fromRaw(12342500).formatDollars(), "$1,234.25");
    EXPECT_EQ(Currency::fromRaw(5000).formatNoLeadingZero(), ".50");
    EXPECT_EQ(Currency::fromRaw(-5000).formatNoLeadingZero(), "-.50");
    EXPECT_EQ(Currency::fromRaw(12342500).formatNoLeadingZero(), "1,234.25");
    EXPECT_EQ(Currency::fromRaw(12342500).formatPlain(), "1234.25");
    // formatGeneral keeps up to four decimals and drops trailing zeros: 125000 shows as "12.5" and
    // -120000 as "-12".
    EXPECT_EQ(Currency::fromRaw(123456).formatGeneral(), "12.3456");
    EXPECT_EQ(Currency::fromRaw(125000).formatGeneral(), "12.5");
    EXPECT_EQ(Currency::fromRaw(-120000).formatGeneral(), "-12");
}

TEST(Currency, FormatsWholeUnitsRoundedHalfAwayFromZero)
{
    // 12345000 is 1,234.5, which rounds up to 1,235. 12344999 is 1,234.4999, which falls to 1,234.
    EXPECT_EQ(Currency::fromRaw(12345000).formatWhole(), "1,235");
    EXPECT_EQ(Currency::fromRaw(12344999).formatWhole(), "1,234");
    EXPECT_EQ(Currency::fromRaw(-12345000).formatWhole(), "-1,235");
    EXPECT_EQ(Currency::fromRaw(-4999).formatWhole(), "0");
    // The largest amount rounds up past its whole units without wrapping around.
    EXPECT_EQ(Currency::fromRaw(INT64_MAX).formatWhole(), "922,337,203,685,478");
    // INT64_MIN is -922,337,203,685,477.5808, which rounds away from zero to ...478.
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).formatWhole(), "-922,337,203,685,478");
}

TEST(Currency, ArithmeticIsExact)
{
    Currency sum;
    // Ten raw 1000 steps make exactly 10000, one unit, with no binary-fraction drift.
    for (int i = 0; i < 10; ++i)
        sum += *Currency::parse("0.10");
    EXPECT_EQ(sum, Currency::fromUnits(1));
    EXPECT_EQ(Currency::parse("12.50")->times(*Currency::parse("3"))->format(), "37.50");
    // 10 / 3 is kept to four decimals, 3.3333, which is 33333 raw.
    EXPECT_EQ(Currency::fromUnits(10).dividedBy(Currency::fromUnits(3))->raw(), 33333);
    // A default Currency is zero, so dividing by it gives an empty optional.
    EXPECT_FALSE(Currency::fromUnits(1).dividedBy(Currency()));
}

TEST(Currency, CheckedSumsRefuseWhatLeavesTheRange)
{
    const Currency largest = Currency::fromRaw(INT64_MAX);
    const Currency smallest = Currency::fromRaw(INT64_MIN);
    EXPECT_FALSE(largest.plus(Currency::fromRaw(1)));
    EXPECT_FALSE(smallest.minus(Currency::fromRaw(1)));
    // 0 - INT64_MIN would be 2^63, one past INT64_MAX.
    EXPECT_FALSE(Currency().minus(smallest));
    EXPECT_EQ(largest.plus(Currency::fromRaw(-1))->raw(), INT64_MAX - 1);
    // The range is lopsided by one, so the smallest plus the largest is -1.
    EXPECT_EQ(smallest.plus(largest)->raw(), -1);

    // Fifty debits of the largest typed amount and one of 0.04 wrap an unchecked sum round to
    // exactly zero; the checked sum knows it is too large.
    const Currency huge = *Currency::parse("922,337,203,685,477.58");
    CurrencySum debits;
    Currency wrapped;
    for (int i = 0; i < 50; ++i) {
        debits += huge;
        // Adding through uint64 gives defined wraparound. huge is 2^63 - 8 raw, so fifty of them
        // are 25 × 2^64 - 400, which is -400 modulo 2^64. The extra 400 then makes exactly zero.
        wrapped = Currency::fromRaw(std::int64_t(std::uint64_t(wrapped.raw()) + std::uint64_t(huge.raw())));
    }
    debits += *Currency::parse("0.04");
    wrapped = Currency::fromRaw(wrapped.raw() + 400);
    EXPECT_TRUE(wrapped.isZero());
    // An empty value() means the total lies outside the range, and exceeds still compares it
    // correctly.
    EXPECT_FALSE(debits.value());
    EXPECT_TRUE(debits.exceeds(huge));

    // What leaves the range and comes back is exact.
    for (int i = 0; i < 50; ++i)
        debits -= huge;
    EXPECT_EQ(debits.value(), Currency::fromRaw(400));
    // exceeds is strict: a total of 400 does not exceed 400 but does exceed 399.
    EXPECT_FALSE(debits.exceeds(Currency::fromRaw(400)));
    EXPECT_TRUE(debits.exceeds(Currency::fromRaw(399)));
}

TEST(Currency, ProductsSumsAndDifferencesRefuseWhatDoesNotFit)
{
    const auto amount = [](const char* text) { return *Currency::parse(text); };
    const Currency largest = Currency::fromRaw(INT64_MAX);
    const Currency smallest = Currency::fromRaw(INT64_MIN);
    enum Op { Times, TimesInt, Plus, Minus, Divided, Negated };
    const struct {
        const char* what;
        Op op;
        Currency left;
        Currency right;
        std::int64_t factor;
        std::optional<Currency> expected;
    } cases[] = {
        // A pay rate within its box times hours within theirs: 1,844,674,407,370,960 is past the range.
        {"rate x 2,000 hours", Times, amount("922,337,203,685.48"), amount("2000"), 0, std::nullopt},
        {"rate x 1,000 hours", Times, amount("5,000,000,000,000"), amount("1000"), 0, std::nullopt},
        {"largest x 1", Times, largest, amount("1"), 0, largest},
        {"largest x -1", Times, largest, amount("-1"), 0, Currency::fromRaw(-INT64_MAX)},
        {"smallest x -1", Times, smallest, amount("-1"), 0, std::nullopt},
        {"largest x 1.0001", Times, largest, amount("1.0001"), 0, std::nullopt},
        {"rounds to the fourth decimal", Times, amount("0.0001"), amount("0.5"), 0, Currency::fromRaw(1)},
        {"a half of the range x 2", TimesInt, Currency::fromRaw(INT64_MAX / 2), {}, 2,
         Currency::fromRaw(INT64_MAX - 1)},
        {"past a half x 2", TimesInt, Currency::fromRaw(INT64_MAX / 2 + 1), {}, 2, std::nullopt},
        {"twelve budgets of 900,000,000,000,000", TimesInt, amount("900,000,000,000,000"), {}, 12, std::nullopt},
        {"largest + 0.0001", Plus, largest, Currency::fromRaw(1), 0, std::nullopt},
        {"largest + 0", Plus, largest, Currency(), 0, largest},
        {"smallest - 0.0001", Minus, smallest, Currency::fromRaw(1), 0, std::nullopt},
        {"0 - smallest", Minus, Currency(), smallest, 0, std::nullopt},
        {"0 - largest", Minus, Currency(), largest, 0, Currency::fromRaw(-INT64_MAX)},
        {"largest / 0.5", Divided, largest, amount("0.5"), 0, std::nullopt},
        {"largest / 1", Divided, largest, amount("1"), 0, largest},
        {"/ 0", Divided, amount("1"), Currency(), 0, std::nullopt},
        {"-smallest", Negated, smallest, {}, 0, std::nullopt},
        {"-largest", Negated, largest, {}, 0, Currency::fromRaw(-INT64_MAX)},
    };
    for (const auto& c : cases) {
        std::optional<Currency> result;
        switch (c.op) {
        // times rounds its product to four decimals: 0.0001 × 0.5 = 0.00005 becomes raw 1.
        case Times: result = c.left.times(c.right); break;
        // TimesInt multiplies by a plain integer factor, so the right amount is left default.
        case TimesInt: result = c.left.times(c.factor); break;
        case Plus: result = c.left.plus(c.right); break;
        case Minus: result = c.left.minus(c.right); break;
        case Divided: result = c.left.dividedBy(c.right); break;
        case Negated: result = c.left.negated(); break;
        }
        // An optional compares equal to nullopt only when empty, so each refusal must come back
        // empty.
        EXPECT_EQ(result, c.expected) << c.what;
    }
}

// The DeathTest suffix is the googletest naming for tests that expect the process to die.
TEST(CurrencyDeathTest, OperatorsStopRatherThanWrapAround)
{
    const Currency largest = Currency::fromRaw(INT64_MAX);
    EXPECT_DEATH((void)(largest + Currency::fromRaw(1)), "out of range");
    EXPECT_DEATH((void)(Currency::fromRaw(INT64_MIN) - Currency::fromRaw(1)), "out of range");
    EXPECT_DEATH((void)(-Currency::fromRaw(INT64_MIN)), "out of range");
    // A result inside the range passes through the operator without stopping.
    EXPECT_EQ(largest - largest, Currency());
}
