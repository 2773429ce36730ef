/*
 * Tests the year-end close of a seeded test book. The fixture builds on TestBook: closeChart runs
 * the chart close alone inside a transaction, chart reads the chart back as comparable strings,
 * and options points the copy folder at sample/2025. The chart-close tests build the accounts and
 * journal lines each case needs. Most other tests call seedYearendParish, read Yearend::fiscalYear
 * from the settings, and pass that year to Yearend::close. They then compare files byte for byte,
 * or rows as strings, against what the close should write, leave alone or roll back: the step
 * order, rights, repeated closes, a missing Others.mdb, failures at each step, and cleanup of made
 * folders.
 */
#include "utilities/Yearend.h"
#include "platform/Database.h"
#include "platform/UserRights.h"
#include "startup/Globals.h"
#include "support/TestBook.h"
#include "utilities/ChartClose.h"
#include "utilities/DataFiles.h"
#include "utilities/YearendCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using TestFiles::bytes;
using TestFiles::write;

// The year the chart-close cases close; their lines dated 2024-12-31 and 2026-01-01 fall one day
// outside it.
const ChartClose::FiscalYear Fiscal2025{QDate(2025, 1, 1), QDate(2025, 12, 31)};

// Fixture adding chart-close and chart-reading helpers to the shared test book, which supplies the
// databases, paths and seeding used below.
class YearendTest : public TestBook {
protected:
    // The chart close on its own, in a transaction the test commits.
    Result<void> closeChart(const QString& table = "Chart", const std::optional<QString>& center = {})
    {
        // Commits only when ProcessData succeeds, so a refused close can be checked against the
        // chart as it stood.
        QSqlDatabase db = generalDb();
        Db::Transaction t(db);
        auto r = ChartClose::ProcessData(db, table, center, Fiscal2025);
        if (r) {
            EXPECT_TRUE(t.commit());
        }
        return r;
    }
    QStringList chart(const QString& table = "Chart")
    {
        // Sorted by account number so the list compares in a fixed order; the named columns are
        // the amounts, shown with two decimals or as "null".
        return rows(generalDb(),
                    "SELECT [Account Number], [Opening], [Entries], [Balance] FROM " + Db::bracket(table)
                        + " ORDER BY [Account Number]",
                    {"Opening", "Entries", "Balance"});
    }

    Yearend::Options options()
    {
        // Only the copy folder is set; tests that need other behaviour flip advanceYear or
        // transferFiles on their own copy.
        Yearend::Options o;
        o.folder = path("sample/2025");
        return o;
    }
};

// One case of the table-driven chart close: the chart to build and the rows expected after it.
struct CloseCase {
    const char* name;
    QStringList chart;    // "number|name|code|type|opening"
    QStringList expected; // "number|opening|entries|balance"
};

