/*
 * Drives the general-ledger window the way a user keys it, through the GeneralEntryTest helpers.
 * Each case builds a chart with addChart, seeds the books with onGeneral or execOn SQL, and opens
 * the window. It then starts a record with F4 on the hidden cursor box, keys lines with keyLine,
 * posts with cmdAccept or PageDown, and reads back Journal, Monthly, System and the Scratchpad of
 * Accsys.mdb. MessageBoxScript is shared across steps: answers queued before an action are used,
 * in order, by the boxes that action raises, and calls() keeps every box shown, so cases clear it
 * before the action they check. RecordMode reads 0 once idle and stays 2 while a keyed entry is
 * unposted.
 */
#include "GeneralEntry.h"

// A user's road through the general-ledger window: entries keyed line by line and posted, checks
// keyed or printed, recurring entries saved and posted on a later opening, and the commands a
// read-only user cannot reach. The chart built on the Ledger tab is in GeneralChartEntryTest.

TEST_F(GeneralEntryTest, BalancedEntryIsPostedAndListed)
{
    addChart();
    // Entry 57 is seeded so that the number proposed for the new entry can be checked as the one
    // after it; amounts are stored at four decimal places, so 10000 is 1.00.
    onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit) "
              "VALUES (57, '5100', '2024-01-05', 10000), (57, '4100', '2024-01-05', NULL)");
    ASSERT_NE(openGeneral(), nullptr);
    // F4 sent to the hidden cursor box starts a new entry and fills the Journal No. box with 58.
    press(Qt::Key_F4, hide());
    EXPECT_EQ(journal(0)->text(), "58");
    EXPECT_FALSE(accept()->isEnabled());
    // The first key typed replaces the box's text, as a capital.
    press(Qt::Key_Down, journal(1));
    type("sunday offering");
    EXPECT_EQ(journal(2)->text(), "Sunday offering");

    // The staged row reads account, debit, credit, check number and module: 250 is kept as
    // 2500000, with credit and check number empty and module G.
    keyLine(0, "1100 - Cash", 3, "250");
    EXPECT_EQ(staged(), QStringList{"1100|2500000|||G"});
    EXPECT_EQ(total("lblTotal", 0), "250.00");
    EXPECT_EQ(total("lblTotal", 1), "0.00");
    // Debits of 250 against credits of 0 keep Accept off, and the focus goes back to the account
    // picker.
    EXPECT_FALSE(accept()->isEnabled());
    EXPECT_EQ(focused(), picker(0));

    // The next account sends the focus to the credit box, which proposes the balancing amount.
    picker(0)->setCurrentIndex(picker(0)->findText("4100 - Collections"));
    // setCurrentIndex alone does not emit activated in Qt, so the signal is raised by hand, as a
    // user's pick would raise it.
    emit picker(0)->activated(picker(0)->currentIndex());
    closeList(picker(0));
    QTest::keyClick(picker(0), Qt::Key_Return);
    EXPECT_EQ(focused(), journal(4));
    // The credit box proposes debits minus credits, 250 - 0 = 250, and the debit box stays empty,
    // so pressing Enter stages a credit of 250.
    EXPECT_EQ(journal(4)->text(), "250");
    EXPECT_EQ(journal(3)->text(), "");
    enter();
    EXPECT_EQ(total("lblTotal", 1), "250.00");
    EXPECT_TRUE(accept()->isEnabled());
    EXPECT_EQ(focused(), accept());

    // Posting writes the staged lines to the Journal, empties Scratchpad and clears the boxes,
    // which the checks below confirm one by one.
    accept()->click();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(focused(), hide());
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_EQ(
        ledger("SELECT [Entry Number], [Account Number], Description, Debit, Credit, Module FROM Journal "
               "WHERE [Entry Number] = 58 ORDER BY rowid"),
        QStringList({"58|1100|Sunday offering|2500000||G", "58|4100|Sunday offering||2500000|G"}));
    // The list holds the two seeded lines of 57 and the two new lines of 58, and its first row
    // belongs to entry 58.
    EXPECT_EQ(window->journalList()->rowCount(), 4);
    EXPECT_EQ(window->journalList()->value(0, "Entry Number").toInt(), 58);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(journal(i)->text(), "") << i;
    EXPECT_EQ(total("lblTotal", 0), "");
    // A balanced entry goes from keying to posting without a single message box.
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

