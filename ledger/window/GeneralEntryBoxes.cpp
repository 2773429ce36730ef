#include "ledger/ChartRules.h"
#include "ledger/GeneralModes.h"
#include "ledger/GridEdits.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralEntryTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// The line boxes: 0 entry number, 1 date, 2 remarks, 3 debit, 4 credit, 5 the Journal's check
// number. Their rules differ between the tabs in three places: without an account the Journal
// sends the focus from an amount box to the account picker, proposes the balancing amount over
// what the box holds and shows a left amount formatted.

namespace {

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

bool GeneralEntryTab::boxEvent(int index, QEvent* event)
{
    // Focus lost to a message box or another window and given back when it closes runs none of
    // the boxes' rules; the box only shows whether it holds the focus, so that after a message
    // the box the focus was sent to is ready to be typed over.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && !ControlBuilders::focusMoved(event)) {
        if (event->type() == QEvent::FocusOut)
            FocusHighlighter.onLostFocus(m_boxes[index]);
        else if (m_window.RecordMode != GeneralMode::Browse && index > 0)
            FocusHighlighter.onGotFocus();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        boxGotFocus(index, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
        // A box whose focus was sent elsewhere while it was being entered does not take it. A
        // box entered by a click takes its whole text as by the keyboard (platform/BoxBehaviour.h).
        return QApplication::focusWidget() != m_boxes[index];
    }
    case QEvent::FocusOut:
        boxLostFocus(index);
        return false;
    case QEvent::MouseButtonDblClick:
        boxDblClick(index);
        return true;
    case QEvent::KeyPress:
        return boxKey(index, static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

void GeneralEntryTab::boxGotFocus(int index, bool byTab)
{
    if (!m_window.isVisible())
        return;
    if (m_window.RecordMode == GeneralMode::Browse) {
        startEntryFromControl();
        return;
    }
    if (isJournal() && m_window.currentTab() == GeneralTab::Budget)
        return;
    showEntryNumber();
    if (index == 0)
        return;
    QLineEdit* box = m_boxes[index];
    if (index == 3 || index == 4) {
        if (m_account->shownText().trimmed().isEmpty()) {
            // No amount before an account: the journal sends the focus to the account picker;
            // the recurring entry leaves it where it is. Tab and Shift+Tab leave the focus where
            // they put it, so that a keyboard user passes the untouched account both ways; Enter
            // in the amount box, where the line is staged, sends the focus to the account.
            if (isJournal() && !byTab)
                m_account->setFocus(Qt::OtherFocusReason);
            else if (byTab)
                FocusHighlighter.onGotFocus();
            return;
        }
        setAmountMarkers(m_account->shownText());
        const auto side = index == 3 ? StagedLines::Side::Debit : StagedLines::Side::Credit;
        m_boxes[index == 3 ? 4 : 3]->clear();
        const auto proposal =
            StagedLines::balancingAmount({m_window.EntryTotals[0], m_window.EntryTotals[1]}, side);
        if (proposal && (isJournal() || box->text().isEmpty()))
            box->setText(*proposal);
    } else if (index == 5 && box->text().isEmpty()) {
        proposeCheckNumber();
    }
    FocusHighlighter.onGotFocus();
}

void GeneralEntryTab::setAmountMarkers(const QString& accountText)
{
    const bool creditIncreases = ChartRules::increasesOnCredit(accountText);
    m_inc[0]->setVisible(!creditIncreases);
    m_dec[0]->setVisible(creditIncreases);
    m_inc[1]->setVisible(creditIncreases);
    m_dec[1]->setVisible(!creditIncreases);
}

// Up and Down move between the boxes and pickers of a line; from the boxes where the table has
// no move they do nothing.
void GeneralEntryTab::moveFromBox(int index, int key)
{
    QWidget* to = nullptr;
    if (key == Qt::Key_Down) {
        if (index == 1 || index == 3)
            to = m_boxes[index + 1];
        else if (index == 2)
            to = m_center->isVisible() ? static_cast<QWidget*>(m_center) : m_account;
    } else if (key == Qt::Key_Up) {
        if (index == 2 || index == 4 || index == 5)
            to = m_boxes[index - 1];
        else if (index == 3)
            to = m_account;
    }
    if (to)
        to->setFocus(Qt::OtherFocusReason);
}

bool GeneralEntryTab::boxKey(int index, QKeyEvent* key)
{
    QLineEdit* box = m_boxes[index];
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        moveFromBox(index, key->key());
        return true;
    case Qt::Key_F2:
        boxDblClick(index);
        return true;
    default:
        break;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QChar c = typedCharacter(key);
    if (m_window.RecordMode == GeneralMode::Browse)
        return enter || !c.isNull() || editsText(key);
    if (enter) {
        // Enter moves on from the entry number, date and remarks boxes as Down does: from the
        // entry number nowhere.
        if (index <= 2)
            moveFromBox(index, Qt::Key_Down);
        else
            amountEntered(index);
        return true;
    }
    if (c.isNull() || index == 0)
        return false;
    // The amount boxes take the minus sign as well: dropped, it would turn "-50" into a positive
    // 50.00 without a word, where Enter refuses a negative amount (385).
    if (index == 3 || index == 4)
        return !(lineAmountAccepts(c) || c == QLatin1Char('-'));
    if (index == 5)
        return !lineAmountAccepts(c);
    // The date and remarks boxes: the first character typed replaces the content, as a capital.
    if (caretAtStart(box) && c.unicode() != 8) {
        box->clear();
        box->insert(QString(c.toUpper()));
        return true;
    }
    return false;
}

void GeneralEntryTab::boxLostFocus(int index)
{
    QLineEdit* box = m_boxes[index];
    if (index == 0)
        return;
    const QString text = box->text();
    if (index == 1 && refuseInvalidDate())
        return;
    if (index == 5) {
        box->hide();
        m_lblCheck->hide();
    } else if (!text.isEmpty()) {
        if (index == 1) {
            // Lines keyed for the entry on another day are offered the box's date whenever it is
            // left, not only when it changed.
            takeEntryDate();
        } else if (index == 2) {
            m_window.EntryDescription = text;
        } else if (isJournal()) {
            if (const auto amount = Currency::parse(text))
                box->setText(amount->format());
        }
    }
    FocusHighlighter.onLostFocus(box);
}

bool GeneralEntryTab::refuseInvalidDate()
{
    QLineEdit* box = m_boxes[1];
    if (box->text().trimmed().isEmpty() || DateText::parse(box->text()))
        return false;
    MsgBox(LoadResString(LedgerText::EnterValidDate), vbInformation, LoadResString(title()));
    box->setText(DateText::formatShort(QDate::currentDate()));
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GeneralEntryTab::takeEntryDate()
{
    if (refuseInvalidDate())
        return false;
    QLineEdit* box = m_boxes[1];
    const auto date = DateText::parse(box->text());
    if (!date)
        return true;
    const QDate kept = m_window.EntryDate;
    m_window.EntryDate = *date;
    if (!offerEntryDate()) {
        // The lines stay on their day, and so does the entry: the box shows it again.
        m_window.EntryDate = kept;
        box->setText(DateText::formatShort(kept));
    }
    return true;
}

void GeneralEntryTab::boxDblClick(int index)
{
    if (m_window.RecordMode == GeneralMode::Browse)
        return;
    switch (index) {
    case 1:
        openCalendar();
        break;
    case 2:
        SpecialChar::OpenSpecialChar(m_boxes[2])->exec();
        break;
    case 3:
    case 4:
        openCalculator(index);
        break;
    default:
        break;
    }
}

// The calendar button: on the date box while an entry is keyed; while browsing it only returns
// the focus to the hidden box.
void GeneralEntryTab::openCalendar()
{
    if (m_window.RecordMode == GeneralMode::Browse) {
        m_window.focusHideCursor();
        return;
    }
    BoxDialogs::openCalendar(m_boxes[1], 980, 50, m_window.tabControl(), nullptr);
}

// The calculator buttons: the calculator opens below the debit box and above the credit box.
void GeneralEntryTab::openCalculator(int index)
{
    if (m_window.RecordMode == GeneralMode::Browse) {
        m_window.focusHideCursor();
        return;
    }
    BoxDialogs::openCalculator(m_boxes[index], index == 3 ? 980 : -2450, 50, m_window.tabControl(), m_panel);
}
