#include "journal/EntryBalances.h"
#include "support/TestBook.h"

namespace {

class EntryBalancesTest : public TestBook {
protected:
    void line(qint64 entry, const QString& date, const QString& debit, const QString& credit)
    {
        addJournalLine({entry, date, "1010", debit, credit});
    }
    // Each entry found as "number|date|difference"; "none" for a difference past the range.
    QStringList found()
    {
        auto entries = UnbalancedEntries(generalDb());
        EXPECT_TRUE(entries) << entries.error().message().toStdString();
        QStringList texts;
        for (const UnbalancedEntry& e : entries.value())
            texts << QString("%1|%2|%3")
                         .arg(e.number)
                         .arg(e.date.toString(Qt::ISODate), e.difference ? e.difference->format() : "none");
        return texts;
    }
};

} // namespace

// By hand: entry 1 balances; entry 2 debits 580.00 against 539.00 and an empty credit; entry 3
// (written after entry 4) keeps only its credit of 539.00, its first line dated 15 March; entry 4
// balances over three lines; entry 6's two debits of 900 trillion pass the largest amount.
TEST_F(EntryBalancesTest, NamesEachEntryWhoseDebitsAndCreditsDiffer)
{
    line(1, "2025-03-01", "100", "null");
    line(1, "2025-03-01", "null", "100");
    line(2, "2025-03-02", "580", "null");
    line(2, "2025-03-02", "null", "539");
    line(2, "2025-03-02", "null", "null");
    line(4, "2025-03-04", "10.50", "null");
    line(4, "2025-03-04", "null", "10");
    line(4, "2025-03-04", "null", ".50");
    line(3, "2025-03-15", "null", "539");
    line(3, "2025-03-16", "0", "null");
    line(6, "2025-03-06", "900,000,000,000,000", "null");
    line(6, "2025-03-06", "900,000,000,000,000", "null");
    EXPECT_EQ(found(), (QStringList{"2|2025-03-02|41.00", "3|2025-03-15|-539.00", "6|2025-03-06|none"}));

    run(generalDb(), "DELETE FROM [Journal] WHERE [Entry Number] <> 1");
    EXPECT_TRUE(found().isEmpty());
}
