#pragma once

#include "banks/Statement.h"
#include "shell/ModuleTab.h"

#include <QElapsedTimer>
#include <QList>
#include <QModelIndex>
#include <QPointer>

class BankNavigator;
class BanksHost;
class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
class RecordSource;

// The Reconciliation tab: the journal import of the bank account shown, then one statement at a
// time, its checks and deposits moved between the outstanding and the statement side. Closed to
// a read-only user.
class ReconciliationTab : public ModuleTab {
    Q_OBJECT

public:
    explicit ReconciliationTab(BanksHost& host, QWidget* parent = nullptr);
    ~ReconciliationTab() override;

    void load();

    QString toolbarButtons() const override { return QStringLiteral("P"); }
    bool openToReadOnlyUser() const override { return false; }
    bool prepare() override;
    void printRecords() override;
    int recordCount() const override;
    int currentRecord() const override;
    void showRecord(int row) override;
    bool keyPress(int keyCode, int shift) override;
    // The lists of the statement loaded last as the books hold them now (another window or copy
    // of the program may have posted, imported or moved items), the lines posted since imported
    // first, each list on the item it stood on.
    void showCurrentNumbers() override;

    // The statement of the month chosen in `cboMonth` (none: no month), the keys then in the
    // outstanding checks when a month is chosen.
    void LoadStatement();
    // Moves the current item of list `index` to its partner list.
    void moveItem(int index);
    // The month chosen: 1 to 12, 0 for none.
    int statementMonth() const;
    QString account() const { return m_account; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // The month box, its dropped list and the list's rows, which the tab watches.
    QList<QObject*> monthWatched() const;
    bool monthMouseEvent(QObject* watched, QEvent* event);
    QModelIndex monthAt(QEvent* click) const;
    void reposition();
    // The heading and the lists of the month chosen in `cboMonth`, the keys left where they are;
    // false when there is no bank or the lists could not be read (said).
    bool showStatement();
    // The journal lines of the bank shown that are not imported yet, imported; false when the
    // import failed (said, unless the books are read-only).
    bool importJournal();
    void showCounts();
    // The four lists of `month` with their counts and totals read from the books; each list's
    // current item kept where it still shows when `keepCurrent`, the first otherwise. False on a
    // failure, which is shown.
    bool showLists(int month, bool keepCurrent);
    // Makes the item `rowKey` of list `i` its current one, when the list holds it.
    void selectItem(int i, const QVariant& rowKey);
    void syncGrid(int i);

    BanksHost& m_host;
    RecordSource* m_banks = nullptr; // Data3
    BankNavigator* m_navigator = nullptr;
    QComboBox* m_cboMonth = nullptr;
    // The month box's dropped list and the viewport of its rows.
    QPointer<QWidget> m_monthList;
    QPointer<QWidget> m_monthRows;
    QElapsedTimer m_monthBoxPressed;
    // Counts the clicks on the list's months; a click's wait to close the list ends with the next.
    int m_monthClicks = 0;
    // A month was clicked in the list, whose statement is shown as the list closes.
    bool m_monthClicked = false;
    QLabel* m_lblStatement = nullptr;
    RecordSource* m_items[4] = {};
    DataGrid* m_grids[4] = {};
    QPushButton* m_move[4] = {};
    QLabel* m_count[4] = {};
    QLabel* m_total[4] = {};
    Statement::Totals m_totals;
    QString m_account; // sAccount
    // The month whose statement the heading and the lists show, which a move gives its item.
    int m_loadedMonth = 0;
};
