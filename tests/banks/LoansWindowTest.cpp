#include "BanksWindowTest.h"

// A record without a name is refused alike in both registers, in the system's words and under
// the window's title: the focus goes to the Name box and the window stays in add mode, so the
// name is typed there and the record saved. F3 and F4 work at once after each save.
TEST_F(LoansWindowTest, ARecordWithoutANameIsRefusedInEitherRegister)
{
    ASSERT_TRUE(open());
    const struct {
        int tab;
        const char* account;
        const char* boxes;
        const char* table;
    } cases[] = {{0, "2100", "txtLoan", "Loans"}, {1, "1020", "txtInvest", "Investments"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // F3 right after the loan was saved goes on to the investments.
        if (window->currentTab() != c.tab)
            keyHere(Qt::Key_F3);
        ASSERT_EQ(window->currentTab(), c.tab);
        press(Qt::Key_F4, window->hideCursor());
        settle();
        ASSERT_EQ(window->RecordMode, ModuleMode::Add);
        QTest::keyClicks(focused(), c.account);
        press(Qt::Key_Return);
        settle();
        ASSERT_EQ(focused(), box(QString("%1(0)").arg(c.boxes)));
        MessageBoxScript::clear();
        press(Qt::Key_PageDown);
        settle();
        EXPECT_EQ(messages(), QStringList{"Name is empty. | Loans and Investments"});
        EXPECT_EQ(window->RecordMode, ModuleMode::Add);
        EXPECT_EQ(focused(), box(QString("%1(2)").arg(c.boxes)));
        EXPECT_EQ(count(generalDb(), c.table), 0);
        QTest::keyClicks(focused(), "first bank");
        press(Qt::Key_PageDown);
        settle();
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(generalDb(), QString("SELECT [Account Number], Name FROM [%1]").arg(c.table)),
                  QStringList{QString(c.account) + "|First bank"});
    }
    // F3 and F4 right after the investment was saved: back to the loans, and a new loan.
    keyHere(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 0);
    keyHere(Qt::Key_F4);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
}

// The register's print stores every row's figures first, the rows not yet shown included.
// Loan on 2100: 8000 + 0 - 0 = 8000; loan on 2200: 0 + 300 (credited) - 120 (debited) = 180.
TEST_F(LoansWindowTest, APrintOrACloseStoresEveryRowsFiguresFirst)
{
    addAccounts({"2200|Organ Loan|R|L|0"});
    credit("2026-11-03", "2200", "300");
    debit("2026-11-04", "2200", "120");
    addLoan("2100", "Roof");
    addLoan("2200", "Organ");
    main->RunModule(5);
    window = qobject_cast<frmLoans*>(main->moduleWindow(5));
    ASSERT_TRUE(window);
    EXPECT_EQ(control<QLabel>("lblLoanBalance(3)")->text(), "$8,000.00");
    EXPECT_EQ(rows(generalDb(), "SELECT Balance FROM Loans ORDER BY rowid", {"Balance"}),
              (QStringList{"8000.00", "null"}));
    ReportScript::clear();
    window->loansTab()->printRecords();
    EXPECT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(rows(generalDb(), "SELECT Additions, Payments, Balance FROM Loans ORDER BY rowid",
                   {"Additions", "Payments", "Balance"}),
              (QStringList{"0.00|0.00|8000.00", "300.00|120.00|180.00"}));

    // Closed at once, the window stores every row all the same.
    window->unload();
    settle();
    run(generalDb(), "UPDATE Loans SET Balance = NULL");
    main->RunModule(5);
    window = qobject_cast<frmLoans*>(main->moduleWindow(5));
    ASSERT_TRUE(window);
    window->unload();
    settle();
    EXPECT_EQ(rows(generalDb(), "SELECT Balance FROM Loans ORDER BY rowid", {"Balance"}),
              (QStringList{"8000.00", "180.00"}));
}

// A reader's window stores no figure, and the register printed from the toolbar shows what the
// screen shows all the same: 8000 + 500 - 200 on 2100, 0 + 600 on 2200.
TEST_F(LoansWindowTest, AReaderPrintsTheFiguresTheScreenShows)
{
    UserPermission = 1;
    addAccounts({"2200|Organ Loan|R|L|0"});
    credit("2026-11-03", "2100", "500");
    debit("2026-11-04", "2100", "200");
    credit("2026-11-05", "2200", "600");
    addLoan("2100", "Roof");
    addLoan("2200", "Organ");
    ASSERT_TRUE(open());
    EXPECT_EQ(control<QLabel>("lblLoanBalance(3)")->text(), "$8,300.00");
    ReportScript::clear();
    window->button('P')->trigger();
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(column(ReportScript::runs().first().document, "{Loans.Balance}"),
              (QStringList{"8,300.00", "600.00"}));
    EXPECT_EQ(rows(generalDb(), "SELECT Balance FROM Loans ORDER BY rowid", {"Balance"}),
              (QStringList{"null", "null"}));
}

