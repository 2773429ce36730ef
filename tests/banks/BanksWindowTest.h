#pragma once

#include "app/ModuleRegistration.h"
#include "banks/window/BankAccountsTab.h"
#include "banks/window/BankReportsTab.h"
#include "banks/window/PastYearForm.h"
#include "banks/window/ReconciliationTab.h"
#include "banks/window/frmBank.h"
#include "banks/window/frmLoans.h"
#include "platform/DataCombo.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ReportPreview.h"
#include "platform/ReportRender.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "startup/OneLineText.h"
#include "support/ui/CaptionFit.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// A book whose fiscal year starts in October, with two bank accounts: 1010 (opening 5000, two
// deposits on one day, checks 101, 102 and 12345678) and 1020; a loan account 2100.
template <class Window, int Module>
class BanksWindowTestOn : public ModuleWindowTest<WindowTest, Window, Module> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        this->openSystem();
        this->setSetting("Fiscal Start", "2026-10-01");
        this->setSetting("Fiscal End", "2027-09-30");
        this->addAccounts({"1010|Checking|R|A|5000", "1020|Savings|R|A|0", "2100|Roof Loan|R|L|8000",
                           "4100|Offerings|R|R|0"});
        this->setLedgerSetting("Bank", "1010");
        this->postEntry("2026-11-02", "1010", "4100", "300");
        this->postEntry("2026-11-02", "1010", "4100", "200");
        this->check("2026-11-05", "1010", "120", "101");
        this->check("2026-11-09", "1010", "80", "102");
        this->check("2026-11-20", "1010", "45.50", "12345678");
        this->addBank("1010", "First Bank");
        this->addBank("1020", "Second Bank");
        registerModuleWindows();
        this->showMainWindow();
        UserLevel = 0;
        UserPermission = 0;
    }
    void TearDown() override
    {
        UserPermission = 0;
        WindowTest::TearDown();
    }
    // The window opened on its Reconciliation tab (F3), the keys brought to the Month box by Tab.
    void tabToTheMonthBox()
    {
        ASSERT_TRUE(this->open());
        this->press(Qt::Key_F3);
        ASSERT_EQ(this->window->currentTab(), 1);
        auto* month = this->template control<QComboBox>("cboMonth");
        for (int i = 0; i < 10 && this->focused() != month; ++i)
            this->press(Qt::Key_Tab);
        ASSERT_EQ(this->focused(), month);
    }
    QString lastMessage() const
    {
        const auto& calls = MessageBoxScript::calls();
        return calls.isEmpty() ? QString() : calls.back().text + " | " + calls.back().title;
    }
    // The general ledger opened beside the window under test, and an entry keyed there and posted
    // as a user does: the date, `amount` on the debit of `debitAccount` and on the credit of
    // `creditAccount` (accounts as the ledger's list names them: "1010 - Checking"). The window
    // under test is not made active again.
    void postInLedger(const QString& date, const QString& debitAccount, const QString& creditAccount,
                      const QString& amount)
    {
        this->main->RunModule(0);
        this->settle();
        ModuleWindow* ledger = qobject_cast<ModuleWindow*>(this->main->moduleWindow(0));
        ASSERT_TRUE(ledger);
        WindowTest::press(Qt::Key_F4, ledger->hideCursor());
        auto* dateBox = ledger->findChild<QLineEdit*>("txtJournal(1)");
        dateBox->setFocus(Qt::MouseFocusReason);
        dateBox->selectAll();
        QTest::keyClicks(dateBox, date);
        auto* account = ledger->findChild<DataCombo*>("DBCombo1(0)");
        const auto keyLine = [&](const QString& name, const char* amountBox, const QString& typed) {
            account->setFocus(Qt::TabFocusReason);
            const int row = account->findText(name);
            ASSERT_GE(row, 0) << name.toStdString();
            account->setCurrentIndex(row);
            emit account->activated(row);
            this->closeList(account);
            QTest::keyClick(account, Qt::Key_Return);
            QApplication::processEvents();
            auto* box = ledger->findChild<QLineEdit*>(amountBox);
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            if (!typed.isEmpty())
                QTest::keyClicks(box, typed);
            WindowTest::press(Qt::Key_Return, box);
            if (account->view()->isVisible())
                this->closeList(account);
        };
        keyLine(debitAccount, "txtJournal(3)", amount);
        // The credit box proposes the balancing amount.
        keyLine(creditAccount, "txtJournal(4)", QString());
        ledger->acceptButton()->click();
        this->settle();
        ASSERT_EQ(ledger->RecordMode, ModuleMode::Browse) << this->messages().join('\n').toStdString();
    }
    QByteArray generalHash() const
    {
        QFile f(this->generalPath());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

using BankWindowTest = BanksWindowTestOn<frmBank, 4>;
using LoansWindowTest = BanksWindowTestOn<frmLoans, 5>;
