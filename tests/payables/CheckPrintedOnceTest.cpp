#include "PayablesWindowTest.h"

#include "platform/MessageBox.h"

#include <functional>

// A check number is printed once, whichever copy of the program prints it: the other copy is a
// real process on the same data folder (tests/support/copy) that prints a check while this copy's
// check dialog shows the same number.

namespace {

class CheckPrintedOnceTest : public InvoiceWindowTest {
protected:
    QStringList bankChecks()
    {
        return rows(general(), "SELECT [Check Number] FROM [Journal] WHERE [Account Number] = '1010' "
                               "AND [Credit] > 0 ORDER BY rowid");
    }
};

} // namespace

// Pay Now's dialog and the Payment tab's each show the next check number when the other copy
// prints a check under it: Print says so and proposes the next free number, which the second Print
// prints; the work is posted under it and the counter moves past it.
TEST_F(CheckPrintedOnceTest, ANumberTheOtherCopyPrintedMeanwhileIsNotPrintedAgain)
{
    setLedgerSetting("Print Checks", 1);
    setLedgerSetting("Print Check Number", 1);
    addPayable(1, "A-1", 10000);
    const struct {
        const char* name;
        std::function<void()> open;
        QVector<int> answers;       // to the questions after the check is printed
        std::function<void()> post; // what posts the work then
        QString shown;
        QString printed;
        QStringList posted;
    } cases[] = {
        {"Pay Now",
         [this] { keyInvoice(true); },
         {},
         [this] {
             window->acceptButton()->click();
             settle();
         },
         "1001",
         "1002",
         {"1002"}},
        {"Payment tab",
         [this] {
             payAll();
             window->runButton('M');
         },
         {vbYes},
         [] {},
         "1003",
         "1004",
         {"1002", "1004"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printCheckBesideOtherCopy(TOLVANE_POSTING_COPY, c.open, c.shown, c.printed, {}, c.answers);
        c.post();
        EXPECT_EQ(bankChecks(), c.posted);
        EXPECT_EQ(nextCheckNumber(), QString::number(c.printed.toInt() + 1));
    }
}