// Run once on the Journal tab and once on the recurring (Monthly) tab; keyLine types into
// txtJournal for picker 0 and into txtMonth for any other picker.
TEST_F(GeneralEntryTest, AProposedAmountClickedIntoIsReplacedByWhatIsTyped)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    struct Case {
        int tab;
        int picker;
        const char* boxes;
        const char* totals;
    };
    // Each case names the tab, its account picker, the prefix of its amount boxes and the prefix
    // of its total labels.
    for (const Case& c : {Case{0, 0, "txtJournal", "lblTotal"}, Case{2, 2, "txtMonth", "lblTotalMonth"}}) {
        SCOPED_TRACE(c.boxes);
        showTab(c.tab);
        press(Qt::Key_F4, hide());
        // A debit of 200 is staged. The credit account is then picked without Return, so the
        // credit box is reached only by the mouse click below.
        keyLine(c.picker, "5100 - Salaries", 3, "200");
        DataCombo* account = picker(c.picker);
        account->setCurrentIndex(account->findText("4100 - Collections"));
        emit account->activated(account->currentIndex());
        closeList(account);

        // Clicked behind the proposal, the box still has it selected whole.
        QLineEdit* credit = box(QString("%1(4)").arg(c.boxes));
        // The click lands near the right edge, past the text, where a plain line edit would place
        // the caret and drop the selection.
        QTest::mouseClick(credit, Qt::LeftButton, {}, QPoint(credit->width() - 4, credit->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(focused(), credit);
        EXPECT_EQ(credit->text(), "200");
        // The proposal is selected whole, so the first key typed replaces it rather than adding to
        // it.
        EXPECT_EQ(credit->selectedText(), "200");
        type("150");
        EXPECT_EQ(credit->text(), "150");
        enter();
        // Credits of 150 against debits of 200 leave the entry unbalanced, so the focus goes back
        // to the picker, whose list may open; that is why the list is closed next.
        EXPECT_EQ(total(c.totals, 1), "150.00");

        // A click into the box that already has the focus places the caret as usual.
        if (account->view()->isVisible())
            closeList(account);
        // Tab focus selects the whole text; the second click, with the focus already in the box,
        // must clear that selection.
        credit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(credit->selectedText(), credit->text());
        QTest::mouseClick(credit, Qt::LeftButton, {}, QPoint(credit->width() - 4, credit->height() / 2));
        EXPECT_FALSE(credit->hasSelectedText());
        // Yes is queued for the question Escape raises about giving up the keyed lines, so each
        // pass ends at RecordMode 0 and the next pass starts clean.
        MessageBoxScript::answer(vbYes);
        press(Qt::Key_Escape, credit);
        EXPECT_EQ(window->RecordMode, 0);
    }
}

TEST_F(GeneralEntryTest, AmountsAndBalanceAreCheckedBeforeAnythingIsWritten)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    // One debit line is staged first, so any refusal below would show as a change in the staged
    // count.
    keyLine(0, "5100 - Salaries", 3, "100");
    ASSERT_EQ(staged().size(), 1);
    struct Case {
        const char* amount;
        const char* message;
    };
    // Empty, zero, non-numeric and sub-cent amounts all get the greater-than-0 message; a negative
    // amount gets its own. In every case the focus stays on the credit box.
    for (const Case& c :
         {Case{"", "Enter a value greater than 0."}, Case{"0", "Enter a value greater than 0."},
          Case{"/5", "Enter a value greater than 0."}, Case{"0.001", "Enter a value greater than 0."},
          Case{"-5", "You can not use a negative value."}}) {
        MessageBoxScript::clear();
        journal(4)->setFocus(Qt::MouseFocusReason);
        // setText puts the text in without key events, so these cases exercise only the checks
        // made on Enter.
        journal(4)->setText(c.amount);
        enter();
        EXPECT_EQ(lastMessage().text, c.message) << c.amount;
        EXPECT_EQ(lastMessage().title, "Journal");
        EXPECT_EQ(lastMessage().buttons, vbInformation);
        EXPECT_EQ(focused(), journal(4));
    }
    // None of the refused amounts reached Scratchpad.
    EXPECT_EQ(staged().size(), 1);
    // A typed minus sign stays, so the negative amount is refused rather than staged as positive.
    MessageBoxScript::clear();
    journal(4)->clear();
    // This time the amount is typed key by key, so any filtering on keystrokes is exercised too.
    type("-60");
    EXPECT_EQ(journal(4)->text(), "-60");
    enter();
    EXPECT_EQ(lastMessage().text, "You can not use a negative value.");
    EXPECT_EQ(focused(), journal(4));
    EXPECT_EQ(staged().size(), 1);
    // The box is emptied so that the refused amount does not carry into the next line.
    journal(4)->clear();

    // Post through PageDown while the entry does not balance.
    MessageBoxScript::clear();
    // A credit of 60 against a debit of 100 is staged, leaving the entry 40 short.
    keyLine(0, "4100 - Collections", 4, "60");
    // PageDown on the hidden box asks to post, but the balance check stops it: both lines stay
    // staged, the record stays open, and the Journal stays empty.
    press(Qt::Key_PageDown, hide());
    EXPECT_EQ(lastMessage().text, "Entries are not in balance!");
    EXPECT_EQ(lastMessage().title, "General");
    EXPECT_EQ(lastMessage().buttons, vbExclamation);
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(staged().size(), 2);
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());

    // Cancel, once the user gives up the lines, empties Scratchpad and the boxes; the journal is
    // unchanged.
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_EQ(journal(0)->text(), "");
}

