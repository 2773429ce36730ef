#include "ledger/BudgetsAndSettings.h"
#include "ledger/CheckNumbers.h"
#include "ledger/GeneralCommandMessages.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralDialogs.h"
#include "ledger/JournalPosting.h"
#include "ledger/RecurringEntries.h"
#include "ledger/frmDelMonthly.h"
#include "ledger/frmGeneral.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>

// The record commands. Each reads the controls of its tab, calls the ledger's code once and shows
// the message that goes with its refusal. A read-only user can neither add, edit nor delete,
// however the command was reached: the ledger's code refuses, and the window answers that refusal
// with nothing. Cancel works for everyone.

using GeneralCommandMessages::reread;
using GeneralCommandMessages::showError;

namespace {

// A post or save of an entry refused: an unbalanced entry under the ledger's title, any other
// error as showError shows it.
void showEntryRefusal(const Error& error)
{
    if (error.kind == ErrorKind::Unbalanced)
        MsgBox(error.text, vbExclamation, LoadResString(301));
    else
        showError(error);
}

} // namespace

void frmGeneral::NewGeneralRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        showError(allowed.error());
        return;
    }
    RecordMode = GeneralMode::Add;
    AddEditMode();
    switch (currentTab()) {
    case GeneralTab::Journal:
        newJournalEntry();
        break;
    case GeneralTab::Monthly:
        newRecurringEntry();
        break;
    default:
        break;
    }
}

void frmGeneral::EditGeneralRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        showError(allowed.error());
        return;
    }
    RecordMode = GeneralMode::Edit;
    AddEditMode();
    switch (currentTab()) {
    default:
        break;
    }
}

void frmGeneral::DeleteGeneralRecord()
{
    if (RecordMode != GeneralMode::Browse)
        return;
    if (auto allowed = WriteAccess::require(); !allowed) {
        showError(allowed.error());
        return;
    }
    switch (currentTab()) {
    case GeneralTab::Monthly:
        deleteRecurringEntry();
        break;
    default:
        break;
    }
}

void frmGeneral::cmdAccept_Click()
{
    switch (currentTab()) {
    case GeneralTab::Journal:
        postJournalEntry();
        break;
    case GeneralTab::Monthly:
        postRecurringEntry();
        break;
    default:
        break;
    }
}

// A Cancel that cannot empty Scratchpad reports why and leaves the window in its mode.
void frmGeneral::cmdCancel_Click()
{
    const int tab = currentTab();
    switch (tab) {
    case GeneralTab::Journal:
        focusHideCursor();
        if (!cancelJournalEntry())
            return;
        break;
    case GeneralTab::Monthly:
        focusHideCursor();
        if (!cancelRecurringEntry())
            return;
        break;
    default:
        break;
    }
    AcceptCancelMode();
    focusHideCursor();
}

// New on the Journal tab: Scratchpad emptied, the next entry number, today's date, no totals.
// A failure is shown and leaves the window in add mode, from which the user cancels.
void frmGeneral::newJournalEntry()
{
    m_cmdAccept->setEnabled(false);
    const auto number = JournalPosting::startEntry(SystemDb(), QSqlDatabase::database(m_generalDb, false));
    if (number)
        m_txtJournal[5]->clear();
    beginEntry(number, m_stagedLines, m_txtJournal[0], m_lblTotal, m_txtJournal[1]);
}

// New on the Monthly tab: the same, numbered after the recurring entries.
void frmGeneral::newRecurringEntry()
{
    m_cmdAccept->setEnabled(false);
    beginEntry(RecurringEntries::startEntry(SystemDb(), QSqlDatabase::database(m_generalDb, false)),
               m_recurringLines, m_txtMonth[0], m_lblTotalMonth, m_txtMonth[1]);
}

void frmGeneral::beginEntry(const Result<qint32>& number, RecordSource* lines, QLineEdit* numberBox,
                            const std::array<QLabel*, 3>& totals, QLineEdit* dateBox)
{
    if (!number) {
        showError(number.error());
        return;
    }
    EntryNumber = number.value();
    EntryCostCenter = " ";
    EntryDescription = " ";
    reread(lines);
    numberBox->setText(QString::number(EntryNumber));
    totals[0]->clear();
    totals[1]->clear();
    EntryTotals = {};
    EntryLineCount = 0;
    EntryDate = QDate::currentDate();
    dateBox->setText(DateText::formatShort(EntryDate));
    dateBox->setFocus(Qt::OtherFocusReason);
}

// Delete on the Monthly tab: the prompt proposes the entry selected in the list; an empty answer
// deletes nothing.
void frmGeneral::deleteRecurringEntry()
{
    frmDelMonthly prompt(this);
    RecordSource* entries = m_monthlyList;
    if (entries->currentRow() >= 0) {
        const QVariant number = entries->value(entries->currentRow(), "Entry Number");
        if (!number.isNull())
            prompt.Text1()->setText(number.toString());
    }
    prompt.exec();
    const QString text = prompt.Text1()->text();
    if (text.isEmpty())
        return;
    if (auto deleted = RecurringEntries::deleteEntry(QSqlDatabase::database(m_generalDb, false), text);
        !deleted) {
        showError(deleted.error());
        return;
    }
    reread(entries);
}

