#include "support/TestBook.h"

#include "journal/JournalWriter.h"
#include "journal/PrintedChecks.h"
#include "journal/ScratchpadTransfer.h"
#include "journal/StagedLines.h"

namespace {

class PrintedChecksTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        addAccounts({"1010|Checking|L", "1020|Savings|L", "5100|Salaries|R"});
        setLedgerSetting("Bank", "1010");
        setLedgerSetting("Check Number", "1001");
    }
    QString ledgerNext() const { return rows(generalDb(), "SELECT [Check Number] FROM [System]").value(0); }
    QString payrollNext() const { return rows(othersDb(), "SELECT [Check Number] FROM [System]").value(0); }
};

} // namespace

TEST_F(PrintedChecksTest, TheProposalIsNeverANumberTheCounterPassedOrTheBankCarries)
{
    const PrintedChecks::Numbering counter = PrintedChecks::ledgerNumbering(generalDb());
    const struct {
        const char* stored;
        const char* proposal;
        const char* shown;
    } cases[] = {
        {"1001", "1001", "1001"}, // the stored number as it stands
        {"1001", "1005", "1005"}, // a caller's higher number is kept
        {"1004", "1001", "1004"}, // another window printed meanwhile: the stored number
        {"1004", "", "1004"},     // no proposal
        {"1006", "1001", "1007"}, // 1006 is on the bank already (below): the next free one
        {"", "", ""},             // no counter, no proposal: nothing to show
    };
    check("2025-03-01", "1010", "50", "1006");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + std::string("/") + c.proposal);
        setLedgerSetting("Check Number", c.stored);
        auto shown = counter.propose(c.proposal);
        ASSERT_TRUE(shown.ok()) << shown.error().message().toStdString();
        EXPECT_EQ(shown.value(), c.shown);
    }
}

TEST_F(PrintedChecksTest, ANumberTheBankCarriesIsRefusedWithTheNextFreeOne)
{
    check("2025-03-01", "1010", "50", "1001");
    check("2025-03-02", "1010", "60", "1002");
    check("2025-03-03", "1020", "70", "1003"); // another account: not the counter's bank
    const PrintedChecks::Numbering counter = PrintedChecks::ledgerNumbering(generalDb());
    auto free = counter.refuse("1003");
    ASSERT_TRUE(free.ok());
    EXPECT_FALSE(free.value().has_value());
    auto refused = counter.refuse("1002");
    ASSERT_TRUE(refused.ok());
    ASSERT_TRUE(refused.value().has_value());
    EXPECT_EQ(refused.value()->proposed, "1003");
    EXPECT_EQ(refused.value()->message, "Check number 1002 has already been used on bank account 1010.\n"
                                        "The check is not printed. Check number 1003 is proposed instead.");
}

TEST_F(PrintedChecksTest, APrintedCheckMovesItsCounterAtOnceAndNeverBackwards)
{
    const PrintedChecks::Numbering ledger = PrintedChecks::ledgerNumbering(generalDb());
    const struct {
        const char* printed;
        const char* next;
    } steps[] = {{"1001", "1002"}, {"1001", "1002"}, {"1010", "1011"}, {"1003", "1011"}, {"", "1011"}};
    for (const auto& s : steps) {
        auto next = ledger.printed(s.printed, {}, {});
        ASSERT_TRUE(next.ok()) << s.printed;
        EXPECT_EQ(next.value(), s.next) << s.printed;
        EXPECT_EQ(ledgerNext(), s.next) << s.printed;
    }

    // A payroll paying from a bank of its own keeps its own counter: only that one moves.
    setPayrollSetting("Check Number", "300");
    const PrintedChecks::Numbering own(generalDb(), othersDb(), {CheckCounter::File::Others, "1020"});
    auto shown = own.propose("300");
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(shown.value(), "300");
    ASSERT_TRUE(own.printed("300", {}, {}).ok());
    EXPECT_EQ(payrollNext(), "301");
    EXPECT_EQ(ledgerNext(), "1011");
}

