/*
 * Tests the payment-selection helpers: the order in which Pay All takes the grid's rows, how the
 * check amount text follows invoices moved on or off the payment, and the listing of vendors with
 * open items and their invoices.
 */
#include "PayablesBook.h"

#include "payables/PaymentSelection.h"

using namespace PaymentSelection;

TEST(PaymentSelection, PayAllTakesTheRowsFromTheCurrentOneDownThenUp)
{
    // With 4 rows and row 1 current, the order is 1, then down through 2 and 3, then up to 0.
    EXPECT_EQ(payAllOrder(4, 1), (QVector<int>{1, 2, 3, 0}));
    EXPECT_EQ(payAllOrder(4, 0), (QVector<int>{0, 1, 2, 3}));
    EXPECT_EQ(payAllOrder(4, 3), (QVector<int>{3, 2, 1, 0}));
    EXPECT_EQ(payAllOrder(1, 0), (QVector<int>{0}));
}

TEST(PaymentSelection, TheCheckAmountFollowsTheMovedInvoices)
{
    EXPECT_EQ(addToCheck("", Currency::fromCents(123450)), "1,234.50");
    // A credit note's negative cents lower the amount: 1,234.50 - 30.00 gives 1,204.50.
    EXPECT_EQ(addToCheck("1,234.50", Currency::fromCents(-3000)), "1,204.50");
    EXPECT_EQ(takeFromCheck("1,204.50", Currency::fromCents(100000)), "204.50");
    // Taking from an empty amount leaves it empty.
    EXPECT_EQ(takeFromCheck("", Currency::fromCents(100000)), "");
}

class PaymentSelectionTest : public PayablesBook {};

TEST_F(PaymentSelectionTest, ListsTheVendorsWithOpenItemsAndTheirInvoicesAndCreditNotes)
{
    addVendor(1, "Beta");
    addVendor(2, "Alpha");
    addVendor(3, "Paid Up");
    addPayable(1, "B-1", 10000, "2025-03-01", "001");
    addPayable(1, "B-1", 10000, "2025-03-01", "002");
    addPayable(1, "B-CR", -2500, QString());
    addPayable(1, "B-OLD", 0);
    addPayable(2, "A-1", 5000);
    addPayable(3, "P-1", 0);

    auto vendors = vendorsWithOpenItems(others());
    ASSERT_TRUE(vendors.ok());
    ASSERT_EQ(vendors.value().size(), 2);
    // Alpha is listed before Beta although it was added later.
    EXPECT_EQ(vendors.value()[0].name, "Alpha");
    EXPECT_EQ(vendors.value()[1].id, 1);

    auto listed = invoices(others(), 1);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value().size(), 3);
    EXPECT_NE(listed.value()[0].rowId, listed.value()[1].rowId);
    EXPECT_EQ(listed.value()[0].cells(), (QStringList{"B-1", "3/1/2025", "100.00"}));
    EXPECT_EQ(listed.value()[2].cells(), (QStringList{"B-CR", "", "-25.00"}));
}
