#pragma once

#include "platform/Result.h"
#include "shell/ModuleWindow.h"

#include <QSqlDatabase>
#include <QString>

class RecordsTab;
class LedgerAccountsTab;
class CenterReportsTab;
class FundsTransferTab;
class CenterBudgetTab;

// The cost-center window: the module-window base with the tabs Records, Ledger Accounts,
// Reports, Funds Transfer and Budget. It owns its connection to General.mdb and the current
// center that every tab works on.
class frmCostcenter : public ModuleWindow {
    Q_OBJECT

public:
    // A new window, loaded; null when loading failed (its message was shown).
    static frmCostcenter* open();
    ~frmCostcenter() override;

    QSqlDatabase database() const;

    // The trimmed ID of the center last chosen in a center box; empty for none or the main ledger.
    QString CurrentCostCenter;
    // The center chosen in one center box becomes the current center, shown by every center box.
    void chooseCenter(const QString& id);
    // The current center was deleted: no center is current and the center boxes show none.
    void forgetCenter(const QString& id);
    // A center was added, changed or deleted: the center boxes read `Cost Center` again, and so
    // do the other open windows that list the centers.
    void centersChanged();
    // `error` says that a center is no longer on record (CenterTables::isDeletedMeanwhile): its
    // words are shown (title 242) and the window follows the books (showCentersAsStored). False,
    // and nothing shown, for any other error.
    bool tellCenterDeleted(const Error& error);
    // Another window or copy of the program changed or deleted a center meanwhile: an editing of
    // the tab shown ends, the current center is forgotten when it is no longer on record, the
    // center boxes list the centers as the books hold them and the tab shown shows its rows again.
    void showCentersAsStored();

private:
    frmCostcenter();
    bool Load();
    void fillCenterBoxes();

    RecordsTab* m_records = nullptr;
    LedgerAccountsTab* m_ledger = nullptr;
    CenterReportsTab* m_reports = nullptr;
    FundsTransferTab* m_transfer = nullptr;
    CenterBudgetTab* m_budget = nullptr;
};
