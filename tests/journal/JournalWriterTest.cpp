#include "journal/JournalWriter.h"
#include "journal/PostingNotice.h"
#include "platform/Database.h"
#include "platform/UserRights.h"
#include "support/CommitHooks.h"
#include "support/TestBook.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace JournalWriter;

namespace {

Currency units(qint64 whole)
{
    return Currency::fromUnits(whole);
}

Line debitLine(const QString& account, Currency amount, const QString& description = "Rent")
{
    Line line;
    line.account = account;
    line.date = QDate(2025, 3, 15);
    line.description = description;
    line.debit = amount;
    line.costCenter = " ";
    return line;
}

Line creditLine(const QString& account, Currency amount, const QString& check = {})
{
    Line line = debitLine(account, amount);
    line.debit.reset();
    line.credit = amount;
    line.checkNumber = check;
    return line;
}

// The General.mdb of the book with the bank 1010, the next check 1001, and one earlier entry 5
// that paid check 1001 already.
class JournalWriterTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        createGeneral();
        setLedgerSetting("Bank", "1010");
        setLedgerSetting("Check Number", "1001");
        addAccounts({"1010|Bank|L", "2000|Payables|L", "4100|Offerings|R", "5100|Rent|R", "5200|Repairs|R"});
        addJournalLine({5, "2025-03-01", "5100", "10", "null"});
        run(generalDb(),
            "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Credit], "
            "[Check Number], [Module]) VALUES (5, '1010', '2025-03-01', 100000, '1001', 'G')");
    }
    void TearDown() override
    {
        UserPermission = 0;
        TestBook::TearDown();
    }

    Books books() const { return {generalDb(), "main"}; }
    QStringList journal() const
    {
        return rows(generalDb(),
                    "SELECT [Entry Number], [Account Number], [Description], [Debit], [Credit], "
                    "[Check Number], [Module] FROM [Journal] WHERE rowid > 2 ORDER BY rowid",
                    {"Debit", "Credit"});
    }
    QString nextCheck() const { return rows(generalDb(), "SELECT [Check Number] FROM [System]").value(0); }
};