TEST_F(GeneralEntryTest, BankCreditIsWarnedAndTakesTheCheckNumber)
{
    addChart();
    // System names 1100 as the bank and 1001 as the next check number, and the Bank table lists
    // 1100.
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001'");
    onGeneral("INSERT INTO Bank ([Account Number]) VALUES ('1100')");
    // An opening balance of 1000000 is $100.00, the amount named in the warning below.
    onGeneral("UPDATE Chart SET Opening = 1000000 WHERE [Account Number] = '1100'");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "150");

    const QString warning = "You have only $100.00 in the bank.\nProceed with the transaction?";
    // No is queued, so crediting 150 to a bank holding 100 is dropped: the credit box is emptied
    // and nothing new is staged.
    MessageBoxScript::answer(vbNo);
    keyLine(0, "1100 - Cash", 4, "150");
    EXPECT_EQ(lastMessage().text, warning);
    EXPECT_EQ(lastMessage().title, "WARNING");
    EXPECT_EQ(lastMessage().buttons, vbYesNo + vbInformation);
    EXPECT_EQ(journal(4)->text(), "");
    EXPECT_EQ(focused(), journal(4));
    EXPECT_EQ(staged().size(), 1);

    // Retyped with Yes queued, the credit passes the warning and the focus moves to the check
    // number box, shown with its label and holding System's 1001.
    MessageBoxScript::answer(vbYes);
    type("150");
    enter();
    EXPECT_EQ(focused(), journal(5));
    EXPECT_TRUE(journal(5)->isVisible());
    EXPECT_TRUE(control<QLabel>("lblCheck")->isVisible());
    EXPECT_EQ(journal(5)->text(), "1001");
    // Enter accepts the proposed number, hides the box again, and stages the credit of 150 as
    // 1500000 with check 1001.
    enter();
    EXPECT_FALSE(journal(5)->isVisible());
    EXPECT_EQ(staged().last(), "1100||1500000|1001|G");
    ASSERT_TRUE(accept()->isEnabled());
    accept()->click();
    // Only a successful post moves System's number on, here from 1001 to 1002, and the posted
    // credit keeps 1001.
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1002"});
    EXPECT_EQ(ledger("SELECT [Check Number] FROM Journal WHERE Credit IS NOT NULL"), QStringList{"1001"});
    // The next entry proposes the stored next number.
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "1");
    // The bank now stands at 100 - 150 = -50, so even a credit of 1 raises the warning; Yes is
    // queued for it.
    MessageBoxScript::answer(vbYes);
    keyLine(0, "1100 - Cash", 4, "1");
    EXPECT_EQ(journal(5)->text(), "1002");
}

TEST_F(GeneralEntryTest, BoxesRefuseAmountsAndCheckNumbersPastTheirLimits)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '9999999999'");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    // The amount exceeds the stated maximum of 999,999,999,999.99: it is refused with a Journal
    // box, the focus returns to the debit box, and nothing is staged.
    keyLine(0, "5100 - Salaries", 3, "922337203685477.58");
    EXPECT_EQ(lastMessage().text, "Maximum amount you can enter is 999,999,999,999.99");
    EXPECT_EQ(lastMessage().title, "Journal");
    EXPECT_EQ(lastMessage().buttons, vbInformation);
    EXPECT_EQ(focused(), journal(3));
    EXPECT_TRUE(staged().isEmpty());

    keyLine(0, "5100 - Salaries", 3, "10");
    MessageBoxScript::clear();
    keyLine(0, "1100 - Cash", 4, "10");
    // The bank credit reaches the check number box, which proposes System's ten-character number.
    ASSERT_EQ(focused(), journal(5));
    EXPECT_EQ(journal(5)->text(), "9999999999");
    // Accepting 9999999999 would make the next number 10000000000, which has eleven characters, so
    // it is refused and the focus stays on the box.
    enter();
    EXPECT_EQ(lastMessage().text, "The next check number, 10000000000, would be longer than 10 characters. "
                                  "Enter a smaller check number.");
    EXPECT_EQ(lastMessage().title, "Journal");
    EXPECT_EQ(lastMessage().buttons, vbInformation);
    EXPECT_EQ(focused(), journal(5));
    EXPECT_EQ(staged().size(), 1);
    // A shorter number replaces it, and the credit of 10 is staged as 100000 with check 1001.
    journal(5)->selectAll();
    type("1001");
    enter();
    EXPECT_EQ(staged().last(), "1100||100000|1001|G");
}

TEST_F(GeneralEntryTest, PostRefusesLinesAnotherCopyChanged)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001'");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "150");
    keyLine(0, "1100 - Cash", 4, "150");
    // Enter accepts the proposed check number 1001, which stages the credit.
    enter(); // the check number proposed
    ASSERT_EQ(staged().size(), 2);
    ASSERT_TRUE(accept()->isEnabled());

    // Another copy of the program opens and empties Scratchpad.
    execOn(path("Accsys.mdb"), "DELETE FROM Scratchpad");
    MessageBoxScript::clear();
    // Post compares the staged lines with the entry shown and refuses with an untitled OK box. It
    // writes no Journal line and leaves System's check number at 1001.
    accept()->click();
    EXPECT_EQ(lastMessage().text,
              "The lines waiting to be posted are no longer the entry shown: another "
              "window or another copy of the program has changed them. Nothing was posted.");
    EXPECT_EQ(lastMessage().buttons, vbOKOnly);
    EXPECT_EQ(lastMessage().title, "");
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1001"});
}

