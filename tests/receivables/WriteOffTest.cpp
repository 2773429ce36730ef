/*
 * Tests the write-off of an invoice's open balance. It posts one two-line journal entry, numbered
 * after the highest entry, that debits the chosen account and credits 1200. It then brings the
 * invoice's balance to 0.00 and keeps its amount and payment fields. Each refusal must leave the
 * journal and the balance as they were. The confirmation question's wording is also checked.
 */
#include <functional>

#include "receivables/ReceivablesBook.h"
#include "receivables/WriteOff.h"
#include "resources/StringTable.h"

// Customer 1 owes invoice 57 (1,234.50); the journal's highest entry is 40000.
class WriteOffBook : public ReceivablesBook {
protected:
    // The two lines of entry 40000 make it the highest entry, so the write-off must take 40001.
    // The check number and date paid set here must come through the write-off unchanged.
    void SetUp() override
    {
        ReceivablesBook::SetUp();
        addInvoice(1, 57, "2025-01-05", "1500", "1234.50");
        run(others(), "UPDATE [Invoice] SET [Check Number] = 'C1', [Date Paid] = '2025-01-20'");
        addJournalLine({40000, "2025-01-10", "4200", "5", "null"});
        addJournalLine({40000, "2025-01-10", "1200", "null", "5"});
    }

    // The balance is given as shown on screen, with its thousands separator; "1,234.50" has to
    // match the stored 1234.50, or the "balance changed" case below refuses it.
    WriteOff::Request request() const
    {
        return {others(), generalPath(), 1, "57", "1,234.50", "4100", QDate(2025, 3, 1)};
    }

    // Only entries above the seeded 40000 are read, in the order they were inserted. Debit and
    // Credit are listed so that they compare as two-decimal amounts, as the expected "1234.50"
    // shows.
    QStringList newLines() const
    {
        return rows(general(),
                    "SELECT [Entry Number], [Account Number], [Transaction Date], [Description], [Debit], "
                    "[Credit], [Check Number], [Costcenter], [Module] FROM [Journal] WHERE [Entry Number] > "
                    "40000 ORDER BY rowid",
                    {"Debit", "Credit"});
    }
};

TEST_F(WriteOffBook, DebitsTheChosenAccountAndClosesTheInvoice)
{
    auto done = WriteOff::writeOff(request());
    ASSERT_TRUE(done.ok()) << done.error().message().toStdString();
    // The seeded highest entry 40000 plus one.
    EXPECT_EQ(done->entryNumber, 40001);
    EXPECT_EQ(done->message, "$1,234.50 written off.");
    EXPECT_EQ(newLines(),
              (QStringList{
                  "40001|4100|2025-03-01|Write Off Bad Debt - Acme Church Supply|1234.50|null|null| |R",
                  "40001|1200|2025-03-01|Write Off Bad Debt - Acme Church Supply|null|1234.50|null| |R"}));
    // The balance drops to 0.00 while the amount 1500.00 and the earlier payment's check number
    // and date stay.
    EXPECT_EQ(rows(others(), "SELECT [Balance], [Amount], [Check Number], [Date Paid] FROM [Invoice]",
                   {"Balance", "Amount"}),
              QStringList{"0.00|1500.00|C1|2025-01-20"});
}

TEST_F(WriteOffBook, DescriptionIsCutToItsColumn)
{
    // The prefix "Write Off Bad Debt - " has 21 characters, so with a 40-character name the
    // description would be 61 long; left(60) keeps 39 of the N's.
    const QString name = QString(40, QChar('N'));
    run(others(), "UPDATE [Customers] SET [Company Name] = ? WHERE [ID] = 1", {name});
    ASSERT_TRUE(WriteOff::writeOff(request()).ok());
    EXPECT_EQ(rows(general(), "SELECT DISTINCT [Description] FROM [Journal] WHERE [Entry Number] = 40001"),
              QStringList{("Write Off Bad Debt - " + name).left(60)});
}

TEST_F(WriteOffBook, RefusesAndChangesNothing)
{
    // The message is matched as a substring, so the read-only case's empty text only checks that
    // the write-off is refused.
    const struct {
        const char* name;
        std::function<void(WriteOff::Request&)> change;
        QString message;
    } cases[] = {
        {"no account", [](WriteOff::Request& r) { r.account.clear(); }, WriteOff::noAccountText()},
        {"blank row", [](WriteOff::Request& r) { r.invoiceNumberText.clear(), r.balanceText.clear(); },
         "Choose"},
        {"balance changed", [](WriteOff::Request& r) { r.balanceText = "1,234.00"; },
         "Invoice 57 was changed by another copy: its balance is now 1,234.50. Nothing was posted."},
        {"another customer", [](WriteOff::Request& r) { r.customerId = 2; },
         "Invoice 57 is no longer in the books. Nothing was posted."},
        {"injected failure",
         [this](WriteOff::Request&) {
             // The trigger makes the invoice update fail after the journal could have been
             // written; the journal must still hold only the two seeded lines.
             run(others(), "CREATE TRIGGER [Fail] BEFORE UPDATE ON [Invoice] BEGIN SELECT RAISE(ABORT, 'disk "
                           "full'); END");
         },
         "disk full"},
        {"read-only user", [](WriteOff::Request&) { UserPermission = 1; }, ""},
    };
    // After each case the trigger is dropped and the permission reset, so no case carries into the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = request();
        c.change(r);
        auto done = WriteOff::writeOff(r);
        ASSERT_FALSE(done.ok());
        EXPECT_TRUE(done.error().message().contains(c.message)) << done.error().message().toStdString();
        EXPECT_EQ(count(general(), "Journal"), 2);
        EXPECT_EQ(rows(others(), "SELECT [Balance] FROM [Invoice]", {"Balance"}), QStringList{"1234.50"});
        run(others(), "DROP TRIGGER IF EXISTS [Fail]");
        UserPermission = 0;
    }
}

// The spacing stands as the expected text has it: a space after the dollar sign and two spaces
// after "From".
TEST(WriteOffQuestion, NamesCustomerBalanceAndInvoice)
{
    EXPECT_EQ(WriteOff::question("ACME LTD", "1,234.50", "57"),
              "ACME LTD\n\nWrite off $ 1,234.50 From  Invoice Number 57?");
}
