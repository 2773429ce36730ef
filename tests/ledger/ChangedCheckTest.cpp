#include "GeneralEntry.h"

#include "ledger/window/frmGeneral.h"
#include "platform/RecordSource.h"

// A check printed for a journal line is posted only for what it was printed for: a line changed
// in the grid since is posted under another check, or not at all.

class ChangedCheckTest : public GeneralEntryTest {
protected:
    // The window open on the chart with 1100 as the bank, its next check `next`, checks printed or
    // keyed; a new entry begun, dated `date` when one is given, with the remarks "heating oil".
    void beginEntry(const QString& next, bool print, const QString& date = {})
    {
        addChart();
        onGeneral(QString("UPDATE System SET Bank = '1100', [Check Number] = '%1', [Print Checks] = %2")
                      .arg(next)
                      .arg(print ? 1 : 0));
        ASSERT_NE(openGeneral(), nullptr);
        press(Qt::Key_F4, hide());
        if (!date.isEmpty())
            typeDate(date);
        journal(2)->setFocus(Qt::MouseFocusReason);
        type("heating oil");
    }
    // Post with its question about a changed check answered `answer`: the messages shown.
    QStringList postAnswering(int answer)
    {
        MessageBoxScript::clear();
        MessageBoxScript::answer(answer);
        accept()->click();
        settle();
        return messages();
    }
    // Post with Yes to printing another check: the new check's box `box` as the dialog shows it;
    // the check is printed.
    QString postPrintingAnother(const char* box)
    {
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        QString shown;
        whileModal([this] { accept()->click(); },
                   [&shown, box](QWidget* d) {
                       shown = d->findChild<QLineEdit*>(box)->text();
                       d->findChild<QPushButton*>("cmdPrint")->click();
                   });
        settle();
        return shown;
    }
    // The date typed over the date box, which is then left.
    void typeDate(const QString& date)
    {
        journal(1)->setFocus(Qt::MouseFocusReason);
        journal(1)->selectAll();
        type(date);
        journal(2)->setFocus(Qt::MouseFocusReason);
        settle();
    }
};

// Check 1001 comes out for 40.00; both lines are then changed to 50.00 in the grid. Post asks,
// naming the check to be voided; No posts nothing, Yes prints check 1002 for 50.00, which the
// line then carries into the books.
TEST_F(ChangedCheckTest, ALineChangedSinceItsCheckWasPrintedIsPostedUnderANewCheck)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001', [Print Checks] = 1");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    journal(2)->setFocus(Qt::MouseFocusReason);
    type("st. mary's");
    keyLine(0, "5200 - Postage", 3, "40");
    whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    ASSERT_EQ(staged().last(), "1100||400000|1001|G");
    RecordSource* lines = window->stagedLines();
    ASSERT_TRUE(lines->setData(lines->index(0, lines->fieldIndex("Debit")), "50"));
    ASSERT_TRUE(lines->setData(lines->index(1, lines->fieldIndex("Credit")), "50"));
    settle();
    ASSERT_EQ(staged().last(), "1100||500000|1001|G");

    const QString asked =
        "Check 1001 was printed for this entry and is not in the books yet: unless it is "
        "posted with the entry, it must be voided.\nThe payment has changed since its check "
        "was printed.\nPrint another check for it? | General";
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    accept()->click();
    settle();
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QString amount;
    const Modal dialog = whileModal([this] { accept()->click(); },
                                    [&amount](QWidget* d) {
                                        amount = d->findChild<QLabel*>("lblCheckAmount")->text();
                                        d->findChild<QPushButton*>("cmdPrint")->click();
                                    });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    EXPECT_EQ(amount, "$50.00");
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_EQ(ledger("SELECT [Credit], [Check Number] FROM Journal WHERE [Account Number] = '1100'"),
              QStringList{"500000|1002"});
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1003"});
}