// One line a side per account: cash debit 600 and credit 250, revenue credit 500 and debit 100,
// expense debit 300 (the year's earnings 100.00), and lines just outside the year.
TEST_F(YearendTest, ChartCloseByCodeAndType)
{
    // Case one worked: cash opens 1000, entries 600 - 250 = 350, balance 1350; revenue nets 500 -
    // 100 = 400, expense 300, so earnings of 100 raise retained from 500 to 600 and current drops
    // to 0.
    const CloseCase cases[] = {
        {"balance sheet and income rows, earnings moved",
         {"1010|Cash|L|A|1000", "3100|Retained|L|O|500", "3200|Current|L|O|77", "4100|Revenue|L|R|40",
          "5100|Expense|L|E"},
         {"1010|1350.00|350.00|1350.00", "3100|600.00|0.00|500.00", "3200|0.00|0.00|0.00",
          "4100|0.00|400.00|null", "5100|0.00|300.00|null"}},
        {"null opening on every type",
         {"1010|Cash|L|A|null", "3100|Retained|L|O", "3200|Current|L|O", "4100|Revenue|L|R|null"},
         {"1010|350.00|350.00|350.00", "3100|400.00|0.00|0.00", "3200|0.00|0.00|0.00",
          "4100|0.00|400.00|null"}},
        {"S counts only L rows, T and G take their sums, a second T gets 0; no earnings to walk in",
         {"1010|Cash|L|A|1000", "1020|Fund|R|A|5", "1090|Sub|S|A", "1900|Total|T|A", "1950|Again|T|A",
          "1990|Grand|G|A", "3100|Retained|L|O", "3200|Current|L|O"},
         {"1010|1350.00|350.00|1350.00", "1020|5.00|0.00|5.00", "1090|null|null|1350.00",
          "1900|1355.00|null|1355.00", "1950|0.00|null|0.00", "1990|null|null|1355.00", "3100|0.00|0.00|0.00",
          "3200|0.00|0.00|0.00"}},
        {"X rows: earnings above 4, liabilities and equity below; closing totals T T X walked",
         {"1010|Cash|L|A|1000", "2100|Loan|L|L|300", "3100|Retained|L|O|700", "3200|Current|L|O",
          "3800|Funds|T|O", "3850|More|T|O", "3900|Liab and Funds|X|O", "4100|Revenue|L|R",
          "5100|Expense|L|E", "5990|Excess|X|E"},
         {"1010|1350.00|350.00|1350.00", "2100|300.00|0.00|300.00", "3100|800.00|0.00|700.00",
          "3200|0.00|0.00|0.00", "3800|2450.00|null|2450.00", "3850|100.00|null|100.00",
          "3900|1100.00|null|1100.00", "4100|0.00|400.00|null", "5100|0.00|300.00|null",
          "5990|null|null|100.00"}},
    };
    // Each case empties Chart and Journal first, so no account or line from the case before leaks
    // into the sums.
    for (const CloseCase& c : cases) {
        run(generalDb(), "DELETE FROM [Chart]");
        run(generalDb(), "DELETE FROM [Journal]");
        addAccounts(c.chart);
        // Current earnings first, then retained, as the refusal cases below pass them.
        setEarningsAccounts("3200", "3100");
        debit("2025-01-01", "1010", "600");
        credit("2025-12-31", "1010", "250");
        credit("2025-05-01", "4100", "500");
        debit("2025-05-01", "4100", "100");
        debit("2025-05-01", "5100", "300");
        // Had these counted, cash entries would read 351 and expense 301 instead of 350 and 300.
        debit("2024-12-31", "1010", "1");
        debit("2026-01-01", "5100", "1");
        // ASSERT ends the loop on the first refused close, since its rows would mean nothing.
        ASSERT_TRUE(closeChart()) << c.name;
        EXPECT_EQ(chart(), c.expected) << c.name;
    }
}

TEST_F(YearendTest, UnsetEarningsAccountRefusesTheCloseAndChangesNothing)
{
    // One posted line, so a close that did anything would show in the chart.
    addAccounts({"1010|Cash|L|A|1000", "3100|Retained|L|O", "3200|Current|L|O"});
    debit("2025-02-01", "1010", "5");
    const struct {
        QVariant current, retained;
        // A null, blank or whitespace-only account number counts as unset; current earnings is
        // checked before retained.
        QString message;
    } cases[] = {
        {QVariant(), "3100", ChartClose::currentEarningsNotSet()},
        {"  ", QVariant(), ChartClose::currentEarningsNotSet()},
        {"3200", QVariant(), ChartClose::retainedEarningsNotSet()},
        {"3200", "", ChartClose::retainedEarningsNotSet()},
    };
    // Taken once before all cases: every refusal must leave the chart exactly as it was.
    const QStringList before = chart();
    for (const auto& c : cases) {
        setEarningsAccounts(c.current, c.retained);
        auto r = closeChart();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), c.message);
        EXPECT_EQ(chart(), before);
    }
    // The exact texts, including the space after the line break in the current-earnings message
    // only.
    EXPECT_EQ(ChartClose::currentEarningsNotSet(),
              "Current Earnings Account is not set\n in the General Integration Accounts");
    EXPECT_EQ(ChartClose::retainedEarningsNotSet(),
              "Retained Earnings Account is not set\nin the General Integration Accounts");
}

TEST_F(YearendTest, OnlyAnAdministratorWhoMayWriteCloses)
{
    seedYearendParish();
    const QByteArray generalBefore = bytes(generalPath());
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(year);
    // Each (level, permission) pair here lacks one of the two conditions, and each must be refused
    // as ReadOnly.
    for (const auto& [level, permission] : {std::pair<qint16, qint16>{1, 0}, {0, 1}, {-1, 0}}) {
        UserLevel = level;
        UserPermission = permission;
        auto closed = Yearend::close(options(), year.value(), DataLocation);
        ASSERT_FALSE(closed) << level << "/" << permission;
        EXPECT_EQ(closed.error().kind, ErrorKind::ReadOnly);
        // A refusal writes nothing: General.mdb keeps its bytes and no copy folder is created.
        EXPECT_EQ(bytes(generalPath()), generalBefore);
        EXPECT_FALSE(QFileInfo::exists(path("sample/2025")));
    }
}

