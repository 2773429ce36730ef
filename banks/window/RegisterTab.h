#pragma once

#include "banks/BankBalances.h"
#include "banks/LoansRegister.h"
#include "shell/RecordTab.h"

#include <QHash>

class BankNavigator;
class DataCombo;
class DeferredRows;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class RecordSource;

// What a tab of the loans window reads of the window around it.
class LoansHost {
public:
    virtual ~LoansHost() = default;
    virtual QSqlDatabase generalDb() const = 0;
    virtual qint16 recordMode() const = 0;
    virtual void enterEntryMode(qint16 mode) = 0;
    virtual void leaveEntryMode() = 0;
    virtual void focusHideCursor() = 0;
    virtual void showCount(LoansRegister::Register reg, int count) = 0;
};

// One register of the loans window: the Loans tab (`txtLoan`, `dbcLoans`, `lblLoanBalance`) or
// the Investments tab (`txtInvest`, `dbcInvestments`, `lblInvestBalance`). The figures shown
// are those the chart and the journal hold now: they are computed again whenever an entry is
// posted, the window comes back or the tab is shown.
class RegisterTab : public RecordTab {
    Q_OBJECT

public:
    RegisterTab(LoansHost& host, LoansRegister::Register reg, QWidget* parent = nullptr);

    LoansRegister::Register kind() const { return m_register; }
    // Reads the register and the account list and starts computing the figures of `listed`, the
    // rows whose account is in the chart: a row's as the tab first shows it, the others one by one
    // once the window is up. Only a user who may write stores them.
    void load(const QVector<BankBalances::ChartRow>& listed);
    // Computes the figures of every row still waiting.
    void computeEveryFigure();
    // The books may have moved (an entry posted here or by another copy): every row's figures
    // are computed again, a row's as the tab shows it, the others one by one.
    void followBooks();

    QString toolbarButtons() const override { return QStringLiteral("ADEP"); }
    bool prepare() override;
    void showCurrentNumbers() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void printRecords() override;
    void accept() override;
    void cancel() override;
    bool keyPress(int keyCode, int shift) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // Box `index`: the nine line boxes, then the remarks.
    QWidget* boxWidget(int index) const;
    void showCurrent() override;
    EditedRow::Fields heldFields() const override;
    EditedRow::Fields shownFields() const override;
    EditedRow::Labels fieldLabels() const override;
    // The four figures of the row shown: as computed from the books, or as the row stores them
    // when its account is missing.
    void showFigures();
    void clearBoxes();
    LoansRegister::Record readBoxes() const;
    bool boxKeyPress(int index, QKeyEvent* key);

    LoansHost& m_host;
    LoansRegister::Register m_register;
    RecordSource* m_rows = nullptr;     // Data1 or Data2
    RecordSource* m_accounts = nullptr; // Data3
    BankNavigator* m_navigator = nullptr;
    DataCombo* m_account = nullptr;
    QLineEdit* m_box[9] = {};
    QPlainTextEdit* m_remarks = nullptr; // box 9
    QToolButton* m_btn = nullptr;
    QLabel* m_figure[4] = {};
    QWidget* m_accountFrame = nullptr;
    // Computes and stores the figures of a row listed at the opening; false on a failure, which
    // is shown.
    bool computeFigures(qint64 rowId);

    QHash<qint64, LoansRegister::Figures> m_figures;
    QHash<qint64, QString> m_listed; // the account of each row whose account is in the chart
    DeferredRows* m_deferred = nullptr;
};