TEST_F(LoansWindowTest, SavingWithoutAnAccountIsRefusedThenTheLoanIsSavedWithItsRate)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(shownButtons(), "ADEP");
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    box("txtLoan(1)")->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(focused(), "5-a.25");
    press(Qt::Key_PageDown);
    EXPECT_EQ(lastMessage(), "You must specify a GL Account. | Loans and Investments");
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(box("txtLoan(1)")->text(), "5.25%");

    auto* account = control<DataCombo>("dbcLoans");
    const int row = account->findText("2100 - Roof Loan");
    ASSERT_GE(row, 0);
    account->setCurrentIndex(row);
    emit account->activated(row);
    box("txtLoan(2)")->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(focused(), "roof");
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(generalDb(), "SELECT Name, Rate, Balance FROM Loans", {"Balance"}),
              QStringList{"Roof|5.25%|8000.00"});
    EXPECT_EQ(control<QLabel>("lblLoanBalance(3)")->text(), "$8,000.00");

    // A read-only user opening the window again changes nothing.
    window->unload();
    settle();
    debit("2026-12-01", "2100", "500");
    UserPermission = 1;
    const QByteArray before = generalHash();
    ASSERT_TRUE(open());
    EXPECT_EQ(control<QLabel>("lblLoanBalance(3)")->text(), "$7,500.00");
    for (int key : {VbKey::F4, VbKey::F5, VbKey::Delete})
        window->DataKeyPress(key, 0);
    window->loansTab()->deleteRecord();
    window->DataKeyPress(VbKey::F3, 0);
    EXPECT_EQ(window->currentTab(), 1);
    window->DataKeyPress(VbKey::F3, 0);
    EXPECT_EQ(window->currentTab(), 0);
    window->unload();
    settle();
    EXPECT_EQ(generalHash(), before);
}

// A rate typed or pasted is stored with every place typed: with its "%" where the register's six
// characters hold both, the rate alone where they hold only the rate, and the window shows it
// with its "%". A rate longer still is refused on OK, naming the box, with the keys back in it and
// every place typed still there; a rate typed over it is saved.
TEST_F(LoansWindowTest, ARateIsStoredWithEveryPlaceTypedOrRefusedInWords)
{
    ASSERT_TRUE(open());
    const struct {
        const char* typed;
        bool pasted;
        const char* refusal;
        const char* saved;
        const char* shown;
    } cases[] = {
        {"12.375", false, "", "12.375", "12.375%"},
        {"1.375", false, "", "1.375%", "1.375%"},
        {"12.375", true, "", "12.375", "12.375%"},
        {"8.5", true, "", "8.5%", "8.5%"},
        {"12.3755", false,
         "Int. Rate 12.3755% does not fit: a rate is kept in 6 characters. | Loans and Investments", "9.5%",
         "9.5%"},
    };
    auto* account = control<DataCombo>("dbcLoans");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pasted ? " pasted" : " typed"));
        run(generalDb(), "DELETE FROM Loans");
        window->DataKeyPress(VbKey::F4, 0);
        ASSERT_EQ(window->RecordMode, ModuleMode::Add);
        const int row = account->findText("2100 - Roof Loan");
        ASSERT_GE(row, 0);
        account->setCurrentIndex(row);
        emit account->activated(row);
        box("txtLoan(2)")->setText("Roof");
        box("txtLoan(1)")->setFocus();
        QApplication::processEvents();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.typed);
            box("txtLoan(1)")->paste();
        } else {
            QTest::keyClicks(focused(), c.typed);
        }
        EXPECT_EQ(box("txtLoan(1)")->text(), QString(c.typed));
        MessageBoxScript::clear();
        press(Qt::Key_PageDown);
        settle();
        if (*c.refusal) {
            EXPECT_EQ(messages(), QStringList{c.refusal});
            EXPECT_EQ(window->RecordMode, ModuleMode::Add);
            EXPECT_EQ(count(generalDb(), "Loans"), 0);
            ASSERT_EQ(focused(), box("txtLoan(1)"));
            EXPECT_EQ(box("txtLoan(1)")->text(), QString(c.typed) + "%");
            QTest::keyClicks(focused(), "9.5");
            MessageBoxScript::clear();
            press(Qt::Key_PageDown);
            settle();
        }
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(generalDb(), "SELECT Name, Rate FROM Loans"), QStringList{QString("Roof|") + c.saved});
        EXPECT_EQ(box("txtLoan(1)")->text(), QString(c.shown));
    }
}

