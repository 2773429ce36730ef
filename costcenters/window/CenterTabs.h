#pragma once

#include "ledger/BudgetsAndSettings.h"
#include "platform/EditedRow.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"
#include "shell/ModuleTab.h"

#include <QStringList>
#include <functional>

class frmCostcenter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class QTabWidget;

// The heights (twips) the lists and grids keep in a low window; a taller window gives each of
// them the whole of its extra height, and nothing else grows.
namespace DesignHeight {
constexpr double RecordsList = 3405;  // DBGrid1
constexpr double LedgerGrid = 4575;   // DBGrid3
constexpr double AccountLists = 4575; // dbgAddAccounts(0), (1)
constexpr double BudgetGrid = 4335;   // dbgBudget(0) to (4)
} // namespace DesignHeight

// A box listing the rows of `Cost Center` by name; its bound value is the row's ID. Filled
// again, it keeps the center it showed while that center still exists. No center chosen is its
// blank first row, or with `blankRow` false no row at all.
QComboBox* makeCenterBox(const QString& objectName, QWidget* parent);
void fillCenterBox(QComboBox* box, const QSqlDatabase& db, bool blankRow = true);
// Fills a grid with the rows of `sql`: the columns' captions, then one row per record; the
// first column's value of each row is kept as the row's key (Qt::UserRole of column 0).
// Columns from `firstMoney` on hold amounts, shown as "###,###,###.00", each cell keeping the value
// read as its StoredValueRole.
bool fillGrid(QTableWidget* grid, const QSqlDatabase& db, const QString& sql, const QStringList& captions,
              int firstMoney = -1);
// The value an amount cell of a grid that fillGrid filled held as stored when it was read.
constexpr int StoredValueRole = Qt::UserRole + 1;
// An amount cell shows `stored`, the value the books hold, as fillGrid shows it, and keeps it as
// its StoredValueRole.
void showStoredFigure(QTableWidgetItem* item, const QVariant& stored);
// A figure typed into an amount cell of a grid that fillGrid filled, given to `store` with the
// figure the cell showed (its StoredValueRole): the figure the books then hold is shown as
// fillGrid shows it ("75" becomes "75.00"; typed as shown, what another window or copy stored
// meanwhile). A refusal is told (title 242) and leaves the cell as typed, but one because another
// window or copy changed the row or deleted it, or deleted the center, does not: once the cell's
// editor is done the grid shows its rows again as the books hold them (`showAsStored`), or the
// window follows the deleted center (frmCostcenter::showCentersAsStored).
using FigureStore = std::function<Result<QVariant>(const QString& typed, const QVariant& shown)>;
void storeFigure(frmCostcenter* window, QTableWidget* grid, int row, int column, const FigureStore& store,
                 const std::function<void()>& showAsStored);

// Tab 0: the records of `Cost Center`.
class RecordsTab : public ModuleTab {
    Q_OBJECT
public:
    explicit RecordsTab(frmCostcenter* window);
    QString toolbarButtons() const override { return "ADE"; }
    bool prepare() override;
    QString unsavedWorkQuestion() const override { return recordNotSavedQuestion(); }
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void accept() override;
    void cancel() override;
    int recordCount() const override;
    int currentRecord() const override { return m_row; }
    void showRecord(int row) override;
    void addEditMode() override;
    void acceptCancelMode() override;
    // While browsing, the centers as the books hold them now, the one shown kept while it is
    // still on record: another copy may have added, changed or deleted some meanwhile.
    void showStoredRow() override;
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int boxIndex(QObject* watched) const;
    bool boxKey(int index, QKeyEvent* event);
    // The chooser of a click in a record box: New, Edit or Delete.
    void chooseCommand();
    void placeTypeHint();

    // The list read again and the center of `id` shown; false when the books no longer hold it.
    bool showCenter(const QString& id);
    // The ID of a row of the list, as stored.
    QString storedId(int row) const;

    frmCostcenter* m_window = nullptr;
    QLineEdit* m_box[3]{};
    QFrame* m_pnlType = nullptr;
    QTableWidget* m_list = nullptr;
    int m_row = -1;
    // The center Edit opened, as read and as the boxes showed it (EditedRow).
    EditedRow::Opened m_opened;
};

// Tab 1: the accounts of the current center and their opening balances.
class LedgerAccountsTab : public ModuleTab {
    Q_OBJECT
public:
    explicit LedgerAccountsTab(frmCostcenter* window);
    QString toolbarButtons() const override { return "ADE"; }
    bool prepare() override { return ShowCostLedger(); }
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void addEditMode() override;
    void acceptCancelMode() override;
    // An opening typed, an account added or removed is stored at once: leaving drops nothing.
    bool holdsUnsavedWork() const override { return false; }
    bool ShowCostLedger();
    QComboBox* centerBox() const { return m_center; }
    // While browsing, the accounts and their openings as the books hold them now, the cell shown
    // kept: another copy may have stored an opening or added an account meanwhile.
    void showStoredRow() override;

private:
    void openPanel(bool adding);
    // The panel's lists of the current center; false (told) when its table cannot be read.
    bool fillLists();
    // An Add or Remove refused is told; gives back whether the panel stays open (not when the
    // center was deleted meanwhile: the panel closes with the editing).
    bool toldPanelStays(const Error& error);
    void addAccount();
    void removeAccount();
    void done();

    frmCostcenter* m_window = nullptr;
    QComboBox* m_center = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_lists[2]{};
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_done = nullptr;
    bool m_loading = false;
};

