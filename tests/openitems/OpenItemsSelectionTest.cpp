/*
 * Runs each amount-box text through addToAmount and takeFromAmount with 50.00 under both
 * unreadable-amount rules, and expects either a formatted result or refusal 482.
 */
#include "openitems/OpenItemsSelection.h"

#include <gtest/gtest.h>

using namespace OpenItems;

// The amount box as invoices of 50.00 move to and from the list to pay, under either rule for a
// text that is no amount ("" for a refusal).
TEST(OpenItemsAmountBox, FollowsTheMovesAndTakesOrRefusesATextThatIsNoAmount)
{
    // A null in added marks a case where both calls refuse.
    struct Case {
        const char* box;
        UnreadableAmount rule;
        const char* added;
        const char* taken;
    };
    const Case cases[] = {
        {"", UnreadableAmount::CountsAsZero, "50.00", ""},
        {"", UnreadableAmount::Refused, "50.00", ""},
        {"1,200.00", UnreadableAmount::Refused, "1,250.00", "1,150.00"},
        {"20", UnreadableAmount::CountsAsZero, "70.00", "-30.00"},
        {"ten", UnreadableAmount::CountsAsZero, "50.00", "-50.00"},
        {"ten", UnreadableAmount::Refused, nullptr, nullptr},
    };
    // 5000 cents is 50.00, so a box of "20" becomes "70.00" when added to and "-30.00" when taken
    // from.
    const Currency fifty = Currency::fromCents(5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.rule == UnreadableAmount::Refused ? " refused" : " as zero"));
        const auto added = addToAmount(c.box, fifty, c.rule);
        const auto taken = takeFromAmount(c.box, fifty, c.rule);
        // A null in added alone selects the refusal branch; taken is then expected to fail too.
        if (!c.added) {
            ASSERT_FALSE(added.ok());
            ASSERT_FALSE(taken.ok());
            // Only the refusal from the add is inspected; the take's refusal is checked just for
            // failing.
            EXPECT_EQ(added.error().message(), "Enter a currency value.");
            EXPECT_EQ(added.error().number.value, 482);
            continue;
        }
        ASSERT_TRUE(added.ok());
        ASSERT_TRUE(taken.ok());
        EXPECT_EQ(added.value(), c.added);
        EXPECT_EQ(taken.value(), c.taken);
    }
}