// After an early close the books are in 2026: December's late bill keyed as 12/28/2025 would count
// in no statement. Post refuses it, naming the date and the year, and the entry stays as keyed.
TEST_F(GeneralEntryTest, PostRefusesALineBeforeTheBooksFiscalYear)
{
    addChart();
    // A payable account is added to take the credit side of the late bill.
    addAccounts({"2100|Accounts Payable|L"});
    setBooksYear("2026-01-01", "2026-12-31");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    // The date box gets the focus first, so the typed date replaces whatever date it held.
    journal(1)->setFocus();
    QApplication::processEvents();
    type("12/28/2025");
    ASSERT_EQ(journal(1)->text(), "12/28/2025");
    press(Qt::Key_Down, journal(1));
    type("late bill");
    keyLine(0, "5200 - Postage", 3, "120");
    keyLine(0, "2100 - Accounts Payable", 4, "120");
    ASSERT_TRUE(accept()->isEnabled());
    MessageBoxScript::clear();
    // messages() pairs each box's text with its title, joined by " | ". Here the title is empty,
    // and the date named is the one keyed.
    accept()->click();
    EXPECT_EQ(messages(),
              QStringList{"The date 12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. "
                          "Nothing was posted. | "});
    EXPECT_EQ(window->RecordMode, 2);
    // The refusal keeps both staged lines, the keyed date and the open record, so the user can
    // correct the date and post again.
    EXPECT_EQ(staged(), (QStringList{"5200|1200000|||G", "2100||1200000||G"}));
    EXPECT_EQ(journal(1)->text(), "12/28/2025");
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());
}

TEST_F(GeneralEntryTest, CheckNumberIsReadWhenKeyedAndOneUsedMeanwhileIsAskedAbout)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001'");
    // The window reads System at opening; the update after it shows whether the proposal is read
    // again when a check is keyed.
    ASSERT_NE(openGeneral(), nullptr);
    // Another copy wrote checks 1001 to 1004 after this window opened.
    onGeneral("UPDATE System SET [Check Number] = '1005'");
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "150");
    keyLine(0, "1100 - Cash", 4, "150");
    // The check number is read when the bank credit is keyed, so it proposes 1005, not the 1001
    // current at opening.
    EXPECT_EQ(journal(5)->text(), "1005");
    enter();
    EXPECT_EQ(staged().last(), "1100||1500000|1005|G");

    // It writes check 1005 too before this entry is posted.
    onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Credit, "
              "[Check Number]) VALUES (1, '1100', '2024-01-05', 10000, '1005')");
    onGeneral("UPDATE System SET [Check Number] = '1006'");
    const QString question = "Check number 1005 has already been used on bank account 1100.\n"
                             "Post this entry anyway?";
    const QString offer = "Use check number 1006, the next one free, in place of 1005?";
    // No, and No to the free number: nothing changes. No, then Yes: the staged line takes 1006,
    // which is posted.
    for (int answer : {vbNo, vbYes}) {
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbNo);
        MessageBoxScript::answer(answer);
        accept()->click();
        // Posted, the entry tells its number: the other copy's line took number 1.
        ASSERT_EQ(MessageBoxScript::calls().size(), answer == vbYes ? 3 : 2);
        if (answer == vbYes) {
            EXPECT_EQ(lastMessage().text,
                      "The entry was posted as number 2: number 1 was taken by another posting meanwhile.");
        }
        EXPECT_EQ(MessageBoxScript::calls()[0].text, question);
        EXPECT_EQ(MessageBoxScript::calls()[0].title, "General");
        EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(MessageBoxScript::calls()[1].text, offer);
        EXPECT_EQ(window->RecordMode, answer == vbYes ? 0 : 2);
        // Either way only one Journal line carries 1005: the staged credit either stays unposted
        // or is posted as 1006.
        EXPECT_EQ(ledger("SELECT count(*) FROM Journal WHERE [Check Number] = '1005'"), QStringList{"1"});
    }
    EXPECT_EQ(ledger("SELECT [Account Number], [Check Number] FROM Journal WHERE [Entry Number] = 2 "
                     "AND [Credit] IS NOT NULL"),
              QStringList{"1100|1006"});
    // Posting check 1006 moves System's next number to 1007.
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1007"});

    // Yes posts the number all the same.
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "20");
    keyLine(0, "1100 - Cash", 4, "20");
    EXPECT_EQ(journal(5)->text(), "1007");
    enter();
    // The other copy posts entry 9 with check 1007 after this credit was staged with 1007.
    onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Credit, "
              "[Check Number]) VALUES (9, '1100', '2024-01-06', 10000, '1007')");
    MessageBoxScript::clear();
    // Yes to the used-number question posts 1007 a second time. The entry shown as 3 no longer
    // follows the Journal's last entry, 9, so it goes in as 10 and that is told in the second box.
    MessageBoxScript::answer(vbYes);
    accept()->click();
    // The entry follows the other copy's entry 9, not the number shown.
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(lastMessage().text,
              "The entry was posted as number 10, the next after the last entry of the "
              "journal: the journal changed meanwhile, and number 3 no longer followed its "
              "last entry.");
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(ledger("SELECT count(*) FROM Journal WHERE [Check Number] = '1007'"), QStringList{"2"});
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1008"});
}

