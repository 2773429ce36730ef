#include "journal/StagedLines.h"
#include "journal/ScratchpadTransfer.h"
#include "support/TestBook.h"

#include <QDate>

using StagedLines::Side;

namespace {

constexpr QChar G = StagedLines::JournalModule;
constexpr QChar M = StagedLines::RecurringModule;
constexpr QChar P = StagedLines::PayablesModule;

// Scratchpad shared by three windows at once: the ledger's journal entry, its recurring entry and
// a payables invoice, all keyed under entry number 1.
class StagedLinesTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        run(generalDb(), "UPDATE [System] SET [Bank] = '1010', [Check Number] = '1001'");
        addAccounts({"1010|Bank|L", "2100|Payables|L", "5100|Rent|R", "5200|Repairs|R"});
    }

    void stage(QChar module, const QString& account, Side side, const QString& amount)
    {
        StagedLines::Line line;
        line.entryNumber = 1;
        line.accountNumber = account;
        line.date = QDate(2025, 3, 15);
        line.description = QString("Line of %1").arg(module);
        line.module = module;
        auto staged = StagedLines::stage(systemDb(), line, side, amount);
        ASSERT_TRUE(staged.ok()) << staged.error().message().toStdString();
    }

    // The invoice's two lines: 5200 Dr and the payables account 2100 Cr.
    void stageInvoice(const QString& amount)
    {
        stage(P, "2100", Side::Credit, amount);
        stage(P, "5200", Side::Debit, amount);
    }

    QStringList staged() const
    {
        return rows(systemDb(),
                    "SELECT [Module], [Account Number], [Debit], [Credit] FROM [Scratchpad] ORDER BY rowid",
                    {"Debit", "Credit"});
    }
    QStringList journal() const
    {
        return rows(generalDb(),
                    "SELECT [Account Number], [Debit], [Credit], [Module] FROM [Journal] ORDER BY rowid",
                    {"Debit", "Credit"});
    }
    qint64 firstRowOf(QChar module) const
    {
        return boundRows(systemDb(), "SELECT min(rowid) FROM [Scratchpad] WHERE [Module] = ?",
                         {QString(module)})
            .value(0)
            .toLongLong();
    }

    ScratchpadTransfer::Request request(EntryNumbers::Book book, QChar module, Currency total,
                                        int lines) const
    {
        ScratchpadTransfer::Request r;
        r.generalDb = generalDb();
        r.systemDbPath = systemPath();
        r.book = book;
        r.module = module;
        r.shown = StagedLines::ShownEntry{1, {total, total, lines}};
        return r;
    }
};

} // namespace

TEST_F(StagedLinesTest, EachModuleTotalsChangesAndEmptiesOnlyItsOwnLines)
{
    stage(G, "5100", Side::Debit, "20");
    stageInvoice("30");
    stage(M, "5100", Side::Debit, "7");
    const QStringList all = staged();

    auto journalTotals = StagedLines::totals(systemDb(), G);
    ASSERT_TRUE(journalTotals.ok());
    EXPECT_EQ(journalTotals->debit.format(), "20.00");
    EXPECT_EQ(journalTotals->credit.format(), "0.00");
    EXPECT_EQ(journalTotals->lines, 1);
    EXPECT_TRUE(StagedLines::totals(systemDb(), P)->balanced());
    EXPECT_EQ(StagedLines::totals(systemDb(), P)->lines, 2);

    auto invoice = StagedLines::read(systemDb(), "main", P);
    ASSERT_TRUE(invoice.ok());
    ASSERT_EQ(invoice->size(), 2);
    EXPECT_EQ(invoice->first().rowId, firstRowOf(P));

    // The ledger's journal tab aims at the invoice's first line: nothing of it changes.
    const qint64 invoiceRow = firstRowOf(P);
    EXPECT_TRUE(StagedLines::remove(systemDb(), G, invoiceRow).ok());
    EXPECT_TRUE(
        StagedLines::setAmount(systemDb(), G, invoiceRow, Side::Credit, Currency::fromUnits(40)).ok());
    auto updated = StagedLines::update(systemDb(), G, {invoiceRow}, {"Account Number"}, {"1010"});
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(updated.value(), 0);
    EXPECT_TRUE(StagedLines::removeMoved(systemDb(), "main", M, {invoiceRow}).ok());
    EXPECT_EQ(staged(), all);

    // Its own line changes; a column that is not a line's amount or text is refused.
    EXPECT_EQ(
        StagedLines::update(systemDb(), G, {firstRowOf(G)}, {"Debit"}, {Currency::fromUnits(25).toVariant()})
            .value(),
        1);
    EXPECT_FALSE(StagedLines::update(systemDb(), P, {invoiceRow}, {"Module"}, {"G"}).ok());

    ASSERT_TRUE(StagedLines::clear(systemDb(), G).ok());
    EXPECT_EQ(staged(), (QStringList{"P|2100|null|30.00", "P|5200|30.00|null", "M|5100|7.00|null"}));
    ASSERT_TRUE(StagedLines::clear(systemDb(), P).ok());
    EXPECT_EQ(staged(), (QStringList{"M|5100|7.00|null"}));
}