// Each rule of the writer on one entry: what it refuses with, or what it writes. A refused or
// questioned entry writes nothing and leaves the next check number alone.
TEST_F(JournalWriterTest, EnforcesItsRules)
{
    const QString tooLong = QString(61, 'x');
    struct Case {
        const char* name;
        QVector<Line> lines;
        qint64 gathered = 0; // the number worked out inside the transaction
        std::optional<QString> check;
        std::function<void()> before = {};
        ModuleRows hook = {};
        QString refusal = {};     // empty: posted
        QStringList written = {}; // the journal's new lines when posted
        QString nextCheck = "1001";
    };
    const Case cases[] = {
        {"a line past the limit",
         {debitLine("5100", units(1'000'000'000'000)), creditLine("1010", units(1'000'000'000'000))},
         0,
         {},
         {},
         {},
         "Maximum amount you can enter is 999,999,999,999.99"},
        {"a side past the limit, with what is left",
         {debitLine("5100", units(600'000'000'000)), debitLine("5200", units(600'000'000'000)),
          creditLine("4100", units(1'200'000'000'000))},
         0,
         {},
         {},
         {},
         "Maximum amount you can enter is 399,999,999,999.99"},
        {"sums past 64 bits",
         {debitLine("5100", Currency::fromRaw(INT64_MAX)), debitLine("5100", Currency::fromRaw(INT64_MAX)),
          creditLine("4100", Currency::fromRaw(2))},
         0,
         {},
         {},
         {},
         "Maximum amount you can enter is 999,999,999,999.99"},
        {"unbalanced",
         {debitLine("5100", units(10)), creditLine("4100", Currency::fromCents(999))},
         0,
         {},
         {},
         {},
         "Entries are not in balance!"},
        {"read-only user",
         {debitLine("5100", units(10)), creditLine("4100", units(10))},
         0,
         {},
         [] { UserPermission = 1; },
         {},
         "The user may read the books but not change them."},
        {"date before 1900",
         {debitLine("5100", units(10)),
          [] {
              auto l = creditLine("4100", units(10));
              l.date = QDate(1899, 12, 31);
              return l;
          }()},
         0,
         {},
         {},
         {},
         dateOutOfRangeText()},
        {"description past its column",
         {debitLine("5100", units(10), tooLong), creditLine("4100", units(10))},
         0,
         {},
         {},
         {},
         "Description holds at most 60 characters; \"" + tooLong + "\" is longer. Nothing was written."},
        {"the module's hook fails",
         {debitLine("5100", units(10)), creditLine("1010", units(10), "1002")},
         0,
         QString("1002"),
         {},
         [](const QSqlDatabase&, const QList<qint32>&) -> Result<void> {
             return Error::fromText("disk full");
         },
         "disk full"},
        {"a number worked out inside the transaction that the journal holds: the next one",
         {debitLine("5100", units(10)), creditLine("1010", units(10), "1002")},
         5,
         QString("1002"),
         {},
         {},
         {},
         {"6|5100|Rent|10.00|null|null|C", "6|1010|Rent|null|10.00|1002|C"},
         "1003"},
        {"control characters dropped, amounts rounded to the cent; a number worked out free: kept",
         {debitLine("5100", Currency::fromRaw(100050), QString::fromUtf8("Re\u200Fnt\t")),
          creditLine("4100", Currency::fromRaw(100050))},
         9,
         {},
         {},
         {},
         {},
         {"9|5100|Rent|10.01|null|null|C", "9|4100|Rent|null|10.01|null|C"}},
    };
    for (const Case& c : cases) {
        run(generalDb(), "DELETE FROM [Journal] WHERE rowid > 2");
        setLedgerSetting("Check Number", "1001");
        UserPermission = 0;
        if (c.before)
            c.before();
        const Entry entry{QLatin1Char('C'), c.gathered, c.lines, c.check};
        Posting posting;
        posting.books = books();
        posting.entries = [&entry](const QSqlDatabase&) {
            return Result<QVector<Entry>>(QVector<Entry>{entry});
        };
        posting.moduleRows = c.hook;
        auto posted = post(posting);
        UserPermission = 0;
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(posted.ok()) << c.name << ": " << posted.error().message().toStdString();
            EXPECT_EQ(journal(), c.written) << c.name;
        } else {
            ASSERT_FALSE(posted.ok()) << c.name;
            EXPECT_EQ(posted.error().message(), c.refusal) << c.name;
            EXPECT_EQ(journal(), QStringList()) << c.name;
        }
        EXPECT_EQ(nextCheck(), c.nextCheck) << c.name;
    }
}

// An entry made before the posting, as a window's entry whose number was shown as it was keyed, takes
// the journal's next number: the number shown may have been taken since (5), or lie past the last
// entry of a journal a year-end renumbered from 1 (42). No number is left out.
TEST_F(JournalWriterTest, AnEntryMadeBeforeThePostingTakesTheJournalsNextNumber)
{
    for (const qint64 shown : {5, 42}) {
        auto posted = post(
            books(),
            Entry{QLatin1Char('G'), shown, {debitLine("5100", units(1)), creditLine("4100", units(1))}, {}});
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
        EXPECT_EQ(posted.value().entryNumber(), shown == 5 ? 6 : 7);
    }
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Entry Number] FROM [Journal] ORDER BY 1"),
              (QStringList{"5", "6", "7"}));
}

// The main ledger is stored as one blank whatever the module handed over: no value, empty text or
// blanks; a center's ID is stored as it came.
TEST_F(JournalWriterTest, StoresTheMainLedgerAsOneBlank)
{
    addCostCenterWithChart("001", "Youth");
    const QString centers[] = {QString(), QString(""), QString(" "), QString("   "), QString("001")};
    QVector<Line> lines;
    for (const QString& center : centers) {
        Line debit = debitLine("5100", units(1));
        debit.costCenter = center;
        lines << debit;
    }
    lines << creditLine("4100", units(5));
    ASSERT_TRUE(post(books(), Entry{QLatin1Char('R'), 0, lines, {}}).ok());
    EXPECT_EQ(rows(generalDb(), "SELECT '[' || ifnull([Costcenter], 'null') || ']' FROM [Journal] "
                                "WHERE rowid > 2 ORDER BY rowid"),
              (QStringList{"[ ]", "[ ]", "[ ]", "[ ]", "[001]", "[ ]"}));
}