TEST_F(GeneralEntryTest, ACheckNumberWalkedBackFromTheBankStaysOffTheOtherAccount)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001'");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    // The credit is keyed to the bank, so the focus stops at the check number box with 1001
    // proposed.
    keyLine(0, "5100 - Salaries", 3, "100");
    keyLine(0, "1100 - Cash", 4, "100");
    ASSERT_EQ(focused(), journal(5));
    EXPECT_EQ(journal(5)->text(), "1001");
    // Shift+Tab back to the account list (it drops open), where 4100 takes the credit instead.
    auto atAccount = [this] {
        QWidget* f = focused();
        return f && (f == picker(0) || picker(0)->isAncestorOf(f) || f == picker(0)->view());
    };
    // At most six Shift+Tabs are tried before the check below fails.
    for (int i = 0; i < 6 && !atAccount(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    ASSERT_TRUE(atAccount());
    // Leaving the check number box hides it; the bank credit was never staged, because its number
    // was never accepted.
    EXPECT_FALSE(journal(5)->isVisible());
    // The credit goes to 4100 in its place, so only the debit and this credit are staged, neither
    // with a check number.
    keyLine(0, "4100 - Collections", 4, "100");
    EXPECT_EQ(staged(), (QStringList{"5100|1000000|||G", "4100||1000000||G"}));
    ASSERT_TRUE(accept()->isEnabled());
    accept()->click();
    EXPECT_EQ(window->RecordMode, 0);
    // coalesce and nullif turn both an empty and a NULL check number into "none", so either
    // storage passes the check.
    EXPECT_EQ(ledger("SELECT [Account Number], coalesce(nullif([Check Number], ''), 'none') FROM Journal "
                     "ORDER BY rowid"),
              (QStringList{"5100|none", "4100|none"}));
    // The number proposed but never used is not consumed: System still holds 1001.
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1001"});

    // The next bank credit is proposed 1001 still, and only that line carries it.
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "40");
    keyLine(0, "1100 - Cash", 4, "40");
    EXPECT_EQ(journal(5)->text(), "1001");
    enter();
    keyLine(0, "5200 - Postage", 3, "10");
    keyLine(0, "4100 - Collections", 4, "10");
    EXPECT_EQ(staged(),
              (QStringList{"5100|400000|||G", "1100||400000|1001|G", "5200|100000|||G", "4100||100000||G"}));
    accept()->click();
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1002"});
}

// The Journal No. box shows the number the entry will be posted under: another posting under it
// meanwhile shows the next free one as soon as a box of the entry is entered again, and one made
// after that is told at posting with the number used.
TEST_F(GeneralEntryTest, TheJournalNumberShownIsTheOneTheEntryIsPostedUnder)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    // With an empty Journal, the first entry is proposed as number 1.
    EXPECT_EQ(journal(0)->text(), "1");
    keyLine(0, "5100 - Salaries", 3, "25");
    // postEntry posts entry 1 as if from another window while this entry is half keyed.
    postEntry("2024-01-05", "5200", "4100", "10"); // another window posts entry 1
    // Entering the description box reads the numbering again, so the Journal No. box moves to 2.
    journal(2)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(journal(0)->text(), "2");
    keyLine(0, "4100 - Collections", 4, "25");
    // Entry 2 is posted after that last look, so Post takes 3 and tells the user in a single box.
    postEntry("2024-01-05", "5200", "4100", "10"); // and entry 2, after the last look
    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(lastMessage().text,
              "The entry was posted as number 3: number 2 was taken by another posting meanwhile.");
    // Only this entry uses 5100, so its lines all carry entry number 3.
    EXPECT_EQ(ledger("SELECT DISTINCT [Entry Number] FROM Journal WHERE [Account Number] = '5100'"),
              QStringList{"3"});
}

TEST_F(GeneralEntryTest, PrintedCheckHandsBackTheNumberUsed)
{
    addChart();
    // Printing checks is switched on, and the next check number has leading zeros.
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '00125', [Print Checks] = 1");
    ASSERT_NE(openGeneral(), nullptr);
    struct Case {
        bool print;
        const char* used;   // typed into the dialog's check number box
        const char* staged; // check number of the staged credit
        const char* next;   // next check number after posting
    };
    // Cancelled, no report runs, the credit is staged without a check number, and System keeps
    // 00125. Printed, the credit carries 00125, and System goes to 126, the number incremented
    // without its zeros.
    for (const Case& c : {Case{false, "", "", "00125"}, Case{true, "00125", "00125", "126"}}) {
        ReportScript::clear();
        press(Qt::Key_F4, hide());
        journal(2)->setFocus(Qt::MouseFocusReason);
        type("st. mary's");
        keyLine(0, "5200 - Postage", 3, "40");
        // whileModal runs the first action and hands the modal dialog it opens to the second,
        // returning the dialog's name.
        const Modal dialog =
            whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
                       [&c](QWidget* d) {
                           // The dialog receives the entry's description, already capitalised by
                           // the description box.
                           EXPECT_EQ(d->findChild<QLineEdit*>("Text1(2)")->text(), "St. mary's");
                           if (c.print)
                               d->findChild<QPushButton*>("cmdPrint")->click();
                           else
                               d->findChild<QPushButton*>("cmdCancel")->click();
                       });
        EXPECT_EQ(dialog.name, "frmPrintCheck");
        EXPECT_EQ(ReportScript::runs().size(), c.print ? 1 : 0);
        // The credit of 40 is staged as 400000, followed by the check number the case expects.
        EXPECT_EQ(staged().last(), QString("1100||400000|%1|G").arg(c.staged));
        ASSERT_TRUE(accept()->isEnabled());
        accept()->click();
        EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{c.next});
    }
}