// Tab 2: the statements of the current center.
class CenterReportsTab : public ModuleTab {
    Q_OBJECT
public:
    explicit CenterReportsTab(frmCostcenter* window);
    bool showsToolbar() const override { return false; }
    bool prepare() override;
    bool isReportsTab() const override { return true; }
    // F9: the Print button's click.
    void printRecords() override { cmdPrint_Click(); }
    void cmdPrint_Click();
    void optReport_Click(int index);
    QComboBox* centerBox() const { return m_center; }
    // No report option is chosen: a report is chosen again for the center now current.
    void clearChoice();
    ReportJob Report1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The current center's postable accounts in `box`, after its blank first row; false (said)
    // when the center's ledger cannot be found.
    bool fillAccounts(QComboBox* box);
    void showFiscalYear();
    void followBooksYear();
    bool dateKey(int index, QKeyEvent* event);
    // Leaving a date box: an empty To takes From; a date outside the fiscal year is pointed
    // out and the focus goes back (printing is not blocked).
    void dateLeft(int index);
    void btn_Click(int index);

    frmCostcenter* m_window = nullptr;
    QPushButton* m_print = nullptr;
    bool m_checking = false;
    QComboBox* m_center = nullptr;
    QButtonGroup* m_options = nullptr;
    QCheckBox* m_letterhead = nullptr;
    QCheckBox* m_printDate = nullptr;
    QCheckBox* m_hCodes = nullptr;
    QCheckBox* m_lCodes = nullptr;
    QCheckBox* m_cents = nullptr;
    QLabel* m_frameDate = nullptr;
    QLabel* m_lblStart = nullptr;
    QLabel* m_lblFinish = nullptr;
    QLabel* m_fiscal = nullptr;
    QLineEdit* m_date[2]{};
    QWidget* m_ledgerFrame = nullptr;
    QComboBox* m_accounts[2]{};
};

// Tab 3: a funds transfer between two centers.
class FundsTransferTab : public ModuleTab {
    Q_OBJECT
public:
    explicit FundsTransferTab(frmCostcenter* window);
    bool showsToolbar() const override { return false; }
    bool prepare() override;
    bool openToReadOnlyUser() const override { return false; }
    // No mode: PageDown transfers what is keyed, from any control of the tab.
    bool keyedWithoutMode() const override { return true; }
    void accept() override { cmdTPost_Click(); }
    // The tab's own Cancel button, once the window has asked by its rule: the transfer keyed is
    // dropped and a new one prepared.
    void cancel() override { cmdTCancel_Click(); }
    // A transfer keyed in part (an amount, a center or an account chosen, the date or the
    // remark changed) is not dropped without a word when the window closes.
    bool holdsUnsavedWork() const override;
    void discardUnsavedWork() override { cmdTCancel_Click(); }
    // The window comes back: the Journal No. box shows the number the transfer will be posted
    // under, the next free one once another window or copy posted under the one it showed.
    void showStoredRow() override { showEntryNumber(); }
    void NewTransfer();
    void cmdTPost_Click();
    void cmdTCancel_Click();
    void centersChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showEntryNumber();
    void fillAccounts(int side);
    void updatePost();
    bool boxKey(int index, QKeyEvent* event);
    bool comboKey(int index, QKeyEvent* event);
    void comboFocused(int index, int reason);
    // The calendar, the special characters or the calculator of a box (F2, a double-click, the
    // buttons beside the date and the amount).
    void openBoxDialog(int index);
    // The date must lie in the fiscal year, the amount be a positive number; false sends the
    // focus back to the box.
    bool checkLeftBox(int index);
    void moveDown(int index);

    frmCostcenter* m_window = nullptr;
    QLineEdit* m_box[4]{};
    QComboBox* m_combo[4]{};
    QPushButton* m_post = nullptr;
    bool m_checking = false;
    // What `NewTransfer` proposed, to tell a keyed transfer from an untouched one.
    QString m_proposedDate;
    QString m_proposedRemark;
};

// Tab 4: the budgets of the current center, on five pages; a page is read as it is shown. The
// figures are stored as they are typed; Done makes each account's yearly budget of the quarters
// or the months typed for it, as the general ledger's Budget tab does.
class CenterBudgetTab : public ModuleTab {
    Q_OBJECT
public:
    explicit CenterBudgetTab(frmCostcenter* window);
    QString toolbarButtons() const override { return "E"; }
    bool prepare() override;
    void editRecord() override;
    void accept() override;
    int acceptCaption() const override { return 285; }
    bool offersCancel() const override { return false; }
    void addEditMode() override;
    void acceptCancelMode() override;
    // Every figure is stored as it is typed: leaving drops nothing.
    bool holdsUnsavedWork() const override { return false; }
    QComboBox* centerBox() const { return m_center; }
    bool showBudgets(bool postableOnly);
    // The figures as the books hold them now, while browsing: another copy may have stored some.
    void showStoredRow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmCostcenter* m_window = nullptr;
    QComboBox* m_center = nullptr;
    QTabWidget* m_pages = nullptr;
    // Fills budget page `i` when what it shows was read again since it was filled.
    void fillPage(int i);
    // The pages read again, the cell shown kept.
    void showFiguresAsStored();

    QTableWidget* m_grids[5]{};
    bool m_loading = false;
    // What the pages show: the center's ledger table, all its accounts or the postable ones.
    QString m_table;
    bool m_postableOnly = false;
    bool m_stale[5] = {true, true, true, true, true};
    Budgets::TypedBudgets m_typed; // since Edit
};
