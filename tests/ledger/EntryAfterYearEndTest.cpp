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