// A printed check's number is not proposed again: the stored next number moves past it as the
// check comes out of the printer, so an entry cancelled after printing leaves it used, and the
// next check is numbered after it. Every way of dropping the entry names the check first, and so
// does deleting the line that carries it, after which the entry no longer holds it.
TEST_F(GeneralEntryTest, APrintedCheckNumberMovesTheNextNumberOnThoughTheEntryIsCancelled)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001', [Print Checks] = 1");
    ASSERT_NE(openGeneral(), nullptr);
    // messages() ends each box with " | " and its title, so the window's title is appended to
    // every expected text.
    const QString title = " | " + window->windowTitle();
    auto notice = [](const QString& number, const QString& work) {
        return QString("Check %1 was printed for this %2 and is not in the books yet: unless it is posted "
                       "with the %2, it must be voided.\n")
            .arg(number, work);
    };
    // Each call starts an entry, prints the bank credit's check through frmPrintCheck, and checks
    // that the proposed number matches and that one report ran.
    auto printedEntry = [this](const char* proposed) {
        ReportScript::clear();
        press(Qt::Key_F4, hide());
        keyLine(0, "5200 - Postage", 3, "40");
        whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
                   [proposed](QWidget* d) {
                       EXPECT_EQ(d->findChild<QLineEdit*>("Text1(0)")->text(), proposed);
                       d->findChild<QPushButton*>("cmdPrint")->click();
                   });
        ASSERT_EQ(ReportScript::runs().size(), 1);
    };
    for (const char* proposed : {"1001", "1002"}) {
        SCOPED_TRACE(proposed);
        printedEntry(proposed);
        // The stored number moves on as soon as the check prints, so 1001 printed leaves 1002 in
        // System and in the window's cached copy, before any post.
        const QString next = QString::number(QString(proposed).toInt() + 1);
        EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{next});
        EXPECT_EQ(window->GeneralSystemRs().checkNumber, next);
        MessageBoxScript::clear();
        // No to the unload question keeps the window and the entry. Yes to the question raised by
        // Escape drops the entry. Both questions open with the printed-check notice.
        MessageBoxScript::answer(vbNo);
        window->unload();
        settle();
        MessageBoxScript::answer(vbYes);
        press(Qt::Key_Escape);
        EXPECT_EQ(messages(), (QStringList{notice(proposed, "entry") + LoadResString(850) + title,
                                           notice(proposed, "entry") + LoadResString(852) + title}));
        EXPECT_EQ(window->RecordMode, 0);
    }
    // Two checks printed and none posted: the Journal is empty and System is at 1003.
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1003"});

    printedEntry("1003");
    auto* lines = control<QTableView>("DBGrid1");
    lines->setFocus();
    // Row 1 of the lines grid is the staged Cash credit, which carries printed check 1003.
    lines->selectRow(1);
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTest::keyClick(lines, Qt::Key_Delete);
    // Once the line carrying the check has been deleted, dropping the entry asks without the
    // printed-check notice.
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Escape);
    EXPECT_EQ(messages(), (QStringList{notice("1003", "line") + "Delete 1100 - Cash? | Journal",
                                       LoadResString(852) + title}));
}

TEST_F(GeneralEntryTest, RecurringEntryIsSavedAndPostsOnTheNextOpening)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    showTab(2);
    press(Qt::Key_F4, hide());
    // The recurring entry number starts at 1, and the focus starts on the date box.
    EXPECT_EQ(month(0)->text(), "1");
    EXPECT_EQ(focused(), month(1));
    type("rent");
    EXPECT_EQ(month(1)->text(), "Rent");
    // "Rent" is not a date, so leaving the box is refused with a Monthly box and the date is reset
    // to today's short date.
    press(Qt::Key_Down, month(1));
    EXPECT_EQ(lastMessage().text, "Enter a valid date.");
    EXPECT_EQ(lastMessage().title, "Monthly");
    EXPECT_EQ(month(1)->text(), DateText::formatShort(QDate::currentDate()));
    month(2)->setFocus(Qt::MouseFocusReason);
    type("monthly rent");

    // An empty amount stages nothing and says nothing; zero is staged.
    keyLine(2, "5100 - Salaries", 3, "");
    EXPECT_TRUE(staged().isEmpty());
    // Debit 75 against credit 70 is 5 short, so the PageDown post below is refused.
    keyLine(2, "5100 - Salaries", 3, "75");
    keyLine(2, "1100 - Cash", 4, "70");
    EXPECT_EQ(total("lblTotalMonth", 0), "75.00");
    EXPECT_EQ(total("lblTotalMonth", 1), "70.00");
    MessageBoxScript::clear();
    press(Qt::Key_PageDown, hide());
    EXPECT_EQ(lastMessage().text, "Entries are not in balance!");
    // A second credit of 5 balances 75 against 70 + 5 and moves the focus to Accept.
    keyLine(2, "1100 - Cash", 4, "5");
    EXPECT_EQ(focused(), accept());
    accept()->click();
    EXPECT_EQ(window->RecordMode, 0);
    // The recurring lines go to Monthly with module M and the amounts at four decimal places; the
    // Journal stays empty.
    EXPECT_EQ(
        ledger("SELECT [Entry Number], [Account Number], Description, Debit, Credit, Module FROM Monthly "
               "ORDER BY rowid"),
        QStringList({"1|5100|Monthly rent|750000||M", "1|1100|Monthly rent||700000|M",
                     "1|1100|Monthly rent||50000|M"}));
    EXPECT_EQ(window->monthlyList()->rowCount(), 3);
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());

    // Closing and reopening the window posts the due recurring entry: its three lines reach the
    // Journal with module M, and its Monthly date moves one month on from today.
    main->mdiArea()->subWindowList().first()->close();
    settle();
    ASSERT_NE(openGeneral(), nullptr);
    EXPECT_EQ(ledger("SELECT [Entry Number], [Account Number], Module FROM Journal ORDER BY rowid"),
              QStringList({"2|5100|M", "2|1100|M", "2|1100|M"}));
    EXPECT_EQ(ledger("SELECT DISTINCT [Transaction Date] FROM Monthly"),
              QStringList{QDate::currentDate().addMonths(1).toString(Qt::ISODate)});
    EXPECT_EQ(window->journalList()->rowCount(), 3);
}

