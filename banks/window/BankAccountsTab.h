#pragma once

#include "banks/BankAccounts.h"
#include "shell/RecordTab.h"

class BankNavigator;
class BanksHost;
class DataCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class RecordSource;

// The Bank Accounts tab: one bank row at a time, the ledger account it is tied to, the bank's
// details, its balances as the books hold them and the budgets of the twelve fiscal months.
class BankAccountsTab : public RecordTab {
    Q_OBJECT

public:
    explicit BankAccountsTab(BanksHost& host, QWidget* parent = nullptr);

    // Reads the bank rows and the account list and labels the budget months.
    void load();

    QString toolbarButtons() const override { return QStringLiteral("ADE"); }
    // The balances shown are those the books hold now, also after an entry posted elsewhere.
    bool prepare() override;
    void showCurrentNumbers() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void accept() override;
    void cancel() override;

    RecordSource* banks() const { return m_banks; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showCurrent() override;
    EditedRow::Fields heldFields() const override;
    EditedRow::Fields shownFields() const override;
    EditedRow::Labels fieldLabels() const override;
    // The balances of the row shown, as computed from the books; none for a row added.
    void showBalances();
    void clearBoxes();
    BankAccounts::Record readBoxes() const;
    bool boxKeyPress(int index, QKeyEvent* key);
    // Down and Enter in box `index`: the next box.
    void moveOn(int index);
    void openAids(int index);

    BanksHost& m_host;
    RecordSource* m_banks = nullptr;    // Data1
    RecordSource* m_accounts = nullptr; // Data2
    BankNavigator* m_navigator = nullptr;
    DataCombo* m_dbcGLAccount = nullptr;
    QLineEdit* m_text[32] = {};
    QToolButton* m_btn[32] = {};
    QLabel* m_balance[4] = {};
    QLabel* m_month[24] = {};
    QGroupBox* m_budgetFrame[2] = {};
};