// A box being keyed shows the focus; as Accept (PageDown) or Cancel (Esc) ends the entry and the
// focus goes to the hidden box, the box shows it no longer.
TEST_F(LoansWindowTest, ABoxLeftByAcceptOrCancelNoLongerShowsTheFocus)
{
    addLoan("2100", "Roof");
    ASSERT_TRUE(open());
    for (int end : {Qt::Key_Escape, Qt::Key_PageDown}) {
        SCOPED_TRACE(end == Qt::Key_Escape ? "Cancel" : "Accept");
        press(Qt::Key_F5, window->hideCursor());
        settle();
        ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
        QLineEdit* name = box("txtLoan(2)");
        name->setFocus(Qt::TabFocusReason);
        settle();
        const QColor plain = box("txtLoan(3)")->palette().color(QPalette::Base);
        ASSERT_NE(name->palette().color(QPalette::Base), plain) << "the box keyed shows the focus";
        press(end);
        settle();
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(focused(), window->hideCursor());
        EXPECT_EQ(name->palette().color(QPalette::Base), plain);
    }
}

// The loans window left open while the ledger posts a payment of 250.00 on the loan, the window
// not made active again: its figures follow at once, and the register printed shows them.
// 2100: 8000 + 0 - 250 = 7750.
TEST_F(LoansWindowTest, FiguresFollowAnEntryPostedInTheLedger)
{
    addLoan("2100", "Roof");
    ASSERT_TRUE(open());
    auto* loans = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(loans);
    ASSERT_EQ(control<QLabel>("lblLoanBalance(3)")->text(), "$8,000.00");
    postInLedger("2026-11-30", "2100 - Roof Loan", "1020 - Savings", "250");
    ASSERT_NE(main->mdiArea()->activeSubWindow(), loans);
    EXPECT_EQ(control<QLabel>("lblLoanBalance(2)")->text(), "250.00");
    EXPECT_EQ(control<QLabel>("lblLoanBalance(3)")->text(), "$7,750.00");

    main->mdiArea()->setActiveSubWindow(loans);
    settle();
    ReportScript::clear();
    window->button('P')->trigger();
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(column(ReportScript::runs().first().document, "{Loans.Balance}"), QStringList{"7,750.00"});
}

// A rate stored without its "%" (an older file's, a bulk edit's, or one of six characters) is
// shown with it, and OK by keys leaves it as stored, whether the rate box was passed through or
// not; a rate typed over it is stored as typed. The register prints it as the window shows it.
TEST_F(LoansWindowTest, AStoredRateIsLeftAsStoredUntilAnotherIsTyped)
{
    addLoan("2100", "Roof");
    const struct {
        const char* stored;
        const char* shown;
        bool throughRate; // the rate box entered and left by keys
        const char* typed;
        const char* saved;
    } cases[] = {
        {"5.25", "5.25%", false, "", "5.25"},
        {"10.125", "10.125%", false, "", "10.125"},
        {"12.375", "12.375%", true, "", "12.375"},
        {"12.375", "12.375%", true, "6.875", "6.875%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.throughRate ? " through the rate box" : "") + " " + c.typed);
        run(generalDb(), "UPDATE Loans SET Rate = ?", {c.stored});
        ASSERT_TRUE(open());
        EXPECT_EQ(box("txtLoan(1)")->text(), QString(c.shown));
        press(Qt::Key_F5, window->hideCursor());
        settle();
        ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
        if (c.throughRate) {
            box("txtLoan(0)")->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Down);
            ASSERT_EQ(focused(), box("txtLoan(1)"));
            QTest::keyClicks(focused(), c.typed);
            press(Qt::Key_Down);
            ASSERT_EQ(focused(), box("txtLoan(2)"));
        }
        MessageBoxScript::clear();
        press(Qt::Key_PageDown);
        settle();
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(generalDb(), "SELECT Name, Rate FROM Loans"), QStringList{QString("Roof|") + c.saved});
        window->unload();
        settle();
    }

    // The register prints a rate as the window shows it.
    run(generalDb(), "UPDATE Loans SET Rate = '12.375'");
    ASSERT_TRUE(open());
    ReportScript::clear();
    window->button('P')->trigger();
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(column(ReportScript::runs().first().document, "{Loans.Rate}"), QStringList{"12.375%"});
}
