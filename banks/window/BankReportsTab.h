#pragma once

#include "banks/BankReports.h"
#include "shell/ModuleTab.h"

#include <functional>

class BankNavigator;
class BanksHost;
class DataGrid;
class PastYearForm;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class RecordSource;

// The Reports tab: six bank reports of the bank account shown, each with a preview that follows
// the navigator and leaves behind what printing needs.
class BankReportsTab : public ModuleTab {
    Q_OBJECT

public:
    explicit BankReportsTab(BanksHost& host, QWidget* parent = nullptr);

    void load();

    QString toolbarButtons() const override { return QStringLiteral("P"); }
    bool prepare() override;
    // The preview shown is computed again from the books as they stand now; a past year already
    // read is read again without asking.
    void showCurrentNumbers() override;
    void printRecords() override { PrintBankReport(); }
    bool isReportsTab() const override { return true; }
    int recordCount() const override;
    int currentRecord() const override;
    void showRecord(int row) override;

    // The preview of option `index` (0 to 5) for the bank row shown; `askPastYear`: the past-year
    // comparison asks for the past year's files (else it reads those it read last, if any). False
    // when the preview failed, which is shown.
    bool showOption(int index, bool askPastYear = true);
    // Prints the report chosen as its preview shows it, the preview computed again first, so
    // that the paper, the screen and the books agree.
    void PrintBankReport();
    int option() const;
    bool letterhead() const;
    bool dateOfPrinting() const;

    // Runs the past-year dialog; a test replaces it to answer without a person.
    using PastYearPrompt = std::function<bool(PastYearForm& form)>;
    void setPastYearPrompt(PastYearPrompt prompt) { m_prompt = std::move(prompt); }

private:
    void createControls();
    Result<void> runOption(int index, bool askPastYear);
    Result<void> comparison(int index, bool askPastYear);
    struct RowFigures {
        std::optional<Currency> opening, debit, credit, balance;
    };
    RowFigures rowFigures() const;
    void fillComparisonGrids(int index, const BankReports::MonthlyRows& rows);
    void clearComparison();
    Result<void> keepRows(int index);
    std::optional<qint64> currentRowId() const;

    BanksHost& m_host;
    RecordSource* m_banks = nullptr; // Data4
    BankNavigator* m_navigator = nullptr;
    QRadioButton* m_option[6] = {};
    QCheckBox* m_chkLetHead = nullptr;
    QCheckBox* m_chkPrintDate = nullptr;
    QWidget* m_panel[5] = {};
    QLabel* m_value[11] = {};
    QLabel* m_lblCheckNo = nullptr;
    QLabel* m_lblCheckAmount = nullptr;
    QLabel* m_lblDepNo = nullptr;
    QLabel* m_lblDepAmount = nullptr;
    RecordSource* m_outstanding[2] = {};
    QLabel* m_monthName[12] = {};
    QLabel* m_receipts[12] = {};
    QLabel* m_expenditures[12] = {};
    QLabel* m_monthBal[13] = {};
    QTableWidget* m_grdMonthRec = nullptr;
    QTableWidget* m_grdMonthExp = nullptr;
    QString m_account; // sAccount
    Currency m_uncashed;
    Currency m_uncredited;
    QString m_pastYear; // sPastYear
    QString m_pastDir;  // the folder of the past year's files read last
    BankReports::MonthlyRows m_monthlyRows;
    // The option (3 to 5) whose rows the last preview computed for the bank shown and left for
    // printing; -1 when that preview was cancelled or failed.
    int m_rowsOption = -1;
    PastYearPrompt m_prompt;
};