// A recurring entry keyed as number 1 while another copy of the program saves its own recurring
// entry under that number: Post saves this one as number 2 and says so, as the Journal tab tells an
// entry posted under another number; the other copy's entry keeps number 1.
TEST_F(GeneralEntryTest, ARecurringEntrySavedUnderAnotherNumberIsTold)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    showTab(2);
    press(Qt::Key_F4, hide());
    ASSERT_EQ(month(0)->text(), "1");
    month(2)->setFocus(Qt::MouseFocusReason);
    type("monthly rent");
    keyLine(2, "5100 - Salaries", 3, "75");
    keyLine(2, "1100 - Cash", 4, "75");
    // runSecondCopy starts another copy of the program that saves its own recurring entry, with an
    // amount of 10, and reports that it took number 1.
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "recurring", {"10"}), "saved 1");
    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(window->RecordMode, 0);
    // Post saves this entry as 2 and says so in a single Monthly box.
    EXPECT_EQ(messages(),
              QStringList{"The recurring entry was saved as number 2: number 1 was taken by another "
                          "recurring entry meanwhile. | Monthly"});
    EXPECT_EQ(ledger("SELECT [Entry Number], [Account Number], Description FROM Monthly ORDER BY rowid"),
              (QStringList{"1|5100|Copy recurring", "1|4100|Copy recurring", "2|5100|Monthly rent",
                           "2|1100|Monthly rent"}));
}