// The journal's posting moves the counter past the checks its lines carry, not past a number the
// window happened to show: an entry without a check line leaves it alone.
TEST_F(PrintedChecksTest, PostingMovesTheCounterPastTheChecksTheLinesCarry)
{
    const struct {
        const char* name;
        QStringList creditChecks; // check numbers of the two credit lines ("" none)
        const char* next;
    } cases[] = {
        {"no check line", {"", ""}, "1001"},
        {"one check", {"1001", ""}, "1002"},
        {"the highest of two", {"1004", "1002"}, "1005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLedgerSetting("Check Number", "1001");
        StagedLines::Line line;
        line.entryNumber = 1;
        line.date = QDate(2025, 3, 1);
        line.description = "Payment";
        line.costCenter = " ";
        line.module = StagedLines::JournalModule;
        line.accountNumber = "5100";
        ASSERT_TRUE(StagedLines::stage(systemDb(), line, StagedLines::Side::Debit, "30").ok());
        for (const QString& number : c.creditChecks) {
            line.accountNumber = "1010";
            line.checkNumber = number;
            ASSERT_TRUE(StagedLines::stage(systemDb(), line, StagedLines::Side::Credit, "15").ok());
        }
        ScratchpadTransfer::Request request;
        request.generalDb = generalDb();
        request.systemDbPath = systemPath();
        auto moved = ScratchpadTransfer::move(request);
        ASSERT_TRUE(moved.ok()) << moved.error().message().toStdString();
        EXPECT_EQ(moved.value().lines, 3);
        EXPECT_EQ(ledgerNext(), c.next);
    }
}

// A check printed for 498.00 to Ada Byron is posted only as printed: the journal writer gives an
// entry that carries its number with another amount or payee back untouched, whatever is
// confirmed, and an entry posted as printed puts the check in the books, after which the number is
// an ordinary used one.
TEST_F(PrintedChecksTest, APrintedCheckIsPostedOnlyForTheAmountAndPayeeItWasPrintedFor)
{
    const PrintedChecks::Numbering ledger = PrintedChecks::ledgerNumbering(generalDb());
    ASSERT_TRUE(ledger.printed("1001", Currency::parse("498.00"), "Ada Byron ").ok());
    auto post = [this](const char* amount, const QString& description) {
        JournalWriter::Posting posting;
        posting.books.db = generalDb();
        posting.confirmedChecks = {"1001"};
        posting.entries = [=](const QSqlDatabase&) -> Result<QVector<JournalWriter::Entry>> {
            const QDate date(2025, 3, 1);
            const auto paid = Currency::parse(amount);
            return QVector<JournalWriter::Entry>{
                {'W', 0, {{"5100", date, description, paid, {}, {}, " "}, {"1010", date, description, {}, paid, "1001", " "}},
                 QString("1001")}};
        };
        return JournalWriter::post(posting);
    };
    const struct {
        const char* name;
        const char* amount;
        QString payee;
    } changed[] = {
        {"another amount", "664.00", "Ada Byron"},
        {"another payee", "498.00", "Carl Diaz"},
    };
    for (const auto& c : changed) {
        SCOPED_TRACE(c.name);
        auto posted = post(c.amount, c.payee);
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
        EXPECT_EQ(posted->changedChecks, QStringList{"1001"});
        EXPECT_EQ(posted->bankAccount, "1010");
        EXPECT_FALSE(posted->written());
        EXPECT_EQ(count(generalDb(), "Journal"), 0);
    }
    auto asPrinted = post("498.004", "Ada Byron");
    ASSERT_TRUE(asPrinted.ok());
    EXPECT_TRUE(asPrinted->written());
    EXPECT_EQ(count(generalDb(), "Journal"), 2);
    // In the books now: a later entry under that number is an ordinary use of a used number.
    auto again = post("10.00", "Rent");
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->written());
    EXPECT_EQ(count(generalDb(), "Journal"), 4);
}
