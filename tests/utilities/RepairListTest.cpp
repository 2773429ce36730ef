#include "utilities/DataRepair.h"

#include <gtest/gtest.h>

// A kept line of an entry that no longer balances is named by the side that carries its amount,
// whether the other side holds nothing or 0: the journal holds both.
TEST(RepairListTest, AKeptLineIsNamedByTheSideThatCarriesItsAmount)
{
    struct Case {
        QVariant debit;
        QVariant credit;
        const char* named;
    };
    const QVariant none;
    const qint64 amount = 3060900; // 306.09 in ten-thousandths
    const Case cases[] = {
        {none, amount, "credit 306.09 on 1010"}, {0, amount, "credit 306.09 on 1010"},
        {amount, none, "debit 306.09 on 1010"},  {amount, 0, "debit 306.09 on 1010"},
        {0, none, "debit 0.00 on 1010"},         {none, 0, "credit 0.00 on 1010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataRepair::keptLine("1010", c.debit, c.credit).toStdString(), c.named)
            << c.debit.toString().toStdString() << " | " << c.credit.toString().toStdString();
}
