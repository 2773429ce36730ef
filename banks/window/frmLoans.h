#pragma once

#include "banks/window/RegisterTab.h"
#include "shell/ModuleWindow.h"

// The loans and investments window: the two registers on two tabs of the module-window base.
// Opening it computes every row's figures from the chart and the journal (each tab computes its
// rows: a row's as it shows it, the others once the window is up); only a user who may write
// stores them.
class frmLoans : public ModuleWindow, public LoansHost {
    Q_OBJECT

public:
    explicit frmLoans(QWidget* parent = nullptr);
    ~frmLoans() override;

    static frmLoans* open();

    RegisterTab* loansTab() const { return m_loans; }
    RegisterTab* investmentsTab() const { return m_investments; }

    // LoansHost
    QSqlDatabase generalDb() const override;
    qint16 recordMode() const override { return RecordMode; }
    void enterEntryMode(qint16 mode) override;
    void leaveEntryMode() override;
    void focusHideCursor() override { ModuleWindow::focusHideCursor(); }
    void showCount(LoansRegister::Register reg, int count) override;

    static const QString GeneralConnection;

protected:
    // The rows not computed yet are stored before the window goes, as a print stores them.
    void closing() override;

private:
    bool Load();
    // The rows of a register whose account is in the chart; each of the others is named in a
    // message.
    QVector<BankBalances::ChartRow> listRows(LoansRegister::Register reg);

    RegisterTab* m_loans = nullptr;
    RegisterTab* m_investments = nullptr;
};