TEST_F(GeneralEntryTest, DeletingAsksFirstAndTakesWhatTheRulesAllow)
{
    addChart();
    // Switching cost centers on in Accsys.mdb makes an account deletion reach every center's copy
    // of the chart as well.
    execOn(path("Accsys.mdb"), "UPDATE [System] SET CostCenter = 1");
    onGeneral("INSERT INTO [Cost Center] (ID, Name) VALUES (' ', 'Main Ledger'), ('001', 'North')");
    // Cost001 holds center 001's copy of the chart, starting as a copy of Chart.
    onGeneral("CREATE TABLE Cost001 AS SELECT * FROM Chart");
    // 5100 has a Journal line and lines in Monthly entry 1, while 5200 appears only in Monthly
    // entry 2.
    onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit) "
              "VALUES (1, '5100', '2024-01-05', 10000)");
    onGeneral(
        "INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit, Credit) VALUES "
        "(1, '5100', '2099-01-01', 100, NULL), (1, '1100', '2099-01-01', NULL, 100), "
        "(2, '5200', '2099-01-01', 100, NULL), (2, '1100', '2099-01-01', NULL, 100)");
    ASSERT_NE(openGeneral(), nullptr);
    showTab(1);
    auto show = [this](const char* number) {
        window->chart()->setCurrentRow(window->chart()->findRow("Account Number", number));
    };

    // An account with lines is refused before any question.
    show("5100");
    // Deleting an account with lines is refused with one critical box, before any question is
    // asked.
    press(Qt::Key_Delete, hide());
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(lastMessage().text, "Salaries has a current balance. You can not remove it.");
    EXPECT_EQ(lastMessage().title, "Ledger");
    EXPECT_EQ(lastMessage().buttons, vbCritical);

    // With Monthly entry 2 gone, 5200 has no lines left and can be deleted.
    onGeneral("DELETE FROM Monthly WHERE [Entry Number] = 2");
    // The cost-center window shows North's accounts meanwhile: a deleted account leaves its list.
    main->RunModule(1);
    settle();
    auto* centers = qobject_cast<ModuleWindow*>(main->moduleWindow(1));
    ASSERT_NE(centers, nullptr);
    centers->tabControl()->setCurrentIndex(1);
    auto* center = centers->findChild<QComboBox*>("dbcCostCenter(1)");
    center->setCurrentIndex(center->findData("001"));
    emit center->activated(center->currentIndex());
    auto* centerAccounts = centers->findChild<QTableWidget*>("DBGrid3");
    auto listed = [centerAccounts](const QString& number) {
        for (int row = 0; row < centerAccounts->rowCount(); ++row) {
            if (centerAccounts->item(row, 0)->text().startsWith(number))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(listed("5200"));
    // No keeps 5200 in Chart, in Cost001 and in North's list. Yes removes it from all three.
    for (int answer : {vbNo, vbYes}) {
        MessageBoxScript::clear();
        MessageBoxScript::answer(answer);
        show("5200");
        press(Qt::Key_F5, hide());
        EXPECT_EQ(lastMessage().text, "Delete 5200 - Postage?");
        EXPECT_EQ(lastMessage().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        const QStringList left = answer == vbYes ? QStringList() : QStringList{"5200"};
        EXPECT_EQ(ledger("SELECT [Account Number] FROM Chart WHERE [Account Number] = '5200'"), left);
        EXPECT_EQ(ledger("SELECT [Account Number] FROM Cost001 WHERE [Account Number] = '5200'"), left);
        EXPECT_EQ(listed("5200"), answer == vbNo);
    }
    // After the deletion, the ledger box shows 1000, the first account, and the focus is back on
    // the hidden box.
    EXPECT_EQ(ledgerBox(0)->text(), "1000");
    EXPECT_EQ(focused(), hide());

    // The recurring-entry prompt proposes the entry selected in the list.
    onGeneral("INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit) VALUES "
              "(2, '5100', '2099-01-01', 100)");
    showTab(2);
    struct Case {
        const char* typed; // nullptr: Cancel
        const char* message;
        const char* left;
    };
    // Cancel deletes nothing and shows no box. "x" is refused with a message. Returning on the
    // proposed 2 deletes entry 2 and leaves 1,1.
    for (const Case& c :
         {Case{nullptr, "", "1,1,2"}, Case{"x", "Enter Number to Delete", "1,1,2"}, Case{"", "", "1,1"}}) {
        MessageBoxScript::clear();
        const Modal prompt = whileModal([this] { press(Qt::Key_F5, hide()); },
                                        [&c](QWidget* d) {
                                            auto* number = d->findChild<QLineEdit*>("Text1");
                                            EXPECT_EQ(number->text(), "2");
                                            if (!c.typed) {
                                                d->findChild<QPushButton*>("CancelButton")->click();
                                                return;
                                            }
                                            if (*c.typed)
                                                number->setText(c.typed);
                                            QTest::keyClick(number, Qt::Key_Return);
                                        });
        EXPECT_EQ(prompt.name, "frmDelMonthly");
        // lastMessage gives an empty call when no box was shown, so the empty text in the expected
        // case means no box appeared.
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(ledger("SELECT group_concat([Entry Number]) FROM (SELECT [Entry Number] FROM Monthly "
                         "ORDER BY [Entry Number])"),
                  QStringList{c.left});
    }
}

TEST_F(GeneralEntryTest, ReadOnlyUserNeitherStartsNorTypesAnything)
{
    addChart();
    onGeneral("INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit) VALUES "
              "(1, '5100', '2099-01-01', 100)");
    // A UserPermission of 1 makes the user read-only for these checks.
    UserPermission = 1;
    ASSERT_NE(openGeneral(), nullptr);
    for (int t : {0, 2}) {
        showTab(t);
        QLineEdit* b = t == 0 ? journal(2) : month(2);
        // Focusing an input box starts no record: the focus is sent back to the hidden box, and
        // the typed keys leave the box empty.
        b->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(window->RecordMode, 0);
        EXPECT_EQ(focused(), hide());
        QTest::keyClicks(b, "abc");
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(b->text(), "");
    }
    showTab(1);
    for (const char* choice : {"SSCommand1(1)", "SSCommand1(2)", "SSCommand1(3)"}) {
        // On the Ledger tab, focusing the name box opens a modal choice; each of the three
        // commands leaves the window idle.
        whileModal([this] { ledgerBox(1)->setFocus(Qt::MouseFocusReason); },
                   [choice](QWidget* d) { d->findChild<QPushButton*>(choice)->click(); });
        EXPECT_EQ(window->RecordMode, 0) << choice;
        EXPECT_EQ(focused(), hide());
    }
    QTest::keyClicks(ledgerBox(1), "xyz");
    EXPECT_EQ(ledgerBox(1)->text(), "Assets");
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
    // The chart keeps its eight accounts, and Monthly its one line.
    EXPECT_EQ(ledger("SELECT count(*) FROM Chart"), QStringList{"8"});
    EXPECT_EQ(ledger("SELECT count(*) FROM Monthly"), QStringList{"1"});
}

// Done with nothing typed, on the quarter page, rewrites no yearly budget: the page shown does
// not decide, what was typed does.
TEST_F(GeneralEntryTest, DoneWithNothingTypedRewritesNoYearlyBudget)
{
    addChart();
    // Budget 50000000 differs from the quarters' sum, 1000000 + 2000000 = 3000000, so a budget
    // rewritten from the quarters would show.
    onGeneral("UPDATE Chart SET Budget = 50000000, [1st Qtr] = 1000000, [3rd Qtr] = 2000000 "
              "WHERE [Account Number] = '5100'");
    ASSERT_NE(openGeneral(), nullptr);
    showTab(4);
    control<QTabWidget>("SSTab2")->setCurrentIndex(1);
    // F6 opens the budget for keying on the quarter page, and PageDown finishes it with nothing
    // typed.
    press(Qt::Key_F6, hide());
    press(Qt::Key_PageDown, hide());
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(ledger("SELECT Budget FROM Chart WHERE [Account Number] = '5100'"), QStringList{"50000000"});
}

TEST_F(GeneralEntryTest, DeletePromptTakesThreeTypedCharacters)
{
    frmDelMonthly prompt;
    EXPECT_EQ(prompt.windowTitle(), "Monthly Entries");
    // setText is not cut to three characters, so the limit applies only to keys typed: typing
    // "1234" keeps "123".
    prompt.Text1()->setText("12345");
    EXPECT_EQ(prompt.Text1()->text(), "12345");
    prompt.Text1()->clear();
    QTest::keyClicks(prompt.Text1(), "1234");
    EXPECT_EQ(prompt.Text1()->text(), "123");
    // Escape clears the box.
    QTest::keyClick(prompt.Text1(), Qt::Key_Escape);
    EXPECT_EQ(prompt.Text1()->text(), "");
}