TEST_F(YearendTest, ClosingTheParishYear)
{
    seedYearendParish();
    const QByteArray generalBefore = bytes(generalPath());
    const QByteArray othersBefore = bytes(othersPath());
    // The progress callback records each step as it starts, so the order can be checked.
    QList<Yearend::Step> steps;
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(year);
    EXPECT_EQ(Yearend::defaultFolder(DataLocation, year.value()), path("sample/2025"));
    auto closed = Yearend::close(options(), year.value(), DataLocation, [&](Yearend::Step s) { steps << s; });
    ASSERT_TRUE(closed) << closed.error().message().toStdString() << closed.error().detail.toStdString();

    using S = Yearend::Step;
    // Copies come before any record is erased, and the fiscal year advances last.
    EXPECT_EQ(steps, (QList<S>{S::CopyGeneral, S::CopyOthers, S::TransferFiles, S::EraseRecords,
                               S::TransferEarnings, S::SetToZero, S::AdvanceYear}));
    // The copies hold the books as they were before the close changed them.
    EXPECT_EQ(bytes(path("sample/2025/General.mdb")), generalBefore);
    EXPECT_EQ(bytes(path("sample/2025/Others.mdb")), othersBefore);

    // Openings equal the balances before: cash 2000 + 900 - 350, retained up by 550.
    EXPECT_EQ(chartAmount("1010", "Opening"), "2550.00");
    EXPECT_EQ(chartAmount("3100", "Opening"), "2550.00");
    EXPECT_EQ(chartAmount("3200", "Opening"), "0.00");
    EXPECT_EQ(chartAmount("4100", "Opening"), "0.00");
    EXPECT_EQ(chartAmount("3900", "Balance"), "2550.00");
    // Center 01 counts its own lines only: 1000 + 450 - 175, retained up by 275.
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], [Opening] FROM [Cost01] WHERE [Account Number] IN "
                   "('1010', '3100') ORDER BY 1",
                   {"Opening"}),
              (QStringList{"1010|1275.00", "3100|1275.00"}));

    // The year's lines went; the rest are renumbered in the order of their old numbers.
    EXPECT_EQ(rows(generalDb(), "SELECT [Entry Number], [Transaction Date], [Account Number] FROM [Journal] "
                                "ORDER BY [Entry Number], rowid"),
              (QStringList{"1|2024-12-31|1010", "1|2024-12-31|4100", "2|2026-01-05|5100", "2|2026-01-05|1010",
                           "3|2026-01-06|5100", "3|2026-01-06|1010"}));
    // Only the open item of the closed year is left; the import starts again from 0.
    EXPECT_EQ(rows(generalDb(), "SELECT [Transaction Date] FROM [BankEntries]"), QStringList{"2025-06-01"});
    // The bank import watermark is reset to 0 for the new year.
    EXPECT_EQ(rows(generalDb(), "SELECT [Entry Number] FROM [Bank]"), QStringList{"0"});
    // Settled records before 1 January 2024 are erased, an invoice with its details.
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number] FROM [Payables] ORDER BY 1"),
              (QStringList{"P-CUT", "P-DUE"}));
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number] FROM [Invoice Details]"), QStringList{"2"});
    // The fiscal year moved on.
    EXPECT_EQ(SystemRs().text("Fiscal Start"), "2026-01-01");
    EXPECT_EQ(SystemRs().text("Fiscal End"), "2026-12-31");
}

TEST_F(YearendTest, SecondClosingWithoutAdvanceChangesNoOpening)
{
    seedYearendParish();
    auto o = options();
    // Without the advance the settings stay in 2025, so the same year can be closed again.
    o.advanceYear = false;
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(Yearend::close(o, year.value(), DataLocation));
    // The books stay in the year the settings stay in.
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2025-01-01|2025-12-31"});
    const QString openings = "SELECT [Account Number], [Opening] FROM [Chart] ORDER BY 1";
    const QStringList after = rows(generalDb(), openings, {"Opening"});
    // The first close's copies are found in the folder before the second close runs over them.
    EXPECT_EQ(Yearend::existingCopies(o), (QStringList{"General.mdb", "Others.mdb"}));
    // The second close succeeds and leaves openings and entry numbers as the first one left them.
    ASSERT_TRUE(Yearend::close(o, year.value(), DataLocation));
    EXPECT_EQ(rows(generalDb(), openings, {"Opening"}), after);
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Entry Number] FROM [Journal] ORDER BY 1"),
              (QStringList{"1", "2", "3"}));
}

