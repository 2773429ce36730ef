#include "GeneralWindow.h"

#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// Due recurring entries that cannot post as they stand are held back and named as the window
// opens: one whose lines do not balance (a bulk edit set a debit), one on an account the chart
// lacks, one of a center on an account the center's ledger lacks, one dated before the fiscal year
// the books are in (April 2025 to March 2026), where it would count in no statement. The balanced
// one beside them is posted.
TEST_F(GeneralWindowTest, OpeningNamesTheRecurringEntriesItHoldsBack)
{
    addAccounts({"1010|Bank|L", "4100|Offerings|R", "5100|Rent|R", "5300|Insurance|R"});
    addCostCenterWithChart("01", "School", {"5300"});
    setBooksYear("2025-04-01", "2026-03-31");
    setProgramYear("2025-04-01", "2026-03-31");
    onGeneral("INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Description], "
              "[Debit], [Credit], [Costcenter], [Module]) VALUES "
              "(1, '5100', '2025-06-01', 'Rent', 50000, NULL, ' ', 'M'), "
              "(1, '1010', '2025-06-01', 'Rent', NULL, 5000000, ' ', 'M'), "
              "(2, '1010', '2025-06-01', 'Hall', 1000000, NULL, ' ', 'M'), "
              "(2, '4100', '2025-06-01', 'Hall', NULL, 1000000, ' ', 'M'), "
              "(3, '9999', '2025-06-01', 'Insurance', 2000000, NULL, ' ', 'M'), "
              "(3, '1010', '2025-06-01', 'Insurance', NULL, 2000000, ' ', 'M'), "
              "(4, '5300', '2025-06-01', 'Camp', 300000, NULL, '01', 'M'), "
              "(4, '1010', '2025-06-01', 'Camp', NULL, 300000, '01', 'M'), "
              "(5, '5300', '2025-03-15', 'Premium', 300000, NULL, ' ', 'M'), "
              "(5, '1010', '2025-03-15', 'Premium', NULL, 300000, ' ', 'M')");

    ASSERT_NE(openGeneral(), nullptr);

    EXPECT_EQ(messages(),
              QStringList{"WARNING: The monthly entries do not balance!\nEntry 1 - Rent\n"
                          "Entry 3 - Insurance: Account 9999 is not a postable account of the chart of "
                          "accounts.\nEntry 4 - Camp: Account 5300 is not in the ledger of cost center 01.\n"
                          "Entry 5 - Premium: The date 3/15/2025 lies before the fiscal year 4/1/2025 - "
                          "3/31/2026.\nThese entries are not posted until they are corrected on the Monthly "
                          "tab. | Monthly"});
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Description] FROM [Journal]"), QStringList{"Hall"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Transaction Date] FROM [Monthly] WHERE [Entry Number] <> 2 "
                                "GROUP BY [Transaction Date]"),
              (QStringList{"2025-03-15", "2025-06-01"}));
}

// Lines of one recurring entry keyed with different dates post together once the last is due
// (an entry is posted only balanced): until then the opening names the entry and that date, so a
// line keyed a year ahead does not keep the others back unseen.
TEST_F(GeneralWindowTest, OpeningNamesARecurringEntryWaitingForItsLastLine)
{
    addAccounts({"1010|Bank|L", "5100|Rent|R"});
    const QDate today = QDate::currentDate();
    setProgramYear(QString::number(today.year() - 1) + "-01-01",
                   QString::number(today.year() - 1) + "-12-31");
    run(generalDb(),
        "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], [Credit], [Costcenter], [Module]) VALUES "
        "(5, '5100', ?, 'Rent', 50000, NULL, ' ', 'M'), (5, '1010', ?, 'Rent', NULL, 50000, ' ', 'M')",
        {DateText::toStored(today.addDays(-3)), DateText::toStored(today.addYears(1))});

    ASSERT_NE(openGeneral(), nullptr);

    EXPECT_EQ(messages(), QStringList{"Entry 5 - Rent is posted when all its lines are due, on "
                                      + DateText::formatShort(today.addYears(1))
                                      + ": its lines carry different dates. | Monthly"});
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
}

// Books without a fiscal year, and books whose year runs 74 years, take no recurring entry: the
// opening says why and where the year is set, names the entries due, posts nothing and moves no
// date.
TEST_F(GeneralWindowTest, OpeningPostsNoRecurringEntryIntoBooksWithoutAYear)
{
    addAccounts({"1010|Bank|L", "4100|Offerings|R", "5100|Rent|R"});
    onGeneral("INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Description], "
              "[Debit], [Credit], [Costcenter], [Module]) VALUES "
              "(1, '5100', '2026-06-01', 'Rent', 50000, NULL, ' ', 'M'), "
              "(1, '1010', '2026-06-01', 'Rent', NULL, 50000, ' ', 'M'), "
              "(2, '1010', '2026-07-01', 'Hall', 1000000, NULL, ' ', 'M'), "
              "(2, '4100', '2026-07-01', 'Hall', NULL, 1000000, ' ', 'M')");
    const QString entries = "\nEntry 1 - Rent\nEntry 2 - Hall\nThese entries are posted as the window opens "
                            "once the books have their fiscal year. | Monthly";
    const struct {
        const char* start;
        const char* end;
        QString said;
    } years[] = {
        {"", "",
         "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main System "
         "Information."},
        {"2026-01-01", "2099-12-31",
         "The fiscal year 1/1/2026 - 12/31/2099 is longer than 18 months: correct its Fiscal Year End in the "
         "Main System Information."},
    };
    for (const auto& year : years) {
        SCOPED_TRACE(year.said.toStdString());
        setProgramYear(year.start, year.end);
        setBooksYear(year.start, year.end);
        MessageBoxScript::clear();
        ASSERT_NE(openGeneral(), nullptr);
        EXPECT_EQ(messages(), QStringList{year.said + entries});
        EXPECT_EQ(count(generalDb(), "Journal"), 0);
        EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Transaction Date] FROM [Monthly] ORDER BY 1"),
                  (QStringList{"2026-06-01", "2026-07-01"}));
        main->mdiArea()->subWindowList().first()->close();
        settle();
    }
}