// Post on the Journal tab: the entry the window shows, and only that. An unbalanced entry, a
// check number used meanwhile that the user does not post all the same, or any failure, leaves
// the window in add mode with the entry as it was keyed.
void frmGeneral::postJournalEntry()
{
    const StagedLines::ShownEntry shown{EntryNumber, {EntryTotals[0], EntryTotals[1], EntryLineCount}};
    QStringList confirmed;
    auto posted = JournalPosting::post(QSqlDatabase::database(m_generalDb, false), SystemDbPath(),
                                       m_txtJournal[5]->text(), shown, confirmed);
    while (posted && !posted->written()) {
        const QString question = CheckNumbers::inUseQuestion(posted->bankAccount, posted->checksInUse);
        if (MsgBox(question, vbYesNo + vbQuestion, LoadResString(301)) != vbYes)
            return;
        confirmed << posted->checksInUse;
        posted = JournalPosting::post(QSqlDatabase::database(m_generalDb, false), SystemDbPath(),
                                      m_txtJournal[5]->text(), shown, confirmed);
    }
    if (!posted) {
        showEntryRefusal(posted.error());
        return;
    }
    reread(m_stagedLines);
    reread(m_journalList);
    for (int i = 0; i <= 4; ++i)
        m_txtJournal[i]->clear();
    if (const QString next = posted->nextCheckNumber; !next.isEmpty())
        checkNumberStored(next);
    m_txtJournal[5]->clear();
    closeEntry(m_lblTotal, m_dbCombo1[0], m_dbCombo1[1]);
}

// Post on the Monthly tab saves the recurring entry; it posts itself each time it falls due.
void frmGeneral::postRecurringEntry()
{
    const StagedLines::ShownEntry shown{EntryNumber, {EntryTotals[0], EntryTotals[1], EntryLineCount}};
    auto saved = RecurringEntries::save(QSqlDatabase::database(m_generalDb, false), SystemDbPath(), shown);
    if (!saved) {
        showEntryRefusal(saved.error());
        return;
    }
    reread(m_recurringLines);
    reread(m_monthlyList);
    for (QLineEdit* b : m_txtMonth)
        b->clear();
    closeEntry(m_lblTotalMonth, m_dbCombo1[2], m_dbCombo1[3]);
}

void frmGeneral::closeEntry(const std::array<QLabel*, 3>& totals, DataCombo* first, DataCombo* second)
{
    totals[0]->clear();
    totals[1]->clear();
    first->clearChoice();
    second->clearChoice();
    AcceptCancelMode();
    focusHideCursor();
}

bool frmGeneral::cancelJournalEntry()
{
    if (auto cleared = StagedLines::clear(SystemDb()); !cleared) {
        MsgBox(cleared.error().message(), vbOKOnly);
        return false;
    }
    reread(m_stagedLines);
    for (int i = 0; i <= 4; ++i)
        m_txtJournal[i]->clear();
    m_lblTotal[0]->clear();
    m_lblTotal[1]->clear();
    m_dbCombo1[0]->clearChoice();
    m_dbCombo1[1]->clearChoice();
    return true;
}

bool frmGeneral::cancelRecurringEntry()
{
    if (auto cleared = StagedLines::clear(SystemDb()); !cleared) {
        MsgBox(cleared.error().message(), vbOKOnly);
        return false;
    }
    reread(m_recurringLines);
    for (QLineEdit* b : m_txtMonth)
        b->clear();
    m_lblTotalMonth[0]->clear();
    m_lblTotalMonth[1]->clear();
    m_dbCombo1[2]->clearChoice();
    m_dbCombo1[3]->clearChoice();
    return true;
}

// Recurring entries that fell due are posted before anything is shown; a failure is rolled back
// and reported, and the window goes on opening.
void frmGeneral::PostMonthly()
{
    auto run = RecurringEntries::PostMonthly(QSqlDatabase::database(m_generalDb, false));
    if (!run)
        MsgBox(run.error().message(), vbCritical, LoadResString(302));
}

// The Sort command: the journal sort dialog's choice orders the posted-journal list.
void frmGeneral::SortJournalList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const JournalSort::Choice choice = GeneralDialogs::askJournalSort(this);
    JournalSortOrder = JournalSort::directionText(choice.direction);
    if (currentTab() == GeneralTab::Journal) {
        m_journalList->setQuery(GeneralSources::journalList(choice));
        if (auto read = m_journalList->refresh(); !read)
            MsgBox(read.error().message(), vbCritical, LoadResString(380));
    }
    QApplication::restoreOverrideCursor();
}