// The close writes the new year on the books, so that every copy of the program on the data folder
// knows it: a copy whose own settings stayed in the closed year does not close it a second time.
TEST_F(YearendTest, ACopyLeftInTheClosedYearClosesNothing)
{
    seedYearendParish();
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(Yearend::close(options(), year.value(), DataLocation));
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});
    // Connections to General.mdb are closed first, so its bytes are read from the file alone.
    DataFiles::closeConnectionsTo(generalPath());
    const QByteArray general = bytes(generalPath());
    auto o = options();
    o.transferFiles = false;
    auto again = Yearend::close(o, year.value(), DataLocation);
    ASSERT_FALSE(again);
    // The books now say 2026 while the program's settings still say 2025: the mismatch refuses the
    // close.
    EXPECT_EQ(again.error().message(), "The books are of the fiscal year 1/1/2026 - 12/31/2026, but the program "
                                       "is set to the fiscal year 1/1/2025 - 12/31/2025. Nothing was closed.");
    EXPECT_EQ(bytes(generalPath()), general);
}

// A book whose subledgers were never opened has only General.mdb: the close makes Others.mdb
// and copies it with the rest.
TEST_F(YearendTest, ClosingABookWithoutOthersFile)
{
    // No seeding here: only General.mdb and the settings are made, so Others.mdb does not exist
    // yet.
    setSetting("Fiscal Start", "2025-01-01");
    setSetting("Fiscal End", "2025-12-31");
    openSystem();
    addAccounts({"1010|Cash|L|A|2000", "3100|Retained Earnings|L|O|2000", "3200|Current Earnings|L|O",
                 "4100|Offerings|L|R"});
    setEarningsAccounts("3200", "3100");
    postEntry("2025-03-01", "1010", "4100", "900");
    // Precondition: the close itself must make Others.mdb.
    ASSERT_FALSE(QFile::exists(othersPath()));
    auto year = Yearend::fiscalYear();
    auto closed = Yearend::close(options(), year.value(), DataLocation);
    ASSERT_TRUE(closed) << closed.error().message().toStdString();
    // Opening 2000 plus the 900 posted.
    EXPECT_EQ(chartAmount("1010", "Opening"), "2900.00");
    EXPECT_TRUE(QFile::exists(othersPath()));
    EXPECT_TRUE(QFile::exists(path("sample/2025/Others.mdb")));
}

