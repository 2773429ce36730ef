#include "ledger/ChartRules.h"
#include "ledger/CheckNumbers.h"
#include "ledger/GridEdits.h"
#include "ledger/JournalPosting.h"
#include "ledger/RecurringEntries.h"
#include "ledger/StagedLines.h"
#include "ledger/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/SpecialChar.h"
#include "shell/frmPrintCheck.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <algorithm>

using namespace ControlBuilders;

// The line boxes of the Journal tab (txtJournal 0 entry number, 1 date, 2 remarks, 3 debit,
// 4 credit, 5 check number) and of the Monthly tab (txtMonth 0 to 4, the same without a check
// number). A line is staged by Enter in an amount box; the description, cost center and account
// carry over to the next line until they are changed.

namespace {

int titleOf(bool journal)
{
    return journal ? 257 : 302;
}

bool caretAtStart(const QLineEdit* box)
{
    return (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == 0;
}

// The character a key types, Backspace included (as character 8); none for other keys.
QChar typedCharacter(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace)
        return QChar(8);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QChar();
    const QString text = key->text();
    return !text.isEmpty() && text[0].isPrint() ? text[0] : QChar();
}

// Keys that would change a box's text by other means than typing a character.
bool editsText(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
           || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo)
           || key->matches(QKeySequence::Redo);
}

} // namespace

QLineEdit* frmGeneral::entryBox(bool journal, int index) const
{
    if (journal)
        return m_txtJournal[index];
    return index < int(m_txtMonth.size()) ? m_txtMonth[index] : nullptr;
}

