#include "journal/JournalWriter.h"
#include "support/TestBook.h"

using namespace JournalWriter;

namespace {

// A small chart: a heading, the bank and the rent, a subtotal; the next check is 1001.
class PostableAccountsTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        createGeneral();
        addAccounts({"1000|Assets|H", "1010|Bank|L|A|500", "1090|Total Cash|S", "5100|Rent|r"});
        setLedgerSetting("Bank", "1010");
        setLedgerSetting("Check Number", "1001");
    }

    static Line line(const QString& account, std::optional<Currency> debit, std::optional<Currency> credit)
    {
        Line l;
        l.account = account;
        l.date = QDate(2025, 3, 15);
        l.description = "Rent";
        l.debit = debit;
        l.credit = credit;
        return l;
    }
};

} // namespace

// Whatever module posts, a line on an account that is not a postable account of the chart (one the
// chart lacks, a heading, a subtotal) refuses the whole entry, naming the account: no line is
// written and the check number stays.
TEST_F(PostableAccountsTest, ALineOnAnAccountNoStatementShowsRefusesTheEntry)
{
    const Currency amount = Currency::fromUnits(300);
    struct Case {
        QChar module;
        QString debitAccount;
        QString creditAccount;
        QString refusal; // empty: posted
    };
    const Case cases[] = {
        {'R', "1010", "9999",
         "Account 9999 is not a postable account of the chart of accounts. Nothing was posted."},
        {'G', "1000", "1010",
         "Account 1000 is not a postable account of the chart of accounts. Nothing was posted."},
        {'M', "5100", "1090",
         "Account 1090 is not a postable account of the chart of accounts. Nothing was posted."},
        {'C', "5100", "1010", ""},
        {'P', "5100", "1010", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.module).toStdString() + " " + c.debitAccount.toStdString() + "/"
                     + c.creditAccount.toStdString());
        const int before = count(generalDb(), "Journal");
        Entry entry{
            c.module, 0, {line(c.debitAccount, amount, {}), line(c.creditAccount, {}, amount)}, "1001"};
        entry.lines[1].checkNumber = "1001";
        auto posted = post(Books{generalDb(), "main"}, entry);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
            EXPECT_EQ(count(generalDb(), "Journal"), before + 2);
            setLedgerSetting("Check Number", "1001");
            run(generalDb(), "DELETE FROM [Journal]");
            continue;
        }
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.error().message(), c.refusal);
        EXPECT_EQ(count(generalDb(), "Journal"), before);
        EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"1001"});
    }
}
