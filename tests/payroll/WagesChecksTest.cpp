#include "PayrollWindowTest.h"

#include "journal/JournalWriter.h"
#include "payroll/window/WagesTab.h"
#include "platform/MessageBox.h"

#include <QListWidget>
#include <QMdiArea>

// The check of a pay on the Wages tab: its number as the counter stands, and a check printed only
// for a pay that can be posted, as printed.
class WagesChecksTest : public PayrollWindowTest {
protected:
    // Another window posts check `check` on the ledger's bank through the journal writer.
    void otherWindowPostsCheck(const QString& check)
    {
        JournalWriter::Entry entry;
        entry.module = 'G';
        const QDate date(2026, 12, 1);
        entry.lines = {{"5100", date, "Rent", Currency::parse("25.00"), {}, {}, " "},
                       {"1010", date, "Rent", {}, Currency::parse("25.00"), check, " "}};
        entry.checkUsed = check;
        ASSERT_TRUE(JournalWriter::post(JournalWriter::Books{generalDb()}, entry).ok());
        settle();
    }
};

// The typed check's number follows the counter as soon as another window uses the number shown,
// and as soon as the window comes back after another copy of the program used it; a number the
// user typed stays.
TEST_F(WagesChecksTest, TheTypedCheckNumberIsCurrentAsSoonAsItChanges)
{
    ASSERT_TRUE(open());
    toWages();
    QLineEdit* number = box("txtCheckNo");
    ASSERT_EQ(number->text(), "301");
    otherWindowPostsCheck("301");
    EXPECT_EQ(number->text(), "302");
    EXPECT_EQ(window->wagesTab()->PayCheckNumber, "302");

    // Another copy pays check 302 while the ledger's window is in front.
    keyHere(Qt::Key_G, Qt::ControlModifier);
    settle();
    check("2026-12-01", "1010", "50.00", "302");
    setLedgerSetting("Check Number", "303");
    keyHere(Qt::Key_P, Qt::ControlModifier);
    settle();
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), window->parentWidget());
    EXPECT_EQ(number->text(), "303");

    number->selectAll();
    QTest::keyClicks(number, "310");
    otherWindowPostsCheck("303");
    EXPECT_EQ(number->text(), "310");
}
