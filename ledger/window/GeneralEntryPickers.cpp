#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/window/GeneralEntryTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/RecordSource.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSqlDatabase>

// The pickers of an entry (0 the account, 1 the cost center) and the order of its list.

bool GeneralEntryTab::pickerEvent(int index, QEvent* event)
{
    DataCombo* picker = index == 0 ? m_account : m_center;
    const auto type = event->type();
    if (type == QEvent::FocusIn && ControlBuilders::focusMoved(event)) {
        if (!m_window.isVisible())
            return false;
        if (m_window.RecordMode == GeneralMode::Browse)
            startEntryFromControl();
        else
            OpenList::dropDown(picker);
    } else if (type == QEvent::FocusOut && ControlBuilders::focusMoved(event)) {
        pickerLeft(index, static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason);
    } else if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Enter in the cost center goes on to the account, an empty center being the main
        // ledger. In the account Enter is the picker's own: it moves on with an account chosen
        // and keeps the focus in the list without one.
        if (index == 0)
            return false;
        m_account->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// A cost center chosen: the account picker lists that center's own accounts, or the chart's
// postable accounts for the main ledger. A center whose ledger table cannot be read leaves the
// list as it was.
void GeneralEntryTab::costCenterChosen()
{
    if (m_center->shownText().isEmpty())
        return;
    const QString id = m_center->boundText().toString().trimmed();
    ListQuery query = GeneralSources::postableAccounts();
    if (!id.isEmpty()) {
        auto centerAccounts =
            GeneralSources::costCenterAccounts(QSqlDatabase::database(m_window.GeneralDb(), false), id);
        if (!centerAccounts)
            return;
        query = centerAccounts.value();
    }
    RecordSource* accounts = m_window.accountList();
    const ListQuery before = accounts->query();
    accounts->setQuery(query);
    if (!accounts->refresh()) {
        accounts->setQuery(before);
        accounts->refresh();
    }
}

// Leaving the cost center keeps it for the lines to come; leaving an account sends the focus to
// the amount box on the side that balances the entry, unless Shift+Tab took it back.
void GeneralEntryTab::pickerLeft(int index, bool back)
{
    const int tab = m_window.currentTab();
    if (tab != GeneralTab::Journal && tab != GeneralTab::Monthly)
        return;
    if (index == 1) {
        m_window.EntryCostCenter =
            m_center->boundText().isNull() ? QString() : m_center->boundText().toString();
        return;
    }
    const QString shown = m_account->shownText();
    if (shown.isEmpty())
        return;
    const auto side = StagedLines::sideForAccount({m_window.EntryTotals[0], m_window.EntryTotals[1]}, shown);
    if (!back)
        m_boxes[side == StagedLines::Side::Debit ? 3 : 4]->setFocus(Qt::OtherFocusReason);
    m_window.EntryAccountText = shown;
    m_window.EntryAccount = m_account->boundText().toString();
}

// A click on a heading of the list: the list in that column's order, in the direction of
// `JournalSortOrder`.
void GeneralEntryTab::sortListByColumn(int column)
{
    if (column < 0 || column >= m_listColumns->columnCountOfGrid())
        return;
    const QString field = m_listColumns->column(column).field;
    list()->setQuery(listQuery(field, m_window.JournalSortOrder));
    if (auto read = list()->refresh(); !read)
        MsgBox(read.error().message(), vbOKOnly);
}
