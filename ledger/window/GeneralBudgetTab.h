#pragma once

#include "ledger/BudgetsAndSettings.h"
#include "ledger/window/GeneralTabPage.h"
#include "platform/Result.h"

#include <QVariant>
#include <array>

class DataGrid;
class GridColumns;
class QKeyEvent;
class QTabWidget;

// The general ledger's Budget tab: the budget figures of the accounts on five pages of `SSTab2`,
// yearly, by quarter and by month (`dbgBudget(0..4)`). Edit unlocks the figures, which are stored
// as they are typed; Done makes each account's yearly budget of the quarters or the months typed
// for it on any page (asking, by the account's name, which when both were).
class GeneralBudgetTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralBudgetTab(frmGeneral& window);

    void bindSources() override;
    bool prepare() override;
    void editRecord() override;
    void accept() override;
    void cancel() override;
    void acceptCancelMode() override;
    // The figures as the books hold them now, while browsing: another copy may have stored some.
    void showStoredRow() override;
    // Every figure is stored as it is typed: leaving drops nothing.
    bool holdsUnsavedWork() const override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void setCaptions();
    void lockBudgetAmounts(bool locked);
    void focusShownGrid();
    bool pageKey(const QKeyEvent* key);
    // The figures read again as the books hold them, the cell shown kept.
    void showFiguresAsStored();
    Result<QVariant> storeBudgetFigure(const QVariant& rowKey, const QString& field, const QString& typed);

    QTabWidget* m_ssTab2 = nullptr;
    std::array<DataGrid*, 5> m_dbgBudget{};
    std::array<GridColumns*, 5> m_budgetColumns{};
    Budgets::TypedBudgets m_typed; // since Edit
};