// The books hold 2026: an entry keyed on 12/28/2025 gets no check, in Post's own words, and nothing
// of its bank credit is staged. Moved to 1/2/2026 by the date question, the credit's check comes
// out dated as the entry and posts.
TEST_F(ChangedCheckTest, NoCheckIsPrintedForALineThePostWouldRefuse)
{
    setBooksYear("2026-01-01", "2026-12-31");
    setProgramYear("2026-01-01", "2026-12-31");
    ASSERT_NO_FATAL_FAILURE(beginEntry("1001", true, "12/28/2025"));
    keyLine(0, "5200 - Postage", 3, "40");
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); }).name, "");
    EXPECT_EQ(messages(),
              QStringList{"The date 12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. "
                          "No check was printed. | Journal"});
    EXPECT_EQ(staged(), QStringList{"5200|400000|||G"});
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1001"});

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    typeDate("1/2/2026");
    ASSERT_EQ(messages().size(), 1);
    QString date;
    const Modal dialog = whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
                                    [&date](QWidget* d) {
                                        date = d->findChild<QLineEdit*>("Text1(1)")->text();
                                        d->findChild<QPushButton*>("cmdPrint")->click();
                                    });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    EXPECT_EQ(date, "Jan 2, 2026");
    accept()->click();
    settle();
    EXPECT_EQ(
        ledger("SELECT [Transaction Date], [Credit], [Check Number] FROM Journal WHERE [Account Number] = "
               "'1100'"),
        QStringList{"2026-01-02|400000|1001"});
}

// Check 1001 comes out dated Dec 17, 2026 with its entry; the entry is then moved to 12/20/2026 by
// the date question. Post asks, naming the check; Yes prints check 1002 dated as the entry, which
// the books carry.
TEST_F(ChangedCheckTest, AnEntryMovedToAnotherDateSinceItsCheckWasPrintedIsPostedUnderANewCheck)
{
    ASSERT_NO_FATAL_FAILURE(beginEntry("1001", true, "12/17/2026"));
    keyLine(0, "5200 - Postage", 3, "40");
    whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    ASSERT_EQ(staged().last(), "1100||400000|1001|G");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    typeDate("12/20/2026");
    ASSERT_EQ(messages().size(), 1);

    EXPECT_EQ(
        postAnswering(vbNo),
        QStringList{"Check 1001 was printed for this entry and is not in the books yet: unless it is "
                    "posted with the entry, it must be voided.\nThe payment has changed since its check "
                    "was printed.\nPrint another check for it? | General"});
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());

    EXPECT_EQ(postPrintingAnother("Text1(1)"), "Dec 20, 2026");
    EXPECT_EQ(
        ledger("SELECT [Transaction Date], [Check Number] FROM Journal WHERE [Account Number] = '1100'"),
        QStringList{"2026-12-20|1002"});
}

// The entry is dated 12/17/2026. In the check dialog, 12/20/2026 typed over the check's date and
// the Print button reached by Down and pressed by Space: the date is refused in words before
// anything prints, and the box shows Dec 17, 2026 again; Print then prints the check dated as its
// entry, and Post puts it in the books without a word about a changed check.
TEST_F(ChangedCheckTest, ADateTypedInTheCheckDialogIsRefusedAndTheCheckIsDatedAsItsEntry)
{
    ASSERT_NO_FATAL_FAILURE(beginEntry("1001", true, "12/17/2026"));
    keyLine(0, "5200 - Postage", 3, "40");
    ReportScript::clear();
    MessageBoxScript::clear();
    QStringList shown;
    const Modal dialog = whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
                                    [&shown](QWidget* d) {
                                        auto* date = d->findChild<QLineEdit*>("Text1(1)");
                                        date->setFocus();
                                        date->selectAll();
                                        QTest::keyClicks(date, "12/20/2026");
                                        for (int down = 0; down < 5; ++down)
                                            QTest::keyClick(d->focusWidget(), Qt::Key_Down);
                                        auto* print = d->findChild<QPushButton*>("cmdPrint");
                                        EXPECT_EQ(d->focusWidget(), print);
                                        QTest::keyClick(print, Qt::Key_Space);
                                        shown << date->text() << QString::number(ReportScript::runs().size());
                                        EXPECT_EQ(d->focusWidget(), date);
                                        QTest::keyClick(print, Qt::Key_Space);
                                    });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    EXPECT_EQ(shown, (QStringList{"Dec 17, 2026", "0"}));
    EXPECT_EQ(messages(),
              QStringList{"The check is dated Dec 17, 2026, the date its payment is posted on. To date "
                          "it otherwise, change that date in the window it is printed from. Nothing "
                          "was printed. | Print Check"});
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(ReportScript::runs()[0].job.formula(2).text(), "CheckDate= 'Dec 17, 2026'");

    MessageBoxScript::clear();
    accept()->click();
    settle();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(
        ledger("SELECT [Transaction Date], [Check Number] FROM Journal WHERE [Account Number] = '1100'"),
        QStringList{"2026-12-17|1001"});
}

