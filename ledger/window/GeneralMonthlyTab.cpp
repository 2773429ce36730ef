#include "ledger/window/GeneralMonthlyTab.h"

#include "journal/EntryNumbers.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/GridEdits.h"
#include "ledger/LedgerMessages.h"
#include "ledger/RecurringEntries.h"
#include "ledger/window/frmDelMonthly.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>

namespace {

const GeneralEntryTab::Names MonthlyNames{.box = "txtMonth",
                                          .numberCaption = LedgerText::NumberCaption.value,
                                          .dateButton = 3,
                                          .centerLabel = 3,
                                          .account = 2,
                                          .center = 3,
                                          .panel = "SSPanel2",
                                          .debitButton = 1,
                                          .firstMark = 2,
                                          .lines = "DBGrid4",
                                          .list = "DBGrid5",
                                          .totals = "lblTotalMonth",
                                          .checkNumber = false};

} // namespace

GeneralMonthlyTab::GeneralMonthlyTab(frmGeneral& window)
    : GeneralEntryTab(window, GeneralTab::Monthly, MonthlyNames)
{
}

RecordSource* GeneralMonthlyTab::lines() const
{
    return m_window.recurringLines();
}

RecordSource* GeneralMonthlyTab::list() const
{
    return m_window.monthlyList();
}

// The entry chosen in the list is the one Delete proposes.
void GeneralMonthlyTab::createModels()
{
    GeneralEntryTab::createModels();
    connect(listGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    list()->setCurrentRow(current.row());
            });
}

void GeneralMonthlyTab::setCaptions()
{
    GeneralEntryTab::setCaptions();
    listCaption()->setText("Monthly Journal Entries");
}

// Shown: the amounts as money and the recurring entries newest first.
bool GeneralMonthlyTab::prepare()
{
    if (!GeneralEntryTab::prepare())
        return false;
    for (int c : {1, 2})
        linesColumns()->setFormat(c, GridColumn::Amount);
    for (int c : {4, 5})
        listColumns()->setFormat(c, GridColumn::Amount);
    list()->setQuery(GeneralSources::monthlyList("Entry Number", "DESC"));
    return list()->refresh().ok();
}

Result<qint32> GeneralMonthlyTab::startEntry()
{
    return RecurringEntries::startEntry(SystemDb(), QSqlDatabase::database(m_window.GeneralDb(), false));
}

Result<Currency> GeneralMonthlyTab::stageLine(const StagedLines::Line& line, StagedLines::Side side,
                                              const QString& amount)
{
    return RecurringEntries::stageLine(SystemDb(), line, side, amount);
}

void GeneralMonthlyTab::amountEntered(int index)
{
    checkTotal(index, box(index));
}

ListQuery GeneralMonthlyTab::listQuery(const QString& field, const QString& order) const
{
    return GeneralSources::monthlyList(field, order);
}

bool GeneralMonthlyTab::gridEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == listGrid()) {
        if (ControlBuilders::focusMoved(event))
            warnUnbalanced();
        return false;
    }
    return GeneralEntryTab::gridEvent(watched, event);
}

// Del on the list deletes a recurring entry; other keys go to the window's dispatcher.
void GeneralMonthlyTab::listKey(int code)
{
    if (code == VbKey::Delete)
        deleteRecord();
    else
        GeneralEntryTab::listKey(code);
}

// Leaving the recurring entries: a warning when their debits and credits differ.
void GeneralMonthlyTab::warnUnbalanced()
{
    auto totals = monthlyTotals(QSqlDatabase::database(m_window.GeneralDb(), false));
    if (!totals) {
        MsgBox(totals.error().message(), vbOKOnly);
        return;
    }
    if (!totals.value().balanced())
        MsgBox(LoadResString(LedgerText::MonthlyNotBalanced), vbInformation,
               LoadResString(LedgerText::MonthlyTitle));
}

// Delete: the prompt proposes the entry selected in the list; an empty answer deletes nothing.
void GeneralMonthlyTab::deleteRecord()
{
    if (m_window.RecordMode != GeneralMode::Browse)
        return;
    if (auto allowed = WriteAccess::require(); !allowed) {
        showEntryRefusal(allowed.error());
        return;
    }
    frmDelMonthly prompt(&m_window);
    RecordSource* entries = list();
    if (entries->currentRow() >= 0) {
        const QVariant number = entries->value(entries->currentRow(), "Entry Number");
        if (!number.isNull())
            prompt.Text1()->setText(number.toString());
    }
    prompt.exec();
    const QString text = prompt.Text1()->text();
    if (text.isEmpty())
        return;
    if (auto deleted =
            RecurringEntries::deleteEntry(QSqlDatabase::database(m_window.GeneralDb(), false), text);
        !deleted) {
        showEntryRefusal(deleted.error());
        return;
    }
    if (auto read = entries->refresh(); !read)
        MsgBox(read.error().message(), vbOKOnly);
}

// Post saves the recurring entry; it posts itself each time it falls due.
void GeneralMonthlyTab::accept()
{
    // Saved with the keys in the Date box (PageDown), a text there that is no date is refused as
    // when the box is left, and nothing is saved.
    if (refuseInvalidDate())
        return;
    const StagedLines::ShownEntry shown{
        m_window.EntryNumber, {m_window.EntryTotals[0], m_window.EntryTotals[1], m_window.EntryLineCount}};
    const QString shownNumber = box(0)->text();
    auto saved =
        RecurringEntries::save(QSqlDatabase::database(m_window.GeneralDb(), false), SystemDbPath(), shown);
    if (!saved) {
        showEntryRefusal(saved.error());
        return;
    }
    // Another copy that saved a recurring entry meanwhile took the number shown: this one took the
    // next, and is told so as a journal entry is.
    if (saved->entryNumber > 0 && QString::number(saved->entryNumber) != shownNumber)
        MsgBox(EntryNumbers::recurringSavedAsText(saved->entryNumber, shownNumber.toLongLong()),
               vbInformation, LoadResString(LedgerText::MonthlyTitle));
    closeEntry();
}
