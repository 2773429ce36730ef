#pragma once

#include "payroll/PayrollRecords.h"

#include "shell/ModuleTab.h"

#include <array>

class DataCombo;
class PayrollHost;
class QKeyEvent;
class QLineEdit;
class RecordSource;

// The Configure tab of the payroll window: the payroll settings row (the accounts a pay posts
// to, the payroll's check counter, the eight deduction slots with their yearly maxima). It shows
// the row as stored each time it is shown and when Edit starts; OK stores what the user changed.
class ConfigureTab : public ModuleTab {
    Q_OBJECT

public:
    ConfigureTab(PayrollHost& host, QWidget* parent = nullptr);

    // Reads the settings into the boxes.
    void load();
    void showStoredRow() override;

    QString toolbarButtons() const override { return QStringLiteral("E"); }
    bool prepare() override;
    QString unsavedWorkQuestion() const override { return recordNotSavedQuestion(); }
    void editRecord() override { EditPayrollRecord(); }
    void accept() override;
    void cancel() override;
    void addEditMode() override { setEditable(true); }
    void acceptCancelMode() override { setEditable(false); }
    bool openToReadOnlyUser() const override { return false; }

    void EditPayrollRecord();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void setEditable(bool editable);
    Result<Payroll::Settings> readBoxes() const;
    // The labels of the controls that show the settings row's columns.
    EditedRow::Labels fieldLabels() const;
    bool listEvent(DataCombo* list, QEvent* event);
    bool boxKeyPress(QLineEdit* box, QKeyEvent* key);
    void boxEntered(QLineEdit* box);
    void boxLeft(QLineEdit* box);
    // Whether the payroll pays from the ledger's bank account as now chosen, so that its checks
    // take the ledger's counter.
    bool sharesLedgerCounter() const;
    void showSharedCounter(bool shared);
    void moveTo(QWidget* control);

    PayrollHost& m_host;
    // The settings as read and as the boxes read right after they were shown: OK stores what
    // differs from the second, unless it was changed meanwhile (EditedRow).
    Payroll::Settings m_held;
    Payroll::Settings m_shown;
    RecordSource* m_sources[3] = {}; // Data3 assets, Data4 expenses, Data5 liabilities
    DataCombo* m_bank = nullptr;     // DBComboSys(0)
    DataCombo* m_premium = nullptr;  // DBComboSys(1)
    DataCombo* m_tax = nullptr;      // DBComboSys(2)
    std::array<DataCombo*, Payroll::DeductionSlots> m_deduction{}; // DBComboSys(11..18)
    std::array<QLineEdit*, 3> m_text1{};
    std::array<QLineEdit*, Payroll::DeductionSlots> m_max{}; // Text2(1..8)
};