// A payee typed over the remarks in the check dialog is what the books and the checks issued name
// for the check: the bank line carries it; the other lines keep the remarks. Check 1001 is given up
// for the entry moved to another date; the new check proposes the payee typed on it.
TEST_F(ChangedCheckTest, ThePayeeTypedOnTheCheckIsThePayeeTheBooksName)
{
    ASSERT_NO_FATAL_FAILURE(beginEntry("1001", true, "12/17/2026"));
    keyLine(0, "5200 - Postage", 3, "40");
    whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
               [](QWidget* d) {
                   auto* payee = d->findChild<QLineEdit*>("Text1(2)");
                   payee->setFocus();
                   payee->selectAll();
                   QTest::keyClicks(payee, "NORTH OIL CO");
                   d->findChild<QPushButton*>("cmdPrint")->click();
               });
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    typeDate("12/18/2026");
    ASSERT_EQ(messages().size(), 1);

    EXPECT_EQ(postPrintingAnother("Text1(2)"), "NORTH OIL CO");
    EXPECT_EQ(ledger("SELECT [Account Number], Description, [Check Number] FROM Journal ORDER BY rowid"),
              (QStringList{"5200|Heating oil|", "1100|NORTH OIL CO|1002"}));
}

// One check pays one payee once: check 2009 printed for the first bank credit of the entry is
// refused for the second, and the next number is offered; the entry posts with both checks.
TEST_F(ChangedCheckTest, ANumberPrintedForAnotherLineIsRefusedInTheCheckDialog)
{
    ASSERT_NO_FATAL_FAILURE(beginEntry("2009", true));
    keyLine(0, "5200 - Postage", 3, "90");
    whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    ASSERT_EQ(staged().last(), "1100||400000|2009|G");
    MessageBoxScript::clear();
    QString offered;
    whileModal([this] { keyLine(0, "1100 - Cash", 4, "50"); },
               [&offered](QWidget* d) {
                   auto* number = d->findChild<QLineEdit*>("Text1(0)");
                   number->setFocus();
                   number->selectAll();
                   QTest::keyClicks(number, "2009");
                   d->findChild<QPushButton*>("cmdPrint")->click();
                   offered = number->text();
                   d->findChild<QPushButton*>("cmdPrint")->click();
               });
    EXPECT_EQ(messages(),
              QStringList{"Check number 2009 has already been printed and is not in the books yet.\n"
                          "The check is not printed. Check number 2010 is proposed instead. | Print "
                          "Check"});
    EXPECT_EQ(offered, "2010");
    accept()->click();
    settle();
    EXPECT_EQ(
        ledger("SELECT [Credit], [Check Number] FROM Journal WHERE [Account Number] = '1100' ORDER BY rowid"),
        (QStringList{"400000|2009", "500000|2010"}));
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"2011"});
}