bool frmGeneral::entryBoxEvent(QObject* watched, QEvent* event)
{
    auto indexIn = [watched](const auto& boxes) {
        const auto it = std::find(boxes.begin(), boxes.end(), watched);
        return it == boxes.end() ? -1 : int(it - boxes.begin());
    };
    const bool journal = indexIn(m_txtJournal) >= 0;
    const int index = journal ? indexIn(m_txtJournal) : indexIn(m_txtMonth);
    if (index < 0)
        return false;

    // Focus lost to a message box or another window and given back when it closes runs none of
    // the boxes' rules; the box only shows whether it holds the focus, so that after a message
    // the box the focus was sent to is ready to be typed over.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && !focusMoved(event)) {
        if (event->type() == QEvent::FocusOut)
            FocusHighlighter.onLostFocus(entryBox(journal, index));
        else if (RecordMode != GeneralMode::Browse && index > 0)
            FocusHighlighter.onGotFocus();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        entryBoxGotFocus(journal, index);
        // A box whose focus was sent elsewhere while it was being entered does not take it.
        return QApplication::focusWidget() != watched;
    case QEvent::FocusOut:
        entryBoxLostFocus(journal, index);
        return false;
    case QEvent::MouseButtonDblClick:
        entryBoxDblClick(journal, index);
        return true;
    case QEvent::KeyPress:
        return entryBoxKey(journal, index, static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

void frmGeneral::entryBoxGotFocus(bool journal, int index)
{
    if (!isVisible())
        return;
    if (RecordMode == GeneralMode::Browse) {
        startEntryFromControl();
        return;
    }
    if (journal && currentTab() == GeneralTab::Budget)
        return;
    if (index == 0)
        return;
    QLineEdit* box = entryBox(journal, index);
    if (index == 3 || index == 4) {
        DataCombo* account = m_dbCombo1[journal ? 0 : 2];
        if (account->shownText().trimmed().isEmpty()) {
            // No amount before an account: the journal sends the focus to the account picker;
            // the recurring entry leaves it where it is.
            if (journal)
                account->setFocus(Qt::OtherFocusReason);
            return;
        }
        setAmountMarkers(journal, account->shownText());
        const auto side = index == 3 ? StagedLines::Side::Debit : StagedLines::Side::Credit;
        entryBox(journal, index == 3 ? 4 : 3)->clear();
        const auto proposal = StagedLines::balancingAmount({EntryTotals[0], EntryTotals[1]}, side);
        if (proposal && (journal || box->text().isEmpty()))
            box->setText(*proposal);
    } else if (index == 5 && box->text().isEmpty()) {
        if (const auto next = readNextCheckNumber())
            box->setText(*next);
    }
    FocusHighlighter.onGotFocus();
}

void frmGeneral::setAmountMarkers(bool journal, const QString& accountText)
{
    const int debit = journal ? 0 : 2;
    const bool creditIncreases = ChartRules::increasesOnCredit(accountText);
    m_lblINC[debit]->setVisible(!creditIncreases);
    m_lblDEC[debit]->setVisible(creditIncreases);
    m_lblINC[debit + 1]->setVisible(creditIncreases);
    m_lblDEC[debit + 1]->setVisible(!creditIncreases);
}

// Up and Down move between the boxes and pickers of a line; from the boxes where the table has
// no move they do nothing.
void frmGeneral::moveFromEntryBox(bool journal, int index, int key)
{
    DataCombo* account = m_dbCombo1[journal ? 0 : 2];
    DataCombo* center = m_dbCombo1[journal ? 1 : 3];
    QWidget* to = nullptr;
    if (key == Qt::Key_Down) {
        if (index == 1 || index == 3)
            to = entryBox(journal, index + 1);
        else if (index == 2)
            to = center->isVisible() ? static_cast<QWidget*>(center) : account;
    } else if (key == Qt::Key_Up) {
        if (index == 2 || index == 4 || index == 5)
            to = entryBox(journal, index - 1);
        else if (index == 3)
            to = account;
    }
    if (to)
        to->setFocus(Qt::OtherFocusReason);
}

bool frmGeneral::entryBoxKey(bool journal, int index, QKeyEvent* key)
{
    QLineEdit* box = entryBox(journal, index);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        moveFromEntryBox(journal, index, key->key());
        return true;
    case Qt::Key_Escape:
        cmdCancel_Click();
        return true;
    case Qt::Key_F2:
        entryBoxDblClick(journal, index);
        return true;
    default:
        break;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QChar c = typedCharacter(key);
    if (RecordMode == GeneralMode::Browse)
        return enter || !c.isNull() || editsText(key);
    if (enter) {
        // Enter moves on from the entry number, date and remarks boxes as Down does: from the
        // entry number nowhere.
        if (index <= 2)
            moveFromEntryBox(journal, index, Qt::Key_Down);
        else if (index == 5)
            checkNumberEntered();
        else if (journal)
            journalAmountEntered(index);
        else
            CheckTotalMonth(index, box);
        return true;
    }
    if (c.isNull() || index == 0)
        return false;
    if (index >= 3)
        return !lineAmountAccepts(c);
    // The date and remarks boxes: the first character typed replaces the content, as a capital.
    if (caretAtStart(box) && c.unicode() != 8) {
        box->clear();
        box->insert(QString(c.toUpper()));
        return true;
    }
    return false;
}

void frmGeneral::entryBoxLostFocus(bool journal, int index)
{
    QLineEdit* box = entryBox(journal, index);
    if (index == 0)
        return;
    const QString text = box->text();
    if (index == 1 && !text.trimmed().isEmpty() && !DateText::parse(text)) {
        MsgBox(LoadResString(387), vbInformation, LoadResString(titleOf(journal)));
        box->setText(DateText::formatShort(QDate::currentDate()));
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (index == 5) {
        box->hide();
        m_lblCheck->hide();
    } else if (!text.isEmpty()) {
        if (index == 1) {
            if (const auto date = DateText::parse(text))
                EntryDate = *date;
        } else if (index == 2) {
            EntryDescription = text;
        } else if (journal) {
            if (const auto amount = Currency::parse(text))
                box->setText(amount->format());
        }
    }
    FocusHighlighter.onLostFocus(box);
}

void frmGeneral::entryBoxDblClick(bool journal, int index)
{
    if (RecordMode == GeneralMode::Browse)
        return;
    switch (index) {
    case 1:
        Btn_Click(journal ? 2 : 3);
        break;
    case 2:
        SpecialChar::OpenSpecialChar(entryBox(journal, 2))->exec();
        break;
    case 3:
    case 4:
        Amt_Click(journal ? index : index - 2);
        break;
    default:
        break;
    }
}

// Enter in the journal's debit or credit box: a positive amount, then for a credit to the bank
// account the balance warning and the check number, keyed or printed.
void frmGeneral::journalAmountEntered(int index)
{
    QLineEdit* box = m_txtJournal[index];
    if (auto positive = JournalPosting::checkLineAmount(box->text()); !positive) {
        MsgBox(positive.error().text, vbInformation, LoadResString(257));
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (index == 3) {
        CheckTotal(3, box);
        return;
    }
    const QString bank = m_generalSystemRs.bank;
    const QString account = m_dbCombo1[0]->boundText().toString();
    auto warning =
        JournalPosting::bankWarning(QSqlDatabase::database(m_generalDb, false), bank, account, box->text());
    if (!warning) {
        MsgBox(warning.error().message(), vbCritical, LoadResString(257));
        return;
    }
    if (const auto& prompt = warning.value();
        prompt && MsgBox(prompt->text, vbYesNo + vbInformation, prompt->title) != vbYes) {
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    switch (JournalPosting::checkStepFor(bank, m_generalSystemRs.printChecks, account)) {
    case JournalPosting::CheckStep::None:
        CheckTotal(4, box);
        break;
    case JournalPosting::CheckStep::KeyCheckNumber: {
        const auto next = readNextCheckNumber();
        if (!next)
            return;
        m_lblCheck->show();
        m_txtJournal[5]->show();
        m_txtJournal[5]->setText(*next);
        m_txtJournal[5]->setFocus(Qt::OtherFocusReason);
        break;
    }
    case JournalPosting::CheckStep::PrintCheck:
        if (printJournalCheck())
            CheckTotal(4, box);
        break;
    }
}

// The check dialog prints the check of a bank credit; a printed check's number, as the dialog
// used it, becomes the entry's check number. False when the dialog could not be prepared.
bool frmGeneral::printJournalCheck()
{
    const auto next = readNextCheckNumber();
    if (!next)
        return false;
    frmPrintCheck check(this);
    const QVariantList header = {1, m_txtJournal[1]->text(), m_txtJournal[4]->text(), *next,
                                 m_txtJournal[2]->text()};
    if (auto opened = check.OpenCheck(header, {}); !opened) {
        MsgBox(opened.error().message(), vbOKOnly);
        return false;
    }
    check.exec();
    if (check.Tag() == "True")
        m_txtJournal[5]->setText(check.Text1(0)->text());
    return true;
}

// The next check number as stored now: another window or copy of the program may have used
// checks since this window opened. The window's copies of the settings follow it. None when it
// cannot be read; the error is shown.
std::optional<QString> frmGeneral::readNextCheckNumber()
{
    auto next = CheckNumbers::readNext(QSqlDatabase::database(m_generalDb, false));
    if (!next) {
        MsgBox(next.error().message(), vbCritical, LoadResString(257));
        return std::nullopt;
    }
    checkNumberStored(next.value());
    return next.value();
}

// Enter in the check number box: a number whose next one would not fit the stored next check
// number is corrected in the box; any other stages the credit line.
void frmGeneral::checkNumberEntered()
{
    QLineEdit* box = m_txtJournal[5];
    if (auto fits = CheckNumbers::checkFollowingFits(box->text()); !fits) {
        MsgBox(fits.error().message(), vbInformation, LoadResString(257));
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    CheckTotal(5, box);
}

void frmGeneral::CheckTotal(int nIndex, QWidget* Source)
{
    totalEntry(true, nIndex, Source);
}

void frmGeneral::CheckTotalMonth(int nIndex, QWidget* Source)
{
    totalEntry(false, nIndex, Source);
}

void frmGeneral::totalEntry(bool journal, int nIndex, QWidget* Source)
{
    const QString title = LoadResString(titleOf(journal));
    DataGrid* grid = journal ? m_dbGrid1 : m_dbGrid4;
    DataCombo* account = m_dbCombo1[journal ? 0 : 2];
    // An error of the grid's own re-totalling goes back to the grid, which shows its text alone.
    auto failed = [&](const Error& error) {
        if (error.kind == ErrorKind::ReadOnly)
            return;
        if (Source == grid && !journal)
            MsgBox(error.message(), vbOKOnly);
        else
            MsgBox(error.message(), vbCritical, title);
    };

    if (Source != grid) {
        QLineEdit* amount = entryBox(journal, nIndex == 3 ? 3 : 4);
        if (nIndex != 5 && amount->text().isEmpty()) {
            amount->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A line is staged on an account only: without one the account is chosen first.
        if (EntryAccount.trimmed().isEmpty() || account->shownText().trimmed().isEmpty()) {
            account->setFocus(Qt::OtherFocusReason);
            return;
        }
        StagedLines::Line line;
        line.entryNumber = EntryNumber;
        line.accountNumber = EntryAccount;
        line.accountName = EntryAccountText;
        line.date = EntryDate;
        line.description = EntryDescription;
        line.costCenter = EntryCostCenter;
        const auto side = nIndex == 3 ? StagedLines::Side::Debit : StagedLines::Side::Credit;
        Result<Currency> staged(Currency{});
        if (journal) {
            line.checkNumber = m_txtJournal[5]->text();
            staged = JournalPosting::stageLine(SystemDb(), line, side, amount->text());
        } else {
            staged = RecurringEntries::stageLine(SystemDb(), line, side, amount->text());
        }
        if (!staged) {
            const Error& error = staged.error();
            if (error.number == LedgerText::EnterCurrencyValue || error.number == LedgerText::NegativeValue
                || error.number == LedgerText::ValueAboveZero || error.number == LedgerText::MaximumAmount) {
                MsgBox(error.text, vbInformation, title);
                amount->setFocus(Qt::OtherFocusReason);
            } else {
                failed(error);
            }
            return;
        }
    }

    if (auto read = (journal ? m_stagedLines : m_recurringLines)->refresh(); !read) {
        failed(read.error());
        return;
    }
    auto sums = StagedLines::totals(SystemDb());
    if (!sums) {
        failed(sums.error());
        return;
    }
    EntryTotals = {sums->debit, sums->credit, sums->difference()};
    EntryLineCount = sums->lines;
    const std::array<QLabel*, 3>& labels = journal ? m_lblTotal : m_lblTotalMonth;
    labels[0]->setText(sums->debit.format());
    labels[1]->setText(sums->credit.format());
    m_cmdAccept->setEnabled(sums->balanced());
    if (sums->balanced())
        m_cmdAccept->setFocus(Qt::OtherFocusReason);
    else if (Source != grid)
        account->setFocus(Qt::OtherFocusReason);
}