TEST_F(StagedLinesTest, StagingLimitCountsTheModulesOwnLinesOnly)
{
    // Another window's side at the largest an entry holds leaves this window's side whole.
    run(systemDb(),
        "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Debit], [Module]) VALUES (1, '5200', "
        "?, 'P')",
        {Currency::parse("999999999999.99")->toVariant()});
    stage(G, "5100", Side::Debit, "20");
    EXPECT_EQ(StagedLines::totals(systemDb(), G)->debit.format(), "20.00");
}

// The same entry number in both windows, with different and with equal amounts: the ledger's
// post (and a recurring entry's save) moves its own lines and leaves the invoice whole.
TEST_F(StagedLinesTest, MoveTakesOnlyTheRequestsModule)
{
    struct Case {
        const char* name;
        QChar module;
        EntryNumbers::Book book;
        QString amount;
    };
    const Case cases[] = {
        {"journal, other amounts", G, EntryNumbers::Book::Journal, "20"},
        {"journal, the invoice's amount", G, EntryNumbers::Book::Journal, "30"},
        {"recurring, the invoice's amount", M, EntryNumbers::Book::Monthly, "30"},
    };
    for (const Case& c : cases) {
        run(systemDb(), "DELETE FROM [Scratchpad]");
        run(generalDb(), "DELETE FROM [Journal]");
        run(generalDb(), "DELETE FROM [Monthly]");
        stage(c.module, "5100", Side::Debit, c.amount);
        stageInvoice("30");
        stage(c.module, "1010", Side::Credit, c.amount);

        auto moved = ScratchpadTransfer::move(request(c.book, c.module, *Currency::parse(c.amount), 2));
        ASSERT_TRUE(moved.ok()) << c.name << ": " << moved.error().message().toStdString();
        EXPECT_EQ(moved->lines, 2) << c.name;
        const QString a = Currency::parse(c.amount)->format();
        const QStringList own = {"5100|" + a + "|null|" + QString(c.module),
                                 "1010|null|" + a + "|" + QString(c.module)};
        const QString book = c.book == EntryNumbers::Book::Journal ? "Journal" : "Monthly";
        EXPECT_EQ(
            rows(generalDb(),
                 "SELECT [Account Number], [Debit], [Credit], [Module] FROM [" + book + "] ORDER BY rowid",
                 {"Debit", "Credit"}),
            own)
            << c.name;
        EXPECT_EQ(staged(), (QStringList{"P|2100|null|30.00", "P|5200|30.00|null"})) << c.name;
    }
    // The invoice's lines are not the ledger's to post: with none of its own, the ledger posts nothing.
    run(generalDb(), "DELETE FROM [Journal]");
    ScratchpadTransfer::Request none = request(EntryNumbers::Book::Journal, G, Currency(), 0);
    none.shown.reset();
    auto moved = ScratchpadTransfer::move(none);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved->lines, 0);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(staged().size(), 2);
}

// The lines of the window's own module that another copy changed still stop the post.
TEST_F(StagedLinesTest, OwnLinesChangedMeanwhileStopTheMove)
{
    stage(G, "5100", Side::Debit, "20");
    stage(G, "1010", Side::Credit, "20");
    stage(G, "5200", Side::Debit, "5");
    stageInvoice("5");
    auto moved =
        ScratchpadTransfer::move(request(EntryNumbers::Book::Journal, G, Currency::fromUnits(20), 2));
    ASSERT_FALSE(moved.ok());
    EXPECT_EQ(moved.error().text, ScratchpadTransfer::notShownText());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(staged().size(), 5);
}
