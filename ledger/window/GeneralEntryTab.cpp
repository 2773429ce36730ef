/*
 * Keys a ledger entry line by line, for the Journal or for the recurring entry depending on the
 * page's names and tab. The date, remarks, cost center and account are kept in the window's shared
 * entry state (EntryNumber, EntryDate, EntryAccount, EntryTotals and the rest). Each amount is
 * staged as a line in the system database under the page's module character, and checkTotal then
 * re-reads the lines and their sums. The accept button stays disabled until the debits equal the
 * credits. newRecord and beginEntry start an entry, checkTotal grows and totals it, and cancel,
 * clearEntry or closeEntry empty it. The event filter routes each watched control's events to the
 * box, picker or grid handlers.
 */
#include "ledger/window/GeneralEntryTab.h"

#include "journal/EntryNumbers.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/GridEdits.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralCommandMessages.h"
#include "ledger/window/frmGeneral.h"
#include "platform/CellEditor.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;
using GeneralCommandMessages::reread;
using GeneralCommandMessages::showError;

namespace {

// The check number box takes up to ten characters.
constexpr int CheckNumberLength = 10;

// Turns a width and height in twips into a pixel size. The date and calculator buttons (255 by 245
// twips) and the totals labels are sized with it.
QSize twipsSize(double width, double height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

} // namespace

// Only the base page and the names are set here; no control exists until createControls runs.
GeneralEntryTab::GeneralEntryTab(frmGeneral& window, int tab, const Names& names)
    : GeneralTabPage(window, tab), m_names(names)
{
}

// The caption the page's messages carry: the Journal title or the monthly title, as a message
// number.
int GeneralEntryTab::title() const
{
    return (isJournal() ? LedgerText::JournalTitle : LedgerText::MonthlyTitle).value;
}

// The module character under which this page's lines are staged. clearEntry and the totals both
// pass it, so each page empties and sums only its own lines.
QChar GeneralEntryTab::stagingModule() const
{
    return isJournal() ? StagedLines::JournalModule : StagedLines::RecurringModule;
}

// The controls are made in their tab order: the entry's boxes and pickers, the amounts panel,
// the lines with their totals, then the list of entries.
void GeneralEntryTab::createControls()
{
    const Names& n = m_names;
    // The boxes' object names are the names' box prefix with the index 0 to 5, in the order the
    // box handlers use.
    auto boxName = [&](int i) { return indexed(n.box, i); };

    auto* number = label(this, indexed("lblNumber", n.dateButton), n.numberCaption);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_boxes[0] = ControlBuilders::box(this, boxName(0));
    // The entry number box only shows the number beginEntry sets. The key handler also leaves
    // index 0 alone for this reason.
    lockedBox(m_boxes[0]);
    auto* date = label(this, indexed("lblDate", n.dateButton), LedgerText::DateCaption.value);
    m_boxes[1] = ControlBuilders::box(this, boxName(1));
    m_dateButton = pictureButton(this, indexed("Btn", n.dateButton), CalendarGlyph);
    auto* remarks = label(this, indexed("lblRemarks", n.dateButton), LedgerText::RemarksCaption.value);
    // As with CheckNumberLength for the check number box, the last argument is the box's length,
    // here 60 for the remarks.
    m_boxes[2] = ControlBuilders::box(this, boxName(2), 60);
    m_centerLabel = label(this, indexed("Label1", n.centerLabel), LedgerText::CostCenterCaption.value);
    m_center = new DataCombo(this);
    m_center->setObjectName(indexed("DBCombo1", n.center));

    m_panel = new QFrame(this);
    m_panel->setObjectName(n.panel);
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* account = label(m_panel, indexed("lblAccount", n.account), LedgerText::AccountCaption.value);
    m_account = new DataCombo(m_panel);
    m_account->setObjectName(indexed("DBCombo1", n.account));
    std::array<QLabel*, 2> amountLabels{};
    const MessageNumber amountCaptions[2] = {LedgerText::DebitCaption, LedgerText::CreditCaption};
    // k is 0 for the debit side and 1 for the credit side. Each side gets box 3 + k, a calculator
    // button and an up and a down marker, named from the offsets in the names.
    for (int k = 0; k < 2; ++k) {
        amountLabels[k] = label(m_panel, indexed("lblAmount", n.debitButton + k), amountCaptions[k].value);
        m_boxes[3 + k] = ControlBuilders::box(m_panel, boxName(3 + k));
        m_boxes[3 + k]->setAlignment(Qt::AlignRight);
        m_amountButtons[k] = pictureButton(m_panel, indexed("Amt", n.debitButton + k), CalculatorGlyph);
        m_inc[k] = label(m_panel, indexed("lblINC", n.firstMark + k), 0);
        // Up and down triangles. setAmountMarkers shows one of each pair, according to whether the
        // chosen account increases on credit.
        m_inc[k]->setText(QString::fromUtf8("\u25B2"));
        m_dec[k] = label(m_panel, indexed("lblDEC", n.firstMark + k), 0);
        m_dec[k]->setText(QString::fromUtf8("\u25BC"));
    }
    // Only pages whose names ask for a check number get the label and box 5. On the others both
    // stay null, which is why the later code tests m_lblCheck and skips null boxes.
    if (n.checkNumber) {
        m_lblCheck = label(m_panel, "lblCheck", LedgerText::CheckNumberCaption.value);
        m_boxes[5] = ControlBuilders::box(m_panel, boxName(5), CheckNumberLength);
    }

    m_lines = new DataGrid(this);
    m_lines->setObjectName(n.lines);
    // Column 0, the account name, takes no typed character. The debit and credit columns take only
    // what lineAmountAccepts allows.
    m_lines->setCharFilter([](int column, QChar c) { return column != 0 && lineAmountAccepts(c); });
    for (int i = 0; i < 3; ++i) {
        // Labels 0 and 1 hold the debit and credit sums, with no caption until checkTotal writes
        // them; label 2 carries the Total caption.
        m_totals[i] = label(this, indexed(n.totals, i), i == 2 ? LedgerText::TotalCaption.value : 0);
        m_totals[i]->setAlignment(i == 2 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        tealLabel(m_totals[i]);
    }

    m_listCaption = new QLabel(this);
    m_listCaption->setObjectName(QString(n.list) + ".Caption");
    m_listCaption->setAlignment(Qt::AlignCenter);
    m_listCaption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_list = new DataGrid(this);
    m_list->setObjectName(n.list);
    m_list->verticalHeader()->hide();
    // The list of entries is read only and selects whole rows. Its headings are clickable because
    // createModels connects them to sortListByColumn.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setSectionsClickable(true);

    // The entry on the left keeps its width; the lines grow downwards and the list of entries
    // takes the rest of the page.
    auto* entry = new QGridLayout;
    entry->setContentsMargins(0, 0, 0, 0);
    entry->setHorizontalSpacing(twipsToPixels(60));
    entry->addWidget(date, 0, 0);
    // Wide enough for a four-digit year in the desktop's font.
    m_boxes[1]->setFixedWidth(twipsToPixels(1170));
    entry->addWidget(m_boxes[1], 0, 1);
    m_dateButton->setFixedSize(twipsSize(255, 245));
    entry->addWidget(m_dateButton, 0, 2);
    entry->addWidget(number, 0, 3);
    // The entry number box is sized to the digits an entry number can have, not to a character
    // count.
    ControlBuilders::fitToDigits(m_boxes[0], EntryNumbers::Digits);
    entry->addWidget(m_boxes[0], 0, 4);
    entry->addWidget(remarks, 1, 0);
    entry->addWidget(m_boxes[2], 1, 1, 1, 4);
    entry->addWidget(m_centerLabel, 2, 0);
    entry->addWidget(m_center, 2, 1, 1, 4);
    entry->setColumnMinimumWidth(0, twipsToPixels(1050));
    // Column 3 holds the right-aligned number label and takes the spare width, which keeps the
    // number box at the right edge.
    entry->setColumnStretch(3, 1);

    auto* amounts = new QGridLayout(m_panel);
    amounts->setContentsMargins(twipsToPixels(120), twipsToPixels(120), twipsToPixels(120),
                                twipsToPixels(120));
    amounts->setHorizontalSpacing(twipsToPixels(60));
    amounts->addWidget(account, 0, 0);
    m_account->setMinimumWidth(twipsToPixels(3075));
    amounts->addWidget(m_account, 0, 1, 1, 5);
    for (int k = 0; k < 2; ++k) {
        amounts->addWidget(amountLabels[k], 1 + k, 0);
        m_boxes[3 + k]->setFixedWidth(twipsToPixels(990));
        amounts->addWidget(m_boxes[3 + k], 1 + k, 1);
        m_amountButtons[k]->setFixedSize(twipsSize(255, 245));
        amounts->addWidget(m_amountButtons[k], 1 + k, 2);
        // The two markers share their place: one of them is shown at a time.
        amounts->addWidget(m_inc[k], 1 + k, 3);
        amounts->addWidget(m_dec[k], 1 + k, 3);
        m_inc[k]->hide();
        m_dec[k]->hide();
    }
    amounts->setColumnMinimumWidth(0, twipsToPixels(900));
    amounts->setColumnMinimumWidth(3, twipsToPixels(240));
    // The check number's room, wide enough for the longest number the box takes; the entry
    // pages without one keep the same room, so that they lay out alike.
    QLineEdit checkNumber;
    // The throwaway box is never shown. It only measures ten characters in the entry number box's
    // font, and the room is the larger of that and 765 twips.
    checkNumber.setFont(m_boxes[0]->font());
    checkNumber.setMaxLength(CheckNumberLength);
    const int checkWidth = qMax(twipsToPixels(765), ControlBuilders::widthForLength(&checkNumber));
    if (m_lblCheck) {
        amounts->addWidget(m_lblCheck, 2, 4);
        m_boxes[5]->setFixedWidth(checkWidth);
        amounts->addWidget(m_boxes[5], 2, 5);
        // Both start hidden, as boxLostFocus hides them again each time the check number box is
        // left.
        m_lblCheck->hide();
        m_boxes[5]->hide();
    }
    // The check number appears in room kept for it: nothing moves when it is shown.
    amounts->setColumnMinimumWidth(4, twipsToPixels(900));
    amounts->setColumnMinimumWidth(5, checkWidth);
    amounts->setColumnStretch(4, 1);

    auto* totals = new QHBoxLayout;
    totals->setSpacing(0);
    totals->setContentsMargins(twipsToPixels(30), 0, 0, 0);
    const double widths[3] = {1035, 1035, 2385};
    // The Total caption goes first at its own width (2385 twips) and does not stretch. The debit
    // and credit sums follow at 1035 twips each and share any extra width.
    for (int i : {2, 0, 1}) {
        m_totals[i]->setMinimumSize(twipsSize(widths[i], 285));
        totals->addWidget(m_totals[i], i == 2 ? 0 : 1);
    }

    auto* left = new QVBoxLayout;
    left->setSpacing(twipsToPixels(60));
    left->addSpacing(twipsToPixels(240));
    left->addLayout(entry);
    left->addWidget(m_panel);
    m_lines->setMinimumWidth(twipsToPixels(4575));
    left->addWidget(m_lines, 1);
    left->addLayout(totals);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    // The caption height is in pixels, unlike the twips used around it.
    m_listCaption->setFixedHeight(20);
    right->addWidget(m_listCaption);
    m_list->setMinimumWidth(twipsToPixels(3000));
    right->addWidget(m_list, 1);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(twipsToPixels(180), twipsToPixels(60), twipsToPixels(60), twipsToPixels(60));
    page->setSpacing(twipsToPixels(45));
    page->addLayout(left, 0);
    page->addLayout(right, 1);

    // Every box and picker, both grids and the buttons are filtered. The check number box is added
    // only where it exists, since the loop skips null boxes.
    QList<QWidget*> watched = {m_center, m_account, m_lines, m_list, m_dateButton};
    for (QWidget* w : m_amountButtons)
        watched << w;
    for (QWidget* w : m_boxes) {
        if (w)
            watched << w;
    }
    for (QWidget* w : watched)
        w->installEventFilter(this);
}

void GeneralEntryTab::createModels()
{
    const QVector<GridColumn> lineColumns = {{"Account Name", "Account", false, GridColumn::Plain, 2400},
                                             {"Debit", "Debit", false, GridColumn::Plain, 900},
                                             {"Credit", "Credit", false, GridColumn::Plain, 900}};
    m_linesColumns = new GridColumns(lines(), lineColumns, this);
    m_lines->setColumns(m_linesColumns);

    QVector<GridColumn> listColumns;
    const QStringList captions = {"No.",   "Date",   "Remarks",     "Account",
                                  "Debit", "Credit", "Cost Center", "Module"};
    const double widths[8] = {600, 1300, 2200, 750, 1100, 1100, 900, 700};
    // captions[i] and widths[i] pair with the i-th field the sources name. The field called
    // Transaction Date is shown as a date and all others as plain text.
    const QStringList fields = GeneralSources::journalListFields();
    for (int i = 0; i < fields.size(); ++i) {
        listColumns << GridColumn{fields[i], captions[i], true,
                                  fields[i] == "Transaction Date" ? GridColumn::Date : GridColumn::Plain,
                                  widths[i]};
    }
    m_listColumns = new GridColumns(list(), listColumns, this);
    m_list->setColumns(m_listColumns);

    // The account picker shows Number/Name and binds Account Number. pickerLeft stores that bound
    // value as EntryAccount and the shown text as EntryAccountText.
    m_account->setListSource(m_window.accountList(), "Number/Name", "Account Number");
    // The cost center picker binds ID, which costCenterChosen reads to choose the accounts to
    // list.
    m_center->setListSource(m_window.costCenters(), "Name", "ID");

    connect(m_center, &DataCombo::chosen, this, [this] {
        costCenterChosen();
        // A center picked from the list with the mouse belongs to the entry at once, even when
        // the picker itself never held the focus.
        pickerLeft(1);
    });
    // The first button opens the calculator on the debit box (3), the second on the credit box
    // (4).
    for (QToolButton* b : m_amountButtons) {
        connect(b, &QToolButton::clicked, this,
                [this, b] { openCalculator(b == m_amountButtons[0] ? 3 : 4); });
    }
    connect(m_dateButton, &QToolButton::clicked, this, &GeneralEntryTab::openCalendar);
    // A changed line is totalled once the grid has finished saving it.
    connect(
        lines(), &RecordSource::dataChanged, this, [this] { checkTotal(3, m_lines); }, Qt::QueuedConnection);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &GeneralEntryTab::sortListByColumn);
}

// Replaces the lines grid's three English headings from createModels with the resource strings for
// account, debit and credit.
void GeneralEntryTab::setCaptions()
{
    const MessageNumber captions[3] = {LedgerText::AccountCaption, LedgerText::DebitCaption,
                                       LedgerText::CreditCaption};
    for (int c = 0; c < 3; ++c)
        m_linesColumns->setCaption(c, LoadResString(captions[c]));
}

void GeneralEntryTab::showCostCenters(bool shown)
{
    m_center->setVisible(shown);
    m_centerLabel->setVisible(shown);
}

// Runs when the list of cost centers may have changed. A chosen center that is no longer in the
// list is cleared. If it was also the entry's center, the entry falls back to " " (the value
// beginEntry uses for no center) and the account list goes back to the chart's postable accounts.
void GeneralEntryTab::costCentersChanged(bool shown)
{
    showCostCenters(shown);
    const QVariant chosen = m_center->boundText();
    if (chosen.isNull() || m_window.costCenters()->findRow("ID", chosen) >= 0)
        return;
    m_center->clearChoice();
    if (m_window.EntryCostCenter == chosen.toString()) {
        m_window.EntryCostCenter = " ";
        m_window.accountList()->setQuery(GeneralSources::postableAccounts());
        m_window.accountList()->refresh();
    }
}

bool GeneralEntryTab::eventFilter(QObject* watched, QEvent* event)
{
    // Boxes are matched first by index, then the account picker (0) and the cost center picker
    // (1), then the two grids. Anything left is one of the buttons.
    for (int i = 0; i < int(m_boxes.size()); ++i) {
        if (watched == m_boxes[i])
            return boxEvent(i, event);
    }
    if (watched == m_account)
        return pickerEvent(0, event);
    if (watched == m_center)
        return pickerEvent(1, event);
    if (watched == m_lines || watched == m_list)
        return gridEvent(watched, event);
    // The buttons beside the boxes take no focus while browsing: it goes back to the hidden box.
    if (event->type() == QEvent::FocusIn && m_window.RecordMode == GeneralMode::Browse)
        m_window.focusHideCursor();
    return false;
}

bool GeneralEntryTab::gridEvent(QObject* watched, QEvent* event)
{
    // Only a key pressed while the grid itself holds the focus is handled; every other grid event
    // passes on untouched.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    // A key with Shift, Ctrl or Alt added is no key of the dispatcher.
    if (!isBareKey(static_cast<QKeyEvent*>(event)->modifiers()))
        return false;
    const int code = vbKeyCode(static_cast<QKeyEvent*>(event)->key());
    if (watched == m_lines) {
        // While browsing, keys in the lines grid go to the window's dispatcher and still reach the
        // grid. While keying, linesKey decides whether the grid sees them.
        if (m_window.RecordMode == GeneralMode::Browse) {
            m_window.DataKeyPress(code, 4);
            return false;
        }
        return linesKey(code);
    }
    // Keys in the list of entries always go to the dispatcher and then on to the grid.
    listKey(code);
    return false;
}

void GeneralEntryTab::listKey(int code)
{
    m_window.DataKeyPress(code, 4);
}

void GeneralEntryTab::newRecord()
{
    // If the record cannot be opened for adding, nothing changes. Otherwise accept stays disabled
    // until checkTotal finds the entry balanced.
    if (!openRecord(GeneralMode::Add))
        return;
    m_window.acceptButton()->setEnabled(false);
    beginEntry(startEntry());
}

// The focus arriving in a box or picker while browsing starts a new entry there. A user who may
// not write stays browsing, with the focus back in the hidden box.
void GeneralEntryTab::startEntryFromControl()
{
    // newRecord leaves the window in Browse mode when it cannot open a record, and that is what
    // this test detects.
    newRecord();
    if (m_window.RecordMode == GeneralMode::Browse)
        m_window.focusHideCursor();
}

void GeneralEntryTab::beginEntry(const Result<qint32>& number)
{
    // A failed number is reported, and nothing on the page or in the entry state is reset.
    if (!number) {
        showError(number.error());
        return;
    }
    m_window.EntryNumber = number.value();
    // The cost center and description start as a single space rather than empty, the same value
    // costCentersChanged restores.
    m_window.EntryCostCenter = " ";
    m_window.EntryDescription = " ";
    reread(lines());
    m_boxes[0]->setText(QString::number(m_window.EntryNumber));
    m_totals[0]->clear();
    m_totals[1]->clear();
    m_window.EntryTotals = {};
    m_window.EntryLineCount = 0;
    m_window.EntryDate = QDate::currentDate();
    m_boxes[1]->setText(DateText::formatShort(m_window.EntryDate));
    // Moving the focus to the date box runs its got-focus rules in the new mode, which shows the
    // entry number and highlights the date.
    m_boxes[1]->setFocus(Qt::OtherFocusReason);
}

void GeneralEntryTab::closeEntry()
{
    // Both the lines and the list are read again, so that the list shows the stored entry and the
    // lines show what remains staged.
    reread(lines());
    reread(list());
    clearBoxes();
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

// The entry's boxes (the Journal's check number apart), totals and pickers emptied.
void GeneralEntryTab::clearBoxes()
{
    // Only boxes 0 to 4 are emptied, so the Journal's check number box keeps its text.
    for (int i = 0; i <= 4; ++i)
        m_boxes[i]->clear();
    m_totals[0]->clear();
    m_totals[1]->clear();
    m_account->clearChoice();
    m_center->clearChoice();
}

bool GeneralEntryTab::clearEntry()
{
    // The staged lines are deleted first. If that fails, the message is shown and the boxes and
    // grid keep what they show.
    if (auto cleared = StagedLines::clear(SystemDb(), stagingModule()); !cleared) {
        MsgBox(cleared.error().message(), vbOKOnly);
        return false;
    }
    reread(lines());
    clearBoxes();
    return true;
}

// A Cancel that cannot empty the tab's staged lines reports why and leaves the window in its mode.
void GeneralEntryTab::cancel()
{
    m_window.focusHideCursor();
    if (!clearEntry())
        return;
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

void GeneralEntryTab::showCurrentNumbers()
{
    // The entry number is shown again, then the list is re-read; a failed read is reported, not
    // retried.
    showEntryNumber();
    // A list not yet opened is read when its tab is first shown.
    if (list()->query().from.isEmpty())
        return;
    if (auto read = list()->refresh(); !read)
        MsgBox(read.error().message());
}

bool GeneralEntryTab::holdsStagedLines() const
{
    // Counts the rows of the lines source as it was last read, not the rows in the database.
    return lines()->rowCount() > 0;
}

void GeneralEntryTab::discardUnsavedWork()
{
    // If the staged lines cannot be cleared, the window stays in its mode with the work shown.
    if (clearEntry())
        m_window.AcceptCancelMode();
}

void GeneralEntryTab::showEntryRefusal(const Error& error)
{
    // An unbalanced entry gets an exclamation box under the general ledger title; every other
    // refusal goes through showError.
    if (error.kind == ErrorKind::Unbalanced)
        MsgBox(error.text, vbExclamation, LoadResString(LedgerText::GeneralTitle));
    else
        showError(error);
}

void GeneralEntryTab::acceptCancelMode()
{
    // Both pairs of markers are hidden. setAmountMarkers shows them again when an amount box gets
    // the focus with an account chosen.
    for (int k = 0; k < 2; ++k) {
        m_inc[k]->hide();
        m_dec[k]->hide();
    }
}

void GeneralEntryTab::checkTotal(int nIndex, QWidget* Source)
{
    const QString caption = LoadResString(title());
    // An error of the grid's own re-totalling goes back to the grid, which shows its text alone.
    auto failed = [&](const Error& error) {
        // A read-only error is dropped silently. A re-total from the lines grid of the recurring
        // page gets a plain box; every other error gets a critical box with the page's title.
        if (error.kind == ErrorKind::ReadOnly)
            return;
        if (Source == m_lines && !isJournal())
            MsgBox(error.message(), vbOKOnly);
        else
            MsgBox(error.message(), vbCritical, caption);
    };

    if (Source != m_lines) {
        QLineEdit* amount = m_boxes[nIndex == 3 ? 3 : 4];
        // Except from the check number, an empty amount box keeps the focus and nothing is staged.
        if (nIndex != 5 && amount->text().isEmpty()) {
            amount->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A line is staged on an account only: without one the account is chosen first.
        if (m_window.EntryAccount.trimmed().isEmpty() || m_account->shownText().trimmed().isEmpty()) {
            m_account->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The line is built from the entry state shared on the window: the account and its text
        // from pickerLeft, the date and remarks from the boxes' lost-focus rules, and the number
        // from beginEntry.
        StagedLines::Line line;
        line.entryNumber = m_window.EntryNumber;
        line.accountNumber = m_window.EntryAccount;
        line.accountName = m_window.EntryAccountText;
        line.date = m_window.EntryDate;
        line.description = m_window.EntryDescription;
        line.costCenter = m_window.EntryCostCenter;
        const auto side = nIndex == 3 ? StagedLines::Side::Debit : StagedLines::Side::Credit;
        const Result<Currency> staged = stageLine(line, side, amount->text());
        if (!staged) {
            const Error& error = staged.error();
            // Amount errors the user can fix get an information box, and the focus goes back to
            // the amount to be typed again; other errors go through failed.
            if (error.number == LedgerText::EnterCurrencyValue || error.number == LedgerText::NegativeValue
                || error.number == LedgerText::ValueAboveZero || error.number == LedgerText::MaximumAmount) {
                MsgBox(error.text, vbInformation, caption);
                amount->setFocus(Qt::OtherFocusReason);
            } else {
                failed(error);
            }
            return;
        }
    }

    // A figure stored from a cell whose editor stays open (its window lost the keys while it was
    // typed: platform/CellEditor) is totalled alone: reading the lines again would close the
    // editor, and the keys stay in it.
    const bool cellOpen = Source == m_lines && CellEditor::isOpenIn(m_lines);
    if (auto read = cellOpen ? Result<void>() : lines()->refresh(); !read) {
        failed(read.error());
        return;
    }
    // The sums come from the staged lines in the database for this module, not from the rows the
    // grid shows.
    auto sums = StagedLines::totals(SystemDb(), stagingModule());
    if (!sums) {
        failed(sums.error());
        return;
    }
    // The third total is the difference between debit and credit. boxGotFocus uses the first two
    // to propose the balancing amount.
    m_window.EntryTotals = {sums->debit, sums->credit, sums->difference()};
    m_window.EntryLineCount = sums->lines;
    m_totals[0]->setText(sums->debit.format());
    m_totals[1]->setText(sums->credit.format());
    QPushButton* accept = m_window.acceptButton();
    accept->setEnabled(sums->balanced());
    if (cellOpen)
        return;
    // A balanced entry sends the focus to accept. An unbalanced one staged from the boxes goes
    // back to the account picker for the next line, while a grid edit leaves the focus in the
    // grid.
    if (sums->balanced())
        accept->setFocus(Qt::OtherFocusReason);
    else if (Source != m_lines)
        m_account->setFocus(Qt::OtherFocusReason);
}