// A line of a cost center stands only on a postable row of the center's own ledger table, which
// its statements read: else nothing of the entry is written. The main ledger's lines pass.
TEST_F(JournalWriterTest, ACenterLineNamesAPostableAccountOfTheCentersLedger)
{
    addCostCenter(" ", "Main");
    addCostCenterWithChart("01", "School", {"4100"});
    addCostCenter("02", "Hall");
    run(generalDb(), "DROP TABLE [Cost02]");
    run(generalDb(), "UPDATE [Cost01] SET [Code] = 'H' WHERE [Account Number] = '5200'");
    const auto onCenter = [](Line line, const QString& center) {
        line.costCenter = center;
        return line;
    };
    struct Case {
        const char* name;
        QVector<Line> lines;
        QString refusal; // empty: posted
    };
    const Case cases[] = {
        {"an account the center's ledger lacks",
         {onCenter(debitLine("1010", units(10)), "01"), onCenter(creditLine("4100", units(10)), "01")},
         "Account 4100 is not in the ledger of cost center 01. Nothing was posted."},
        {"a row of the center that carries no figures",
         {onCenter(debitLine("5200", units(10)), "01"), onCenter(creditLine("1010", units(10)), "01")},
         "Account 5200 is not a postable account of the ledger of cost center 01. Nothing was posted."},
        {"a center whose ledger table is gone",
         {onCenter(debitLine("5100", units(10)), "02"), onCenter(creditLine("1010", units(10)), "02")},
         "Cost center 02 has no ledger table. Nothing was posted: key its lines again for another cost center."},
        {"a center the books do not know",
         {onCenter(debitLine("5100", units(10)), "07"), onCenter(creditLine("1010", units(10)), "07")},
         "Cost center 07 has no ledger table. Nothing was posted: key its lines again for another cost center."},
        {"the center's own accounts, and the main ledger on any",
         {onCenter(debitLine("5100", units(10)), "01"), onCenter(creditLine("1010", units(10)), "01"),
          debitLine("5200", units(4)), creditLine("4100", units(4))},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto posted = post(books(), Entry{QLatin1Char('R'), 0, c.lines, {}});
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
            EXPECT_EQ(journal().size(), 4);
        } else {
            ASSERT_FALSE(posted.ok());
            EXPECT_EQ(posted.error().message(), c.refusal);
            EXPECT_EQ(journal(), QStringList());
        }
    }
}

// A check number another entry used on the bank goes back to the caller, nothing written; posted
// again with it confirmed, it is written and the next check number moves past it.
TEST_F(JournalWriterTest, ACheckUsedOnTheBankIsGivenBackUntilConfirmed)
{
    const Entry entry{
        QLatin1Char('P'), 0, {debitLine("2000", units(10)), creditLine("1010", units(10), "1001")}, "1001"};
    auto asked = post(books(), entry);
    ASSERT_TRUE(asked.ok()) << asked.error().message().toStdString();
    EXPECT_FALSE(asked->written());
    EXPECT_EQ(asked->bankAccount, "1010");
    EXPECT_EQ(asked->checksInUse, QStringList{"1001"});
    EXPECT_EQ(journal(), QStringList());
    EXPECT_EQ(nextCheck(), "1001");

    auto posted = post(books(), entry, {}, {"1001"});
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    EXPECT_TRUE(posted->written());
    EXPECT_EQ(posted->entryNumbers, QList<qint32>{6});
    EXPECT_EQ(journal(), (QStringList{"6|2000|Rent|10.00|null|null|P", "6|1010|Rent|null|10.00|1001|P"}));
    EXPECT_EQ(nextCheck(), "1002");
}

