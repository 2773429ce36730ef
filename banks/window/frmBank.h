#pragma once

#include "banks/window/BanksHost.h"
#include "shell/ModuleWindow.h"

#include <QHash>

class BankAccountsTab;
class DeferredRows;
class ReconciliationTab;
class BankReportsTab;

// The bank window: the bank accounts with their balances and budgets, the reconciliation of
// their statements and the bank reports, on three tabs of the module-window base. Opening it
// computes every bank account's balances from the journal, and so does every entry posted while
// it is open; only a user who may write stores them.
class frmBank : public ModuleWindow, public BanksHost {
    Q_OBJECT

public:
    explicit frmBank(QWidget* parent = nullptr);
    ~frmBank() override;

    // Makes the window and runs its load; null when the book cannot be opened.
    static frmBank* open();

    BankAccountsTab* accountsTab() const { return m_accounts; }
    ReconciliationTab* reconciliationTab() const { return m_reconciliation; }
    BankReportsTab* reportsTab() const { return m_reports; }

    // BanksHost
    QSqlDatabase generalDb() const override;
    std::optional<BankBalances::Figures> figures(qint64 rowId) override;
    void computeEveryFigure() override;
    void followBooks() override;
    qint16 recordMode() const override { return RecordMode; }
    void enterEntryMode(qint16 mode) override;
    void leaveEntryMode() override;
    void focusHideCursor() override { ModuleWindow::focusHideCursor(); }
    bool printLetterhead() const override;
    bool printDateOfPrinting() const override;

    static const QString GeneralConnection;

protected:
    // The rows not computed yet are stored before the window goes: what the rows store is read
    // elsewhere (the ledger's bank warning, the reports).
    void closing() override { computeEveryFigure(); }

private:
    bool Load();
    // Lists the bank rows, names those whose account left the chart, and starts the computing
    // of the others' balances.
    void listBanks();
    // Lists the bank rows whose account is in the chart with their accounts, naming the others
    // when `nameMissing`, and puts the listed rows' balances to be computed.
    void listRows(bool nameMissing);
    // Computes from the chart and the journal as they stand now, keeps and stores the balances of
    // a listed row; false on a failure, which is shown.
    bool computeBalances(qint64 rowId);

    BankAccountsTab* m_accounts = nullptr;
    ReconciliationTab* m_reconciliation = nullptr;
    BankReportsTab* m_reports = nullptr;
    QHash<qint64, BankBalances::Figures> m_figures;
    QHash<qint64, QString> m_listed; // the rows whose account is in the chart, with their account
    DeferredRows* m_deferred = nullptr;
};
