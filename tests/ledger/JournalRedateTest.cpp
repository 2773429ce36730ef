#include "GeneralEntry.h"

namespace {

class JournalRedateTest : public GeneralEntryTest {
protected:
    QStringList stagedDates() const
    {
        return rows(path("Accsys.mdb"),
                    "SELECT DISTINCT [Transaction Date] FROM Scratchpad WHERE Module = 'G'");
    }
};

} // namespace

// After an early close the books are in 2026, and a late bill keyed as 12/28/2025 is refused at
// Post. Its date is mended where it was keyed: a new date in the Date box offers to move the lines
// keyed to it. No keeps them where they were, the box shows their day again, and Post refuses them
// again, as the box says; Yes moves them, and the entry posts without being keyed again.
TEST_F(JournalRedateTest, ANewDateOffersToMoveTheLinesKeyed)
{
    addChart();
    addAccounts({"2100|Accounts Payable|L"});
    setBooksYear("2026-01-01", "2026-12-31");
    setProgramYear("2026-01-01", "2026-12-31");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    journal(1)->setFocus();
    QApplication::processEvents();
    type("12/28/2025");
    press(Qt::Key_Down, journal(1));
    type("late bill");
    keyLine(0, "5200 - Postage", 3, "120");
    keyLine(0, "2100 - Accounts Payable", 4, "120");
    const QString refused =
        "The date 12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. Nothing was "
        "posted. | ";
    MessageBoxScript::clear();
    accept()->click();
    ASSERT_EQ(messages(), QStringList{refused});

    const auto newDate = [&](const QString& date, int answer) {
        MessageBoxScript::clear();
        MessageBoxScript::answer(answer);
        journal(1)->setFocus();
        QApplication::processEvents();
        type(date);
        press(Qt::Key_Down, journal(1));
    };
    newDate("01/02/2026", vbNo);
    EXPECT_EQ(messages(),
              QStringList{"Lines keyed for this entry are dated 12/28/2025.\rMove every line of the "
                          "entry to 1/2/2026? | Journal"});
    EXPECT_EQ(stagedDates(), QStringList{"2025-12-28"});
    EXPECT_EQ(journal(1)->text(), "12/28/2025");
    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(messages(), QStringList{refused});

    newDate("01/03/2026", vbYes);
    EXPECT_EQ(messages(),
              QStringList{"Lines keyed for this entry are dated 12/28/2025.\rMove every line of the "
                          "entry to 1/3/2026? | Journal"});
    EXPECT_EQ(stagedDates(), QStringList{"2026-01-03"});
    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(
        ledger("SELECT [Account Number], [Transaction Date], Debit, Credit FROM Journal ORDER BY rowid"),
        (QStringList{"5200|2026-01-03|1200000|", "2100|2026-01-03||1200000"}));
}
