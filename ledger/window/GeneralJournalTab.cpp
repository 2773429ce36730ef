#include "ledger/window/GeneralJournalTab.h"

#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLineColumns.h"
#include "journal/PrintedChecks.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/GridEdits.h"
#include "ledger/JournalPosting.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/JournalSortDialog.h"
#include "ledger/window/frmGeneral.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/CheckInUse.h"
#include "shell/CheckPrint.h"
#include "shell/frmPrintCheck.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <algorithm>

namespace {

const GeneralEntryTab::Names JournalNames{.box = "txtJournal",
                                          .numberCaption = LedgerText::JournalNumberCaption.value,
                                          .dateButton = 2,
                                          .centerLabel = 5,
                                          .account = 0,
                                          .center = 1,
                                          .panel = "SSPanel1",
                                          .debitButton = 3,
                                          .firstMark = 0,
                                          .lines = "DBGrid1",
                                          .list = "DBGrid2",
                                          .totals = "lblTotal",
                                          .checkNumber = true};

} // namespace

GeneralJournalTab::GeneralJournalTab(frmGeneral& window)
    : GeneralEntryTab(window, GeneralTab::Journal, JournalNames)
{
}

RecordSource* GeneralJournalTab::lines() const
{
    return m_window.stagedLines();
}

RecordSource* GeneralJournalTab::list() const
{
    return m_window.journalList();
}

void GeneralJournalTab::setCaptions()
{
    GeneralEntryTab::setCaptions();
    listCaption()->setText(LoadResString(LedgerText::JournalEntriesCaption));
    const MessageNumber captions[4] = {LedgerText::EntryNumberCaption, LedgerText::DateCaption,
                                       LedgerText::RemarksCaption, LedgerText::AccountCaption};
    for (int c = 0; c < 4; ++c)
        listColumns()->setCaption(c, LoadResString(captions[c]));
}

void GeneralJournalTab::formatAmounts()
{
    linesColumns()->setLocked(0, true);
    for (int c : {1, 2})
        linesColumns()->setFormat(c, GridColumn::Amount);
    for (int c : {4, 5})
        listColumns()->setFormat(c, GridColumn::Amount);
}

// New: the journal's own staged lines emptied, the next entry number, today's date, no totals. A failure is
// shown and leaves the window in add mode, from which the user cancels.
Result<qint32> GeneralJournalTab::startEntry()
{
    auto number = JournalPosting::startEntry(SystemDb(), QSqlDatabase::database(m_window.GeneralDb(), false));
    if (number) {
        dropCheckNumber();
        m_printedChecks.clear();
    }
    return number;
}

Result<Currency> GeneralJournalTab::stageLine(const StagedLines::Line& line, StagedLines::Side side,
                                              const QString& amount)
{
    // The check number belongs to the bank credit it was shown or printed for: any other line,
    // a line whose account changed since among them, carries none.
    const bool ownCheck = side == StagedLines::Side::Credit && !m_checkAccount.isEmpty()
                          && line.accountNumber == m_checkAccount;
    StagedLines::Line withCheck = line;
    withCheck.checkNumber = ownCheck ? box(5)->text() : QString();
    auto staged = JournalPosting::stageLine(SystemDb(), withCheck, side, amount);
    if (staged && ownCheck)
        dropCheckNumber();
    return staged;
}

void GeneralJournalTab::dropCheckNumber()
{
    m_checkAccount.clear();
    box(5)->clear();
}

ListQuery GeneralJournalTab::listQuery(const QString& field, const QString& order) const
{
    return GeneralSources::journalList(field, order);
}

void GeneralJournalTab::amountEntered(int index)
{
    if (index == 5)
        checkNumberEntered();
    else
        debitOrCreditEntered(index);
}