// The check dialog shows 9016 for the Cash credit when the other copy prints a check under that
// number: Print says so and proposes 9017, which the second Print prints; the entry is posted with
// check 9017 and the next check number is 9018.
TEST_F(ChangedCheckTest, ANumberTheOtherCopyPrintedMeanwhileIsNotPrintedAgain)
{
    ASSERT_NO_FATAL_FAILURE(beginEntry("9016", true));
    onGeneral("UPDATE System SET [Print Check Number] = 1");
    keyLine(0, "5200 - Postage", 3, "40");
    printCheckBesideOtherCopy(
        TOLVANE_POSTING_COPY, [this] { keyLine(0, "1100 - Cash", 4, "40"); }, "9016", "9017");
    ASSERT_EQ(staged().last(), "1100||400000|9017|G");
    accept()->click();
    settle();
    EXPECT_EQ(ledger("SELECT [Check Number] FROM Journal WHERE [Account Number] = '1100'"),
              QStringList{"9017"});
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"9018"});
}

// The bank holds 500.00. A first credit of 400.00 passes; a second of 340.00 takes the entry's
// credits to 740.00, which the warning weighs: No empties the credit box and stages nothing.
TEST_F(ChangedCheckTest, TheBankWarningWeighsEveryBankCreditOfTheEntry)
{
    addBank("1100");
    postEntry("2026-12-01", "1100", "4100", "500");
    ASSERT_NO_FATAL_FAILURE(beginEntry("1001", false));
    keyLine(0, "5200 - Postage", 3, "740");
    MessageBoxScript::clear();
    keyLine(0, "1100 - Cash", 4, "400");
    enter();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_EQ(staged().last(), "1100||4000000|1001|G");
    MessageBoxScript::answer(vbNo);
    keyLine(0, "1100 - Cash", 4, "340");
    EXPECT_EQ(messages(),
              QStringList{"You have only $500.00 in the bank.\nProceed with the transaction? | WARNING"});
    EXPECT_EQ(staged().size(), 2);
    EXPECT_TRUE(journal(4)->text().isEmpty());
}

// The bank holds 500.00. The entry debits the bank 100.00 and credits it 550.00: 450.00 taken, no
// warning. In the lines grid, the credit raised to 650.00 would take 550.00: the warning, No, and
// the line keeps 550.00. The debit lowered to 40.00 would take 510.00: Yes stores it. The bank
// debit deleted would take 550.00: after the delete's own question, the warning; No keeps the line.
// A change that takes less from the bank asks nothing.
TEST_F(ChangedCheckTest, TheBankWarningWeighsAChangeInTheLinesGrid)
{
    addBank("1100");
    postEntry("2026-12-01", "1100", "4100", "500");
    ASSERT_NO_FATAL_FAILURE(beginEntry("1001", false));
    keyLine(0, "5200 - Postage", 3, "450");
    keyLine(0, "1100 - Cash", 3, "100");
    MessageBoxScript::clear();
    keyLine(0, "1100 - Cash", 4, "550");
    enter();
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_EQ(staged(), (QStringList{"5200|4500000|||G", "1100|1000000|||G", "1100||5500000|1001|G"}));
    const QString warning = "You have only $500.00 in the bank.\nProceed with the transaction? | WARNING";

    MessageBoxScript::answer(vbNo);
    typeInLines(2, 2, "650");
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_EQ(staged().last(), "1100||5500000|1001|G");
    EXPECT_EQ(control<QTableView>("DBGrid1")->model()->index(2, 2).data().toString(), "550.00");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    typeInLines(1, 1, "40");
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_EQ(staged().at(1), "1100|400000|||G");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    MessageBoxScript::answer(vbNo);
    auto* grid = control<QTableView>("DBGrid1");
    grid->setFocus(Qt::MouseFocusReason);
    grid->selectRow(1);
    QTest::keyClick(grid, Qt::Key_Delete);
    settle();
    EXPECT_EQ(messages(), (QStringList{"Delete 1100 - Cash? | Journal", warning}));
    EXPECT_EQ(staged().size(), 3);

    MessageBoxScript::clear();
    typeInLines(2, 2, "500");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(staged().last(), "1100||5000000|1001|G");
}