// No line is dated before the fiscal year the books are in, whatever module posts it and with the
// ledger attached as it is for the subledgers; the program's year only for books that carry none. A
// line there would count in no statement. The year's first day posts. Books with no year at all, or
// with one of 74 years, take no line, whatever its date; a transition year of 18 months does. A copy of the
// program whose settings stayed behind another copy's close, or went ahead of books restored there, posts
// nothing: it takes the books' year and says so, as the start does, and the entry is looked at
// again in that year.
TEST_F(JournalWriterTest, RefusesALineBeforeTheBooksFiscalYear)
{
    openSystem();
    const QString refused =
        "The date 12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. Nothing was posted.";
    const QString books = "The books in " + QDir::toNativeSeparators(sampleDir());
    const auto followed = [&](const char* year, const char* was) {
        return QString(
                   "%1 are of the fiscal year 1/1/%2 - 12/31/%2, but this program was set to the fiscal year "
                   "1/1/%3 - 12/31/%3. It is now set to the books' year. Nothing was posted.")
            .arg(books, year, was);
    };
    const struct {
        const char* what;
        QString books;   // the year the books carry; empty for none
        QString program; // the program's settings
        QDate date;
        QString refusal; // empty: posted
        QString after;   // the program's year afterwards
    } cases[] = {
        {"before the books' year", "2026", "2026", QDate(2025, 12, 28), refused, "2026"},
        {"the year's first day", "2026", "2026", QDate(2026, 1, 1), {}, "2026"},
        {"a program behind the books", "2026", "2025", QDate(2026, 1, 1), followed("2026", "2025"), "2026"},
        {"a program ahead of the books", "2025", "2026", QDate(2025, 12, 28), followed("2025", "2026"),
         "2025"},
        {"books without a year: the program's", "", "2026", QDate(2025, 12, 28), refused, "2026"},
        {"no year anywhere", "", "", QDate(2026, 3, 1),
         "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main System "
         "Information. Nothing was posted.",
         ""},
        {"a year of 74 years", "2026-07-01|2100-06-30", "2026-07-01|2100-06-30", QDate(2030, 10, 5),
         "The fiscal year 7/1/2026 - 6/30/2100 is longer than 18 months: correct its Fiscal Year End in the "
         "Main System Information. Nothing was posted.",
         "2026-07-01|2100-06-30"},
        {"a transition year of 18 months",
         "2026-07-01|2027-12-31",
         "2026-07-01|2027-12-31",
         QDate(2027, 12, 31),
         {},
         "2026-07-01|2027-12-31"},
    };
    // A year given as "2026" runs from January to December; "start|end" gives both days.
    const auto start = [](const QString& year) {
        return year.isEmpty() || year.contains('|') ? year.section('|', 0, 0) : year + "-01-01";
    };
    const auto end = [](const QString& year) {
        return year.isEmpty() || year.contains('|') ? year.section('|', 1, 1) : year + "-12-31";
    };
    for (const auto& c : cases) {
        run(generalDb(), "DELETE FROM [Journal] WHERE rowid > 2");
        setBooksYear(start(c.books), end(c.books));
        setProgramYear(start(c.program), end(c.program));
        Line debit = debitLine("5200", units(120));
        Line credit = creditLine("2000", units(120));
        debit.date = credit.date = c.date;
        Posting posting;
        posting.books = {othersDb(), "ledger"};
        posting.entries = [&](const QSqlDatabase&) -> Result<QVector<Entry>> {
            return QVector<Entry>{{QLatin1Char('P'), 0, {debit, credit}, {}}};
        };
        auto posted = postAttached(othersDb(), {{generalPath(), "ledger"}}, posting);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(posted.ok()) << c.what << ": " << posted.error().message().toStdString();
            EXPECT_EQ(journal(), (QStringList{"6|5200|Rent|120.00|null|null|P", "6|2000|Rent|null|120.00|null|P"}))
                << c.what;
        } else {
            ASSERT_FALSE(posted.ok()) << c.what;
            EXPECT_EQ(posted.error().message(), c.refusal) << c.what;
            EXPECT_EQ(journal(), QStringList()) << c.what;
        }
        EXPECT_EQ(rows(systemDb(), "SELECT ifnull([Fiscal Start], '') FROM [System]"),
                  QStringList{start(c.after)})
            << c.what;
    }
}