// Enter in the debit or credit box: a positive amount, then for a credit to the bank account the
// balance warning and the check number, keyed or printed.
void GeneralJournalTab::debitOrCreditEntered(int index)
{
    QLineEdit* amount = box(index);
    const QString title = LoadResString(LedgerText::JournalTitle);
    if (auto positive = JournalPosting::checkLineAmount(amount->text()); !positive) {
        MsgBox(positive.error().text, vbInformation, title);
        amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (index == 3) {
        checkTotal(3, amount);
        return;
    }
    const QString bank = m_window.GeneralSystemRs().bank;
    const QString account = accountPicker()->boundText().toString();
    // The warning weighs what the entry's lines keyed before take from the bank too.
    auto taken = StagedLines::takenFrom(SystemDb(), StagedLines::JournalModule, bank);
    if (!taken) {
        MsgBox(taken.error().message(), vbCritical, title);
        return;
    }
    auto warning = JournalPosting::bankWarning(QSqlDatabase::database(m_window.GeneralDb(), false), bank,
                                               account, amount->text(), taken.value());
    if (!warning) {
        MsgBox(warning.error().message(), vbCritical, title);
        return;
    }
    if (const auto& prompt = warning.value();
        prompt && MsgBox(prompt->text, vbYesNo + vbInformation, prompt->title) != vbYes) {
        amount->clear();
        amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    switch (JournalPosting::checkStepFor(bank, m_window.GeneralSystemRs().printChecks, account)) {
    case JournalPosting::CheckStep::None:
        checkTotal(4, amount);
        break;
    case JournalPosting::CheckStep::KeyCheckNumber: {
        const auto next = readNextCheckNumber();
        if (!next)
            return;
        checkLabel()->show();
        box(5)->show();
        box(5)->setText(*next);
        m_checkAccount = account;
        box(5)->setFocus(Qt::OtherFocusReason);
        break;
    }
    case JournalPosting::CheckStep::PrintCheck:
        if (!printable(bankCredit(account, amount->text()))) {
            amount->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (printCheck(account))
            checkTotal(4, amount);
        break;
    }
}

// The Journal No. box shows the number the entry will be posted under: the journal's next one as
// it stands now, after whatever another window or copy posted, or a year-end renumbered.
void GeneralJournalTab::showEntryNumber()
{
    if (m_window.EntryNumber <= 0 || box(0)->text().isEmpty())
        return;
    auto next = EntryNumbers::nextJournalNumber(QSqlDatabase::database(m_window.GeneralDb(), false));
    if (next)
        box(0)->setText(QString::number(next.value()));
}

void GeneralJournalTab::proposeCheckNumber()
{
    if (const auto next = readNextCheckNumber())
        box(5)->setText(*next);
}

// The entry's date for lines staged on other days: they may move to it, so that an
// entry refused for its date is mended where it was keyed, not keyed again. No keeps them on
// their day.
bool GeneralJournalTab::offerEntryDate()
{
    const QDate date = m_window.EntryDate;
    const QString title = LoadResString(LedgerText::JournalTitle);
    auto dates = JournalPosting::otherDates(SystemDb(), date);
    if (!dates) {
        MsgBox(dates.error().message(), vbCritical, title);
        return false;
    }
    if (dates.value().isEmpty())
        return true;
    if (MsgBox(JournalPosting::redateQuestion(dates.value(), date), vbYesNo + vbQuestion, title) != vbYes)
        return false;
    if (auto moved = JournalPosting::redateLines(SystemDb(), date); !moved) {
        MsgBox(moved.error().message(), vbCritical, title);
        return false;
    }
    lines()->refresh();
    return true;
}

// The bank credit of `amount` on `account` as the line being keyed would stage it.
JournalWriter::Line GeneralJournalTab::bankCredit(const QString& account, const QString& amount) const
{
    JournalWriter::Line line;
    line.account = account;
    line.date = m_window.EntryDate;
    line.description = m_window.EntryDescription;
    if (auto credit = StagedLines::readAmount(amount))
        line.credit = credit.value();
    line.costCenter = m_window.EntryCostCenter;
    return line;
}

// A check is printed only for a bank credit `credit` that Post would take with the entry's lines,
// or, for none, again for the entry staged whole while Post would take it but for its checks: else
// Post's refusal is shown, and nothing is printed or staged.
bool GeneralJournalTab::printable(const std::optional<JournalWriter::Line>& credit)
{
    return trialPassed(JournalPosting::checkPrintable(QSqlDatabase::database(m_window.GeneralDb(), false),
                                                      SystemDbPath(), credit),
                       LoadResString(LedgerText::JournalTitle));
}

// The check dialog prints the check of a bank credit on `account`; a printed check's number, as
// the dialog used it, becomes that line's check number (the dialog has moved the stored next
// check number past it). A check not printed leaves the line without one. False when the dialog
// could not be prepared.
bool GeneralJournalTab::printCheck(const QString& account)
{
    dropCheckNumber();
    // The check is dated and made out as the line is staged: the box of a date or a description
    // left empty keeps the line's last.
    const auto used =
        printCheckFor(DateText::formatShort(m_window.EntryDate), box(4)->text(), m_window.EntryDescription,
                      [this, credit = bankCredit(account, box(4)->text())] { return printable(credit); });
    if (!used)
        return false;
    if (used->isEmpty())
        return true;
    box(5)->setText(*used);
    m_checkAccount = account;
    m_printedChecks << *used;
    readNextCheckNumber();
    return true;
}

std::optional<QString> GeneralJournalTab::printCheckFor(const QString& date, const QString& amount,
                                                        const QString& payee,
                                                        const std::function<bool()>& printable,
                                                        const QString& givenUp)
{
    const auto next = readNextCheckNumber();
    if (!next)
        return std::nullopt;
    frmPrintCheck check(&m_window);
    const QVariantList header = {1, date, amount, *next, payee};
    if (auto opened = check.OpenCheck(
            header, {}, PrintedChecks::ledgerNumbering(QSqlDatabase::database(m_window.GeneralDb(), false)),
            printable, givenUp);
        !opened) {
        MsgBox(opened.error().message(), vbOKOnly);
        return std::nullopt;
    }
    check.exec();
    return check.Tag() == "True" ? check.Text1(0)->text() : QString();
}

// Staged lines changed in the grid since their check was printed: the check is printed again, one
// check for all the entry's lines on the bank under its number, for their date and description
// and what they take from the bank as they stand; the lines take the new number.
bool GeneralJournalTab::printChangedChecks(const QString& bank, const QStringList& changed)
{
    auto staged = StagedLines::read(SystemDb(), QStringLiteral("main"), StagedLines::JournalModule);
    if (!staged) {
        MsgBox(staged.error().message(), vbCritical, LoadResString(LedgerText::JournalTitle));
        return false;
    }
    for (const QString& number : changed) {
        std::optional<QVariantList> first;
        CurrencySum amount;
        for (const StagedLines::StoredLine& line : staged.value()) {
            const QVariantList& v = line.values;
            if (v.value(JournalLine::CheckNumber).toString() != number
                || v.value(JournalLine::AccountNumber).toString().compare(bank, Qt::CaseInsensitive) != 0)
                continue;
            if (!first)
                first = v;
            amount += Currency::fromVariant(v.value(JournalLine::Credit)).roundedToCents();
            amount -= Currency::fromVariant(v.value(JournalLine::Debit)).roundedToCents();
        }
        if (!first || !amount.value())
            return false;
        const QDate date = DateText::fromStored(first->value(JournalLine::TransactionDate));
        const auto used = printCheckFor(
            date.isValid() ? DateText::formatShort(date) : QString(), amount.value()->format(),
            first->value(JournalLine::Description).toString(), [this] { return printable(std::nullopt); },
            number);
        if (!used || used->isEmpty())
            return false;
        auto renumbered = JournalPosting::renumberCheck(SystemDb(), bank, number, *used);
        if (!renumbered) {
            MsgBox(renumbered.error().message(), vbCritical, LoadResString(LedgerText::JournalTitle));
            return false;
        }
        m_printedChecks.removeOne(number);
        m_printedChecks << *used;
    }
    checkTotal(3, linesGrid());
    return true;
}

// The next check number as stored now: another window or copy of the program may have used
// checks since this window opened. The window's copies of the settings follow it. None when it
// cannot be read; the error is shown.
std::optional<QString> GeneralJournalTab::readNextCheckNumber()
{
    auto next = CheckNumbers::readNext(QSqlDatabase::database(m_window.GeneralDb(), false));
    if (!next) {
        MsgBox(next.error().message(), vbCritical, LoadResString(LedgerText::JournalTitle));
        return std::nullopt;
    }
    m_window.followNextCheckNumber(next.value());
    return next.value();
}

// Enter in the check number box: a number whose next one would not fit the stored next check
// number is corrected in the box; any other stages the credit line.
void GeneralJournalTab::checkNumberEntered()
{
    QLineEdit* number = box(5);
    if (auto fits = CheckNumbers::checkFollowingFits(number->text()); !fits) {
        MsgBox(fits.error().message(), vbInformation, LoadResString(LedgerText::JournalTitle));
        number->setFocus(Qt::OtherFocusReason);
        return;
    }
    checkTotal(5, number);
}

bool GeneralJournalTab::linesKey(int code)
{
    if (code != VbKey::Delete || !linesGrid()->rowSelected())
        return false;
    deleteStagedRow();
    return true;
}

// Del on a selected line of the entry being keyed: asks, deletes the staged line and totals the
// entry again.
void GeneralJournalTab::deleteStagedRow()
{
    const int row = linesGrid()->currentIndex().row();
    const QString account = lines()->value(row, "Account Name").toString().trimmed();
    // A line carrying a printed check takes the check out of the entry: the user is told first.
    const QString check = lines()->value(row, "Check Number").toString();
    const bool printed = !check.isEmpty() && m_printedChecks.contains(check);
    const QString question = LoadResString(LedgerText::Delete) + " " + account + "?";
    if (MsgBox(printed ? unpostedChecksNotice({check}, QStringLiteral("line")) + '\n' + question : question,
               vbYesNo + vbQuestion + vbDefaultButton2, LoadResString(LedgerText::JournalTitle))
        != vbYes)
        return;
    // A bank debit deleted leaves the entry taking more from the bank.
    if (!bankAllows({lines()->rowKey(row).toLongLong(), std::nullopt, std::nullopt}))
        return;
    if (auto deleted = StagedLines::remove(SystemDb(), stagingModule(), lines()->rowKey(row).toLongLong());
        !deleted) {
        MsgBox(deleted.error().message(), vbOKOnly);
        return;
    }
    if (printed)
        m_printedChecks.removeOne(check);
    checkTotal(3, linesGrid());
}

Result<QVariant> GeneralJournalTab::storeLineAmount(const QVariant& rowId, const QString& field,
                                                    const QString& typed)
{
    auto staged = readStagedAmount(field, typed);
    if (!staged)
        return staged.error();
    if (!bankAllows({rowId.toLongLong(), staged->side, staged->amount})) {
        for (int row = 0; row < lines()->rowCount(); ++row) {
            if (lines()->rowKey(row) == rowId)
                return lines()->value(row, field);
        }
        return QVariant();
    }
    return setStagedAmount(SystemDb(), stagingModule(), rowId, field, typed);
}

bool GeneralJournalTab::bankAllows(const JournalPosting::StagedChange& change)
{
    auto warning = JournalPosting::bankWarning(QSqlDatabase::database(m_window.GeneralDb(), false),
                                               SystemDb(), m_window.GeneralSystemRs().bank, change);
    if (!warning) {
        MsgBox(warning.error().message(), vbCritical, LoadResString(LedgerText::JournalTitle));
        return false;
    }
    const auto& prompt = warning.value();
    return !prompt || MsgBox(prompt->text, vbYesNo + vbInformation, prompt->title) == vbYes;
}

// Post: the entry the window shows, and only that. An unbalanced entry, a check number used
// meanwhile that the user does not post all the same, or any failure, leaves the window in add
// mode with the entry as it was keyed.
void GeneralJournalTab::accept()
{
    // PageDown leaves the keys in the Date box: the entry is posted on the date the box shows
    // once the box's date is taken as when the box is left.
    if (!takeEntryDate())
        return;
    const StagedLines::ShownEntry shown{
        m_window.EntryNumber, {m_window.EntryTotals[0], m_window.EntryTotals[1], m_window.EntryLineCount}};
    // The number the box showed as Post was chosen: the posting's own notice moves the box on.
    const QString shownNumber = box(0)->text();
    QStringList confirmed;
    auto post = [&] {
        return JournalPosting::post(QSqlDatabase::database(m_window.GeneralDb(), false), SystemDbPath(),
                                    QString(), shown, confirmed);
    };
    auto posted = post();
    while (posted && !posted->written()) {
        // A line changed since its check was printed is posted only under another check.
        if (!posted->changedChecks.isEmpty()) {
            const QString bank = posted->bankAccount;
            const QStringList changed = posted->changedChecks;
            if (!printAnotherCheck(changed, unpostedWork(), LoadResString(LedgerText::GeneralTitle),
                                   [&] { return printChangedChecks(bank, changed); }))
                return;
        } else if (askPostCheckInUse(posted->bankAccount, posted->checksInUse,
                                     LoadResString(LedgerText::GeneralTitle)))
            confirmed << posted->checksInUse;
        else if (!renumberUsedCheck(posted->bankAccount, posted->checksInUse))
            return;
        posted = post();
    }
    if (!posted) {
        showEntryRefusal(posted.error());
        return;
    }
    // The number the entry was posted under is told when it is not the one the box showed.
    if (posted->entryNumber > 0 && QString::number(posted->entryNumber) != shownNumber) {
        auto told =
            EntryNumbers::postedAsText(QSqlDatabase::database(m_window.GeneralDb(), false),
                                       QStringLiteral("main"), posted->entryNumber, shownNumber.toLongLong());
        MsgBox(told ? told.value() : told.error().message(), vbInformation,
               LoadResString(LedgerText::JournalTitle));
    }
    // The settings the window holds follow the stored next check number, so that the next check
    // and a later OK on the Configure tab both start from it.
    if (const QString next = posted->nextCheckNumber; !next.isEmpty())
        m_window.followNextCheckNumber(next);
    dropCheckNumber();
    m_printedChecks.clear();
    closeEntry();
}

QStringList GeneralJournalTab::unpostedChecks() const
{
    return m_window.RecordMode == ModuleMode::Browse ? QStringList() : m_printedChecks;
}

// No to posting a check number another entry took meanwhile: a keyed check (none was printed)
// is offered the next free number in its place; Yes gives the staged line that number, and the
// entry is posted again. False when nothing changed (the entry stays as keyed).
bool GeneralJournalTab::renumberUsedCheck(const QString& bank, const QStringList& used)
{
    if (used.size() != 1 || m_window.GeneralSystemRs().printChecks)
        return false;
    const QString title = LoadResString(LedgerText::GeneralTitle);
    const QSqlDatabase generalDb = QSqlDatabase::database(m_window.GeneralDb(), false);
    auto free = JournalPosting::freeCheckNumber(generalDb, bank, used.first());
    if (!free) {
        MsgBox(free.error().message(), vbCritical, title);
        return false;
    }
    if (free.value().isEmpty() || !askUseFreeCheckNumber(used.first(), free.value(), title))
        return false;
    auto changed = JournalPosting::renumberCheck(SystemDb(), bank, used.first(), free.value());
    if (!changed) {
        MsgBox(changed.error().message(), vbCritical, title);
        return false;
    }
    checkTotal(3, linesGrid());
    return changed.value() > 0;
}

// The Sort command: the journal sort dialog's choice orders the posted journal.
void GeneralJournalTab::sortRecords()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const JournalSort::Choice choice = JournalSortDialog::ask(&m_window);
    m_window.JournalSortOrder = JournalSort::directionText(choice.direction);
    if (m_window.currentTab() == GeneralTab::Journal) {
        list()->setQuery(GeneralSources::journalList(choice));
        if (auto read = list()->refresh(); !read)
            MsgBox(read.error().message(), vbCritical, LoadResString(LedgerText::SortTitle));
    }
    QApplication::restoreOverrideCursor();
}
