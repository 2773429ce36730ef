/*
 * Checks how the journal list's sort order is chosen and what SQL is built for it. The fixture
 * opens the books, adds two chart accounts and five journal lines on interleaved dates. `listed`
 * runs any built query and reads back its entry numbers in the order returned. One test maps the
 * dialog's two option flags to a key and a direction and reads direction text. The others run the
 * generated lists against the fixture's rows and check that sorting by a heading refuses names
 * outside the list's columns.
 */
#include "StagedLine.h"
#include "support/TestBook.h"

#include "ledger/JournalSort.h"
#include "ledger/LedgerMessages.h"

using JournalSort::Direction;
using JournalSort::Key;

namespace {

class JournalSortTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        addAccount("1000", "R", "A", "0", "Cash");
        addAccount("4100", "R", "A", "0", "Offerings");
        // Entries 1 and 4 share 2025-03-01 and entries 2 and 3 share 2025-03-02, so a date sort
        // must break ties by entry number. Amounts rise with the entry number, so an ascending
        // credit sort also gives 1 to 4.
        addJournalLine({1, "2025-03-01", "4100", "null", "0.10"});
        addJournalLine({2, "2025-03-02", "4100", "null", "0.20"});
        addJournalLine({3, "2025-03-02", "4100", "null", "0.30"});
        addJournalLine({4, "2025-03-01", "4100", "null", "0.40"});
        // Account 9999 has no Chart row, and the list joins Chart with an inner join, so entry 5
        // is dropped and every expected list holds only entries 1 to 4.
        addJournalLine({5, "2025-03-05", "9999", "null", "0.50"}); // its account is gone from the chart
    }
    QStringList listed(const QString& sql)
    {
        // Wrapping the built statement as a subquery lets one column be read from any list query,
        // whatever its own select list, in the order its ORDER BY gives.
        return rows(generalDb(), "SELECT [Entry Number] FROM (" + sql + ")");
    }
};

} // namespace

TEST(JournalSortChoice, DialogOptionsGiveKeyAndDirection)
{
    struct Case {
        bool optionSort1;
        bool optionOrder1;
        Key key;
        Direction direction;
    };
    // The first flag picks the key (false: entry number, true: transaction date) and the second
    // picks the direction (false: descending, true: ascending).
    const Case cases[] = {
        {false, false, Key::EntryNumber, Direction::Descending},
        {false, true, Key::EntryNumber, Direction::Ascending},
        {true, false, Key::TransactionDate, Direction::Descending},
        {true, true, Key::TransactionDate, Direction::Ascending},
    };
    for (const Case& c : cases) {
        const auto choice = JournalSort::fromDialog(c.optionSort1, c.optionOrder1);
        EXPECT_EQ(choice.key, c.key);
        EXPECT_EQ(choice.direction, c.direction);
    }
    EXPECT_EQ(JournalSort::directionText(Direction::Ascending), "ASC");
    EXPECT_EQ(JournalSort::directionFromText("asc"), Direction::Ascending);
    // Direction text becomes one of the two enum values. Here the text with a statement appended
    // yields Descending, and only that value is passed on.
    EXPECT_EQ(JournalSort::directionFromText("DESC; DROP TABLE Journal"), Direction::Descending);
}

TEST_F(JournalSortTest, ListIsOrderedByEntryOrByDateThenEntryInTheChosenDirection)
{
    // The default choice gives this exact text: the journal joined to Chart for the account name,
    // ordered by entry number descending.
    EXPECT_EQ(
        JournalSort::journalList({Key::EntryNumber, Direction::Descending}),
        "Select Journal.*, Chart.[Account Name] FROM Journal INNER JOIN Chart ON Journal.[Account Number] = "
        "Chart.[Account Number] ORDER BY Journal.[Entry Number] DESC");
    struct Case {
        Key key;
        Direction direction;
        QStringList entries;
    };
    // Date descending, traced: 2025-03-02 holds entries 2 and 3 and comes first, then 2025-03-01
    // with 1 and 4. With entries also descending within a date, this gives 3, 2, 4, 1.
    const Case cases[] = {
        {Key::EntryNumber, Direction::Ascending, {"1", "2", "3", "4"}},
        {Key::EntryNumber, Direction::Descending, {"4", "3", "2", "1"}},
        // The direction orders the dates and the entries of one date alike.
        {Key::TransactionDate, Direction::Descending, {"3", "2", "4", "1"}},
        {Key::TransactionDate, Direction::Ascending, {"1", "4", "2", "3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(JournalSort::journalList({c.key, c.direction})), c.entries);
}

TEST_F(JournalSortTest, HeadingSortAcceptsOnlyTheListsColumns)
{
    // The lower-case "credit" is accepted as the Credit column. Credits of 0.10 to 0.40 rise with
    // the entry, so the ascending order is 1 to 4.
    auto byCredit = JournalSort::journalListByColumn("credit", Direction::Ascending);
    ASSERT_TRUE(byCredit.ok());
    EXPECT_EQ(listed(byCredit.value()), (QStringList{"1", "2", "3", "4"}));

    // "Account Name" is refused for the journal list but accepted for the recurring list below.
    // The bracketed text with a statement appended and the empty name are refused too, each quoted
    // in the message.
    for (const char* field : {"Account Name", "Debit] DESC; DROP TABLE [Journal", ""}) {
        auto refused = JournalSort::journalListByColumn(field, Direction::Ascending);
        ASSERT_FALSE(refused.ok()) << field;
        EXPECT_EQ(refused.error().number, LedgerText::CannotSortOnField);
        EXPECT_EQ(refused.error().text, "You can not sort on field " + QString(field));
    }

    // Account 1000 was added as Cash and 4100 as Offerings, so an ascending account-name sort puts
    // Monthly entry 2 (Cash) before entry 1 (Offerings).
    run(generalDb(), "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date]) "
                   "VALUES (1, '4100', '2025-04-01'), (2, '1000', '2025-04-01')");
    auto recurring = JournalSort::recurringListByColumn("Account Name", Direction::Ascending);
    ASSERT_TRUE(recurring.ok());
    EXPECT_EQ(listed(recurring.value()), (QStringList{"2", "1"}));
    // The recurring list with no arguments also returns 2 then 1 for these two rows.
    EXPECT_EQ(listed(JournalSort::recurringList()), (QStringList{"2", "1"}));
}