// A trigger that fails one statement of each step: the whole close rolls back.
TEST_F(YearendTest, FailureAtEachStepLeavesEveryFileAsItWas)
{
    seedYearendParish();
    // Each case names the step, whether its trigger goes into Others.mdb rather than General.mdb,
    // and the statement it makes fail.
    const struct {
        const char* step;
        bool others;
        const char* trigger;
    } cases[] = {
        {"erase", true, "BEFORE DELETE ON [Invoice]"},
        {"chart", false, "BEFORE UPDATE ON [Chart]"},
        {"center", false, "BEFORE UPDATE ON [Cost01]"},
        {"journal lines", false, "BEFORE DELETE ON [Journal]"},
        {"bank items", false, "BEFORE DELETE ON [BankEntries]"},
        {"watermark", false, "BEFORE UPDATE ON [Bank]"},
        {"renumber", false, "BEFORE UPDATE ON [Journal]"},
    };
    auto year = Yearend::fiscalYear();
    auto o = options();
    // Same options for every case, so only the trigger differs between runs.
    o.transferFiles = false;
    for (const auto& c : cases) {
        const QString file = c.others ? othersPath() : generalPath();
        // RAISE(ABORT) makes the first statement the trigger fires on fail, partway through that
        // step.
        execOn(
            file,
            QString("CREATE TRIGGER [Fail] %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(c.trigger));
        // All three files are taken before the close, since one failing step must undo the others'
        // changes too.
        const QByteArray general = bytes(generalPath()), others = bytes(othersPath()),
                         system = bytes(systemPath());
        auto closed = Yearend::close(o, year.value(), DataLocation);
        EXPECT_FALSE(closed) << c.step;
        EXPECT_EQ(bytes(generalPath()), general) << c.step;
        EXPECT_EQ(bytes(othersPath()), others) << c.step;
        EXPECT_EQ(bytes(systemPath()), system) << c.step;
        // Dropped so the next case meets only its own trigger.
        execOn(file, "DROP TRIGGER [Fail]");
    }
    // The fiscal year's advance, written last to Accsys.mdb.
    execOn(systemPath(),
           "CREATE TRIGGER [Fail] BEFORE UPDATE ON [System] BEGIN SELECT RAISE(ABORT, 'x'); END");
    // The year's advance fails last, after the General.mdb steps ran; those must roll back too.
    const QByteArray general = bytes(generalPath());
    EXPECT_FALSE(Yearend::close(o, year.value(), DataLocation));
    EXPECT_EQ(bytes(generalPath()), general);
    execOn(systemPath(), "DROP TRIGGER [Fail]");
    // An abandoned chart close stops the closing as well.
    setEarningsAccounts(QVariant(), "3100");
    DataFiles::closeConnectionsTo(generalPath());
    const QByteArray unset = bytes(generalPath());
    // The message is the chart close's own refusal, passed through unchanged.
    auto closed = Yearend::close(o, year.value(), DataLocation);
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error().message(), ChartClose::currentEarningsNotSet());
    EXPECT_EQ(bytes(generalPath()), unset);
}

// A close that fails takes away the folders and copies it made; a copy it replaced (after the
// question) holds the unchanged books and stays.
TEST_F(YearendTest, FailedCloseRemovesTheFoldersAndCopiesItMade)
{
    seedYearendParish();
    execOn(generalPath(),
           "CREATE TRIGGER [Fail] BEFORE DELETE ON [Journal] BEGIN SELECT RAISE(ABORT, 'x'); END");
    DataFiles::closeConnectionsTo(generalPath());
    auto year = Yearend::fiscalYear();
    auto o = options();
    // A folder two levels deep where neither level exists yet.
    o.folder = path("past/2025");
    EXPECT_FALSE(Yearend::close(o, year.value(), DataLocation));
    // Both made levels go, not just past/2025.
    EXPECT_FALSE(QFileInfo::exists(path("past")));

    // This time the folder already exists and holds an older General.mdb.
    QDir(programDir()).mkpath("past/2025");
    write(path("past/2025/General.mdb"), "older copy");
    EXPECT_FALSE(Yearend::close(o, year.value(), DataLocation));
    // Copies take their names only once the close has committed: the older copy stays.
    EXPECT_EQ(bytes(path("past/2025/General.mdb")), "older copy");
    // No Others.mdb, no partial General.mdb and no other file is left beside the older copy.
    EXPECT_EQ(QDir(path("past/2025")).entryList(QDir::Files), QStringList{"General.mdb"});
    // No record of copies is written into the data folder for a close that failed.
    EXPECT_FALSE(QFileInfo::exists(YearendCopies::recordFile(sampleDir())));
}

TEST_F(YearendTest, RefusesTheDataFolderAndInvalidDates)
{
    seedYearendParish();
    auto o = options();
    // The data folder with a trailing slash is still refused as the copy folder.
    o.folder = sampleDir() + "/";
    EXPECT_FALSE(Yearend::close(o, Yearend::fiscalYear().value(), DataLocation));
    // Missing, impossible (30 February) and non-date ends each make fiscalYear fail.
    for (const char* bad : {"", "2025-02-30", "someday"}) {
        setSetting("Fiscal End", bad);
        EXPECT_FALSE(Yearend::fiscalYear()) << bad;
    }
    // A year starting on 29 February in a leap year.
    setSetting("Fiscal Start", "2024-02-29");
    setSetting("Fiscal End", "2025-02-28");
    ASSERT_TRUE(Yearend::fiscalYear());
    o.folder = path("elsewhere");
    // A folder apart from the data folder, so this close is allowed.
    ASSERT_TRUE(Yearend::close(o, Yearend::fiscalYear().value(), DataLocation));
    // The next start is expected on 28 February 2025, since 2025 has no 29 February.
    EXPECT_EQ(SystemRs().text("Fiscal Start"), "2025-02-28");
}

} // namespace
