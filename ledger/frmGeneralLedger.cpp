/*
 * Builds the Budget tab's five inner pages, each holding one budget grid, and handles the figures
 * typed into them. Each grid takes typing only in columns 2 and up, as budgetAmountAccepts allows.
 * lockBudgetAmounts always locks columns 0 and 1, and locks the rest only when asked.
 * storeBudgetFigure writes a typed figure for a chart row to the general database and returns the
 * value to show.
 */
#include "ledger/BudgetsAndSettings.h"
#include "ledger/ChartRules.h"
#include "ledger/GeneralDialogs.h"
#include "ledger/GridEdits.h"
#include "ledger/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QTabWidget>

using namespace ControlBuilders;

void frmGeneral::createBudgetTab()
{
    QWidget* p = page(GeneralTab::Budget);
    m_ssTab2 = new QTabWidget(p);
    m_ssTab2->setObjectName("SSTab2");
    for (int i = 0; i < 5; ++i) {
        auto* inner = new QWidget;
        inner->setObjectName(QString("SSTab2.Tab(%1)").arg(i));
        m_ssTab2->addTab(inner, QString());
        m_dbgBudget[i] = new DataGrid(inner);
        m_dbgBudget[i]->setObjectName(indexed("dbgBudget", i));
        m_dbgBudget[i]->setCharFilter(
            [](int column, QChar c) { return column >= 2 && budgetAmountAccepts(c); });
    }
}

// With locked false, a five-column grid locks columns 0 and 1 and opens columns 2 to 4.
void frmGeneral::lockBudgetAmounts(bool locked)
{
    for (GridColumns* columns : m_budgetColumns) {
        for (int c = 0; c < columns->columnCountOfGrid(); ++c)
            columns->setLocked(c, c < 2 || locked);
    }
}

// A figure typed into a budget grid, stored into the account's row of the chart.
Result<QVariant> frmGeneral::storeBudgetFigure(const QVariant& rowKey, const QString& field,
                                               const QString& typed)
{
    RecordSource* chart = m_accountList;
    int row = -1;
    // Searches the chart in order and stops at the first row whose key matches.
    for (int r = 0; r < chart->rowCount() && row < 0; ++r) {
        if (chart->rowKey(r) == rowKey)
            row = r;
    }
    const QString account = chart->value(row, "Account Number").toString();
    if (auto stored = Budgets::storeFigure(QSqlDatabase::database(m_generalDb, false), account, field, typed);
        !stored)
        return stored.error();
    // A blank entry returns a null variant so the cell shows empty; other text is parsed as
    // currency.
    if (typed.trimmed().isEmpty())
        return QVariant();
    return Currency::parse(typed)->toVariant();
}
