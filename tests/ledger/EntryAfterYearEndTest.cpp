#include "GeneralEntry.h"

#include <QDir>

// An entry keyed in the general ledger while another copy of the program, a process of its own on
// the same data folder, closes the year: the year-end renumbers the entries it leaves from 1, and
// the number the entry showed as it began no longer follows the journal's last entry.

namespace {

class EntryAfterYearEndTest : public GeneralEntryTest {
protected:
    void SetUp() override
    {
        GeneralEntryTest::SetUp();
        // 2025 closes; entry 3 of 2024 and entries 40 and 41 of 2026 stay, as 1, 2 and 3.
        seedYearendParish();
        setBooksYear("2025-01-01", "2025-12-31");
    }

    // The entry numbers of the journal list, top to bottom.
    QStringList listedEntries() const
    {
        QStringList numbers;
        for (int row = 0; row < window->journalList()->rowCount(); ++row) {
            const QString number = window->journalList()->value(row, "Entry Number").toString();
            if (!numbers.contains(number))
                numbers << number;
        }
        return numbers;
    }
};

} // namespace

// Repairs of January 2026 keyed as entry 42 before the other copy closed 2025. Post is refused once,
// as the program follows the books into 2026; the journal list and the Journal No. box then show the
// renumbered books, and Post puts the entry after their last entry, as number 4: no number is left
// out.
TEST_F(EntryAfterYearEndTest, AnEntryKeyedBeforeAnotherCopysYearEndTakesTheNextNumber)
{
    ASSERT_NE(openGeneral(), nullptr);
    ASSERT_EQ(listedEntries(), (QStringList{"41", "40", "15", "12", "3"}));
    press(Qt::Key_F4, hide());
    ASSERT_EQ(journal(0)->text(), "42");
    journal(1)->setFocus(Qt::MouseFocusReason);
    journal(1)->selectAll();
    type("1/20/2026");
    keyLine(0, "5100 - Repairs", 3, "25");
    keyLine(0, "1010 - Cash", 4, "25");
    ASSERT_EQ(staged().size(), 2);

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "yearend"), "closed");

    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(lastMessage().text,
              "The books in " + QDir::toNativeSeparators(sampleDir())
                  + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the fiscal "
                    "year 1/1/2025 - 12/31/2025. It is now set to the books' year. Nothing was posted.");
    settle();
    EXPECT_EQ(listedEntries(), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(journal(0)->text(), "4");

    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty()) << lastMessage().text.toStdString();
    EXPECT_EQ(ledger("SELECT DISTINCT [Entry Number] FROM Journal ORDER BY 1"),
              (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(ledger("SELECT [Account Number], Debit, Credit FROM Journal WHERE [Entry Number] = 4"),
              (QStringList{"5100|250000|", "1010||250000"}));
    EXPECT_EQ(listedEntries(), (QStringList{"4", "3", "2", "1"}));
}

namespace {

// The same books with checks printed on Cash, the next one 501, and an entry of 12/20/2025 begun:
// a repair of 25.00 debited.
class CheckAfterYearEndTest : public EntryAfterYearEndTest {
protected:
    void SetUp() override
    {
        EntryAfterYearEndTest::SetUp();
        onGeneral("UPDATE [System] SET [Bank] = '1010', [Check Number] = '501', [Print Checks] = 1");
        ASSERT_NE(openGeneral(), nullptr);
        press(Qt::Key_F4, hide());
        journal(1)->setFocus(Qt::MouseFocusReason);
        journal(1)->selectAll();
        type("12/20/2025");
        journal(2)->setFocus(Qt::MouseFocusReason);
        type("Roofer");
        keyLine(0, "5100 - Repairs", 3, "25");
        ReportScript::clear();
    }

    QStringList refusals() const
    {
        return {
            "The books in " + QDir::toNativeSeparators(sampleDir())
                + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the fiscal "
                  "year 1/1/2025 - 12/31/2025. It is now set to the books' year. No check was printed. | "
                  "Journal",
            "The date 12/20/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. No check was printed. | "
            "Journal"};
    }
};

} // namespace

// The check dialog open on the Cash credit of 12/20/2025 while the other copy closes 2025. Print
// runs the posting's trial again: the program follows the books into 2026, saying so; Print again:
// the line lies before the books' year. No check comes out and no check number is used.
TEST_F(CheckAfterYearEndTest, ACheckOfAYearAnotherCopyClosedWhileItsDialogWasOpenIsNotPrinted)
{
    EXPECT_EQ(printCheckAcrossYearEnd(TOLVANE_POSTING_COPY, [this] { keyLine(0, "1010 - Cash", 4, "25"); }),
              refusals());
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(ledger("SELECT [Check Number] FROM [System]"), QStringList{"501"});
}

// Check 501 printed for the Cash credit; the repair is then typed 30.00 and the credit 30.00 in the
// lines grid. Post asks, Yes: the dialog for another check is open while the other copy closes
// 2025, and its Print is refused as the first check's would be. Nothing is posted.
TEST_F(CheckAfterYearEndTest, ACheckPrintedAgainAtPostIsNotPrintedOnceAnotherCopyClosedItsYear)
{
    whileModal([this] { keyLine(0, "1010 - Cash", 4, "25"); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    ASSERT_EQ(staged().last(), "1010||250000|501|G");
    typeInLines(0, 1, "30");
    typeInLines(1, 2, "30");
    ASSERT_EQ(staged().last(), "1010||300000|501|G");
    ReportScript::clear();
    MessageBoxScript::answer(vbYes);
    EXPECT_EQ(printCheckAcrossYearEnd(TOLVANE_POSTING_COPY, [this] { accept()->click(); }), refusals());
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(ledger("SELECT [Check Number] FROM [System]"), QStringList{"502"});
    EXPECT_EQ(ledger("SELECT count(*) FROM [Journal] WHERE [Transaction Date] = '2025-12-20'"),
              QStringList{"0"});
}
