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
        EXPECT_EQ(shown.value().number, c.shown);
        EXPECT_EQ(shown.value().stored, c.stored);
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
    EXPECT_EQ(shown.value().number, "300");
    ASSERT_TRUE(own.printed("300", {}, {}).ok());
    EXPECT_EQ(payrollNext(), "301");
    EXPECT_EQ(ledgerNext(), "1011");
}

// Print takes its number before the check comes out, the counter moving past it at once. A number
// the counter was moved past since the proposal read it was taken by another copy of the program
// meanwhile: refused, with the first free number from the counter. One typed below the counter as
// it stood is the user's choice. A check that did not come out gives its number back, unless the
// counter moved on meanwhile.
TEST_F(PrintedChecksTest, ACheckTakesItsNumberAsItPrintsUnlessAnotherCopyTookIt)
{
    const PrintedChecks::Numbering ledger = PrintedChecks::ledgerNumbering(generalDb());
    const struct {
        const char* name;
        const char* seen;   // the counter as the proposal read it
        const char* stored; // the counter at Print
        const char* number;
        const char* offered; // for a refused number
        const char* next;
    } cases[] = {
        {"the number proposed", "1001", "1001", "1001", "", "1002"},
        {"taken meanwhile", "1001", "1002", "1001", "1002", "1002"},
        {"it and the next taken meanwhile", "1001", "1003", "1002", "1003", "1003"},
        {"a number above those taken", "1001", "1002", "1005", "", "1006"},
        {"a number below the counter as it stood", "1010", "1012", "1004", "", "1012"},
        {"no counter as it was proposed", "", "1002", "1001", "1002", "1002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLedgerSetting("Check Number", c.stored);
        auto taken = ledger.take(c.number, "Ada Byron", c.seen);
        ASSERT_TRUE(taken.ok()) << taken.error().message().toStdString();
        EXPECT_EQ(taken->refused ? taken->refused->proposed : QString(), QString(c.offered));
        EXPECT_EQ(ledgerNext(), QString(c.next));
    }
    setLedgerSetting("Check Number", "1002");
    auto refused = ledger.take("1001", "Ada Byron", "1001");
    ASSERT_TRUE(refused.ok() && refused->refused);
    EXPECT_EQ(refused->refused->message,
              "Check number 1001 has been taken by another copy of the program since it "
              "was proposed.\nThe check is not printed. Check number 1002 is proposed "
              "instead.");

    setLedgerSetting("Check Number", "1001");
    auto taken = ledger.take("1001", "Ada Byron", "1001");
    ASSERT_TRUE(taken.ok());
    ASSERT_EQ(ledgerNext(), "1002");
    ASSERT_TRUE(ledger.giveBack(taken.value()).ok());
    EXPECT_EQ(ledgerNext(), "1001");
    taken = ledger.take("1001", "Ada Byron", "1001");
    ASSERT_TRUE(taken.ok());
    setLedgerSetting("Check Number", "1005"); // the other copy printed 1002 to 1004
    ASSERT_TRUE(ledger.giveBack(taken.value()).ok());
    EXPECT_EQ(ledgerNext(), "1005");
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

// A check printed for 498.00 to Ada Byron, dated 3/1/2025, made out on paper to "A. BYRON" with a
// stub, is posted only as printed: the journal writer gives an entry that carries its number with
// another amount, payee, date or stub back untouched, whatever is confirmed. An entry posted as
// printed puts the check in the books, its bank line naming the payee on the paper, after which the
// number is an ordinary used one.
TEST_F(PrintedChecksTest, APrintedCheckIsPostedOnlyForTheWorkItWasPrintedFor)
{
    const PrintedChecks::Numbering ledger = PrintedChecks::ledgerNumbering(generalDb());
    const QVector<QVariantList> stub{{"GROSS PAY", "498.00"},
                                     {"NET PAY", Currency::parse("498")->toPlainString()}};
    ASSERT_TRUE(
        ledger.printed("1001", Currency::parse("498.00"), "Ada Byron ", QDate(2025, 3, 1), " A. BYRON", stub)
            .ok());
    struct Work {
        const char* amount = "498.00";
        QString payee = "Ada Byron";
        QDate date{2025, 3, 1};
        QVector<QVariantList> stub{{"GROSS PAY", "498"}, {"NET PAY", "498.0000"}};
    };
    auto post = [this](const Work& work) {
        JournalWriter::Posting posting;
        posting.books.db = generalDb();
        posting.confirmedChecks = {"1001"};
        posting.checkStub = PrintedChecks::stubOf(work.stub);
        posting.entries = [=](const QSqlDatabase&) -> Result<QVector<JournalWriter::Entry>> {
            const auto paid = Currency::parse(work.amount);
            return QVector<JournalWriter::Entry>{{'W',
                                                  0,
                                                  {{"5100", work.date, work.payee, paid, {}, {}, " "},
                                                   {"1010", work.date, work.payee, {}, paid, "1001", " "}},
                                                  QString("1001")}};
        };
        return JournalWriter::post(posting);
    };
    struct Changed {
        const char* name;
        Work work;
    };
    const Changed changed[] = {
        {"another amount", {.amount = "664.00"}},
        {"another payee", {.payee = "Carl Diaz"}},
        {"another date", {.date = QDate(2025, 3, 4)}},
        {"another stub", {.stub = {{"GROSS PAY", "550"}, {"NET PAY", "498"}}}},
    };
    for (const auto& c : changed) {
        SCOPED_TRACE(c.name);
        auto posted = post(c.work);
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
        EXPECT_EQ(posted->changedChecks, QStringList{"1001"});
        EXPECT_EQ(posted->bankAccount, "1010");
        EXPECT_FALSE(posted->written());
        EXPECT_EQ(count(generalDb(), "Journal"), 0);
    }
    auto asPrinted = post({.amount = "498.004"});
    ASSERT_TRUE(asPrinted.ok());
    EXPECT_TRUE(asPrinted->written());
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number], [Description] FROM [Journal] ORDER BY rowid"),
              (QStringList{"5100|Ada Byron", "1010|A. BYRON"}));
    // In the books now: a later entry under that number is an ordinary use of a used number.
    auto again = post({.amount = "10.00", .payee = "Rent"});
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->written());
    EXPECT_EQ(count(generalDb(), "Journal"), 4);
}

// A trial before a check is printed takes the work through the posting's rules and writes nothing:
// a line before the books' year is refused in the posting's words, and work that would post
// leaves the journal and the next check number as they were.
TEST_F(PrintedChecksTest, ATrialRefusesAsThePostingWouldAndWritesNothing)
{
    setBooksYear("2025-01-01", "2025-12-31");
    setProgramYear("2025-01-01", "2025-12-31");
    auto trial = [this](const QDate& date) {
        JournalWriter::Posting posting;
        posting.books.db = generalDb();
        posting.trial = JournalWriter::Posting::Trial::Unbalanced;
        posting.entries = [=](const QSqlDatabase&) -> Result<QVector<JournalWriter::Entry>> {
            const auto paid = Currency::parse("40");
            return QVector<JournalWriter::Entry>{
                {'G', 0, {{"1010", date, "Oil", {}, paid, "1001", " "}}, QString("1001")}};
        };
        return JournalWriter::post(posting);
    };
    auto refused = trial(QDate(2024, 12, 28));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(),
              "The date 12/28/2024 lies before the fiscal year 1/1/2025 - 12/31/2025. Nothing was posted.");
    EXPECT_TRUE(trial(QDate(2025, 1, 2)).ok());
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(ledgerNext(), "1001");
}
