#pragma once

#include "ledger/ChartRules.h"
#include "ledger/window/GeneralTabPage.h"
#include "platform/EditedRow.h"

#include <array>

class DataGrid;
class GridColumns;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;
struct Error;

// The general ledger's Ledger tab: the chart of accounts, one account at a time in the boxes
// `txtLedger(0..3)` (number, name, code, opening balance) beside the list of all (`DBGrid3`), with
// the legends of the number series and of the codes shown over the list while their box is entered.
class GeneralLedgerTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralLedgerTab(frmGeneral& window);

    void bindSources() override;
    bool prepare() override;
    QString unsavedWorkQuestion() const override { return recordNotSavedQuestion(); }
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void accept() override;
    void cancel() override;
    // The chart read again and the account shown as the books hold it now.
    void showStoredRow() override;
    int recordCount() const override;
    int currentRecord() const override;
    void showRecord(int row) override;
    void addEditMode() override;
    void acceptCancelMode() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GeneralLedgerTab.cpp: the controls and the account shown.
    void createControls();
    void showLedgerRow(int row);
    void showBoxes(const ChartRules::AccountInput& account);
    ChartRules::AccountInput boxes() const;
    void showLedgerStart();
    // The chart read again and the account `number` shown, in the boxes and the list; false when
    // the chart no longer holds it (the chart is then shown from its first account).
    bool showAccount(const QString& number);
    // The number of the chart's current account; empty for none.
    QString shownAccount() const;
    void clearBoxes();

    // GeneralLedgerCommands.cpp: deleting and saving an account.
    void deleteChartAccount();
    void saveChartAccount();
    void chartSaveRefused(const Error& error);
    // An account another window or copy changed or deleted while it was edited: said, and shown
    // again as the books hold it now, in browse mode.
    void changedMeanwhile(const Error& error);

    // GeneralLedgerKeys.cpp: the boxes' focus rules and keys, the calculator, the list's keys.
    bool boxEvent(int index, QEvent* event);
    bool boxKeyPress(int index, QKeyEvent* key);
    void boxDblClick(int index);
    // Only an L or R account takes an opening balance.
    bool holdsOpening() const;
    void openCalculator();
    bool gridEvent(QEvent* event);

    std::array<QLineEdit*, 4> m_txtLedger{};
    QToolButton* m_amt = nullptr;
    QGroupBox* m_pnlType = nullptr;
    QGroupBox* m_pnlCode = nullptr;
    DataGrid* m_dbGrid3 = nullptr;
    GridColumns* m_columns = nullptr;
    // The account Edit opened, as read and as the boxes showed it (EditedRow).
    EditedRow::Opened m_opened;
};