// The notice comes after the commit, once per entry, and never for a refused entry.
TEST_F(JournalWriterTest, AnnouncesEveryEntryCommitted)
{
    QStringList heard;
    QObject receiver;
    QObject::connect(
        &PostingNotice::instance(), &PostingNotice::posted, &receiver,
        [&](qint32 number, const QString& module) {
            heard << QString("%1 %2 %3").arg(number).arg(module).arg(count(generalDb(), "Journal"));
        });
    ASSERT_FALSE(post(books(), {QLatin1Char('G'), 0, {debitLine("5100", units(1))}, {}}).ok());
    ASSERT_TRUE(
        post(books(), {QLatin1Char('G'), 0, {debitLine("5100", units(1)), creditLine("4100", units(1))}, {}})
            .ok());
    EXPECT_EQ(heard, QStringList{"6 G 4"});
}

// A posting across General.mdb and Others.mdb whose COMMIT reports an error is read back. Its
// master journal removed under it (by another copy's start): the commit stands, so the posting is
// done, with its number, and announced. The commit failing before its commit point: nothing is
// written and the error is told.
TEST_F(JournalWriterTest, ACommitThatReportsAnErrorIsReadBack)
{
    const struct {
        const char* what;
        bool masterRemoved;
        bool posted;
    } cases[] = {
        {"master journal removed under the commit", true, true},
        {"master journal refused", false, false},
    };
    for (const auto& c : cases) {
        run(generalDb(), "DELETE FROM [Journal] WHERE rowid > 2");
        setPayrollSetting("Check Number", "501");
        QStringList heard;
        QObject receiver;
        QObject::connect(
            &PostingNotice::instance(), &PostingNotice::posted, &receiver,
            [&](qint32 number, const QString& module) { heard << QString::number(number) + module; });
        Result<Outcome> posted = Outcome();
        {
            CommitHooks hooks;
            hooks.refuseMasterJournal = !c.masterRemoved;
            hooks.atCommitPoint = [](const QString& master) { QFile::remove(master); };
            auto db = Db::open(generalPath(), "posting copy");
            ASSERT_TRUE(db.ok());
            Posting posting;
            posting.books = {db.value(), "main"};
            posting.entries = [](const QSqlDatabase&) -> Result<QVector<Entry>> {
                return QVector<Entry>{
                    {QLatin1Char('G'), 0, {debitLine("5100", units(10)), creditLine("4100", units(10))}, {}}};
            };
            posting.moduleRows = [](const QSqlDatabase& books, const QList<qint32>&) -> Result<void> {
                if (auto r = Db::exec(books, "UPDATE [others].[System] SET [Check Number] = '777'"); !r)
                    return r.error();
                return {};
            };
            posted = postAttached(db.value(), {{othersPath(), "others"}}, posting);
        }
        Db::close("posting copy");
        if (c.posted) {
            ASSERT_TRUE(posted.ok()) << c.what << ": " << posted.error().message().toStdString();
            EXPECT_EQ(posted->entryNumber(), 6) << c.what;
            EXPECT_EQ(journal(),
                      (QStringList{"6|5100|Rent|10.00|null|null|G", "6|4100|Rent|null|10.00|null|G"}))
                << c.what;
            EXPECT_EQ(heard, QStringList{"6G"}) << c.what;
        } else {
            ASSERT_FALSE(posted.ok()) << c.what;
            EXPECT_TRUE(posted.error().message().startsWith("The database could not do what was asked."))
                << c.what << ": " << posted.error().message().toStdString();
            EXPECT_EQ(journal(), QStringList()) << c.what;
            EXPECT_EQ(heard, QStringList()) << c.what;
        }
        EXPECT_EQ(rows(othersDb(), "SELECT [Check Number] FROM [System]"),
                  QStringList{c.posted ? "777" : "501"})
            << c.what;
    }
}

} // namespace
