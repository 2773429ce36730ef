/*
 * Builds the Journal and Monthly tabs of the general form from one shared layout, and routes the
 * events of their pickers and grids. buildEntryTab creates every control of a tab from an
 * EntryTabNames set of object names and indexes, and places them through the caller's onTab
 * callback. createJournalTab and createMonthlyTab then copy the returned pointers into
 * frmGeneral's member arrays, each tab at its own slots. journalEvent drives the four pickers (0
 * and 1 on Journal, 2 and 3 on Monthly). gridEvent sends grid keys to DataKeyPress or to the
 * delete paths, and warns when focus leaves an unbalanced recurring list.
 */
#include "ledger/GeneralDataSources.h"
#include "ledger/GridEdits.h"
#include "ledger/StagedLines.h"
#include "ledger/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QTabWidget>

using namespace ControlBuilders;

namespace {

// The controls the Journal and Monthly tabs share in their layout.
struct EntryTab {
    // Entry boxes by position: 0 number, 1 date, 2 remarks, 3 debit, 4 credit and 5 check number.
    // Box 5 stays null unless EntryTabNames::checkNumber is set.
    std::array<QLineEdit*, 6> boxes{};
    DataCombo* account = nullptr;
    DataCombo* center = nullptr;
    QLabel* centerLabel = nullptr;
    QFrame* panel = nullptr;
    QToolButton* dateButton = nullptr;
    QToolButton* debitButton = nullptr;
    QToolButton* creditButton = nullptr;
    DataGrid* lines = nullptr;
    DataGrid* list = nullptr;
    QLabel* listCaption = nullptr;
    // Index 0 and 1 are right-aligned figures side by side. Index 2 is the centred caption at the
    // left of the same row.
    std::array<QLabel*, 3> totals{};
};

// Object names and index numbers that tell the two tabs apart. The int captions are caption
// numbers passed to label.
struct EntryTabNames {
    const char* box;    // "txtJournal" or "txtMonth"
    int numberCaption;  // 267 or 322
    int dateButton;     // Btn index
    int centerLabel;    // Label1 index of the cost-center caption
    int account;        // DBCombo1 index of the account picker
    int center;         // and of the cost-center picker
    const char* panel;  // SSPanel1 or SSPanel2
    int debitButton;    // Amt index of the debit box, the credit box's is the next
    int firstMark;      // lblINC and lblDEC indexes of the debit box, the credit box's is the next
    const char* lines;  // DBGrid1 or DBGrid4
    const char* list;   // DBGrid2 or DBGrid5
    const char* totals; // lblTotal or lblTotalMonth
    bool checkNumber;   // the Journal tab's check number box
};

using OnTab = std::function<void(QWidget*, double, double, double, double)>;

// Creates one tab's controls in a fixed order and returns the ones the form keeps. Page-level
// controls are placed through onTab, so the caller decides how tab coordinates map onto the page;
// controls inside the raised panel use placeTwips relative to the panel. The number, date and
// remarks captions reuse n.dateButton as their index, so Journal's lblNumber, lblDate and
// lblRemarks take index 2 and Monthly's take 3.
EntryTab buildEntryTab(QWidget* page, const EntryTabNames& n, const OnTab& onTab)
{
    EntryTab t;
    auto boxName = [&](int i) { return indexed(n.box, i); };

    QLabel* number = label(page, indexed("lblNumber", n.dateButton), n.numberCaption);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    onTab(number, 2640, 810, 1290, 285);
    t.boxes[0] = box(page, boxName(0));
    // The entry number is shown, not typed.
    lockedBox(t.boxes[0]);
    onTab(t.boxes[0], 3990, 780, 590, 315);

    onTab(label(page, indexed("lblDate", n.dateButton), 207), 180, 840, 1050, 285);
    t.boxes[1] = box(page, boxName(1));
    // Wide enough for a four-digit year in the desktop's font.
    onTab(t.boxes[1], 1230, 810, 1170, 315);
    t.dateButton = pictureButton(page, indexed("Btn", n.dateButton), QString::fromUtf8("\u25BE"));
    onTab(t.dateButton, 2415, 840, 255, 245);

    onTab(label(page, indexed("lblRemarks", n.dateButton), 268), 180, 1170, 1050, 285);
    t.boxes[2] = box(page, boxName(2), 60);
    onTab(t.boxes[2], 1230, 1140, 3345, 285);

    t.centerLabel = label(page, indexed("Label1", n.centerLabel), 242);
    onTab(t.centerLabel, 180, 1470, 1050, 285);
    t.center = new DataCombo(page);
    t.center->setObjectName(indexed("DBCombo1", n.center));
    onTab(t.center, 1230, 1440, 3345, 315);

    t.panel = new QFrame(page);
    t.panel->setObjectName(n.panel);
    t.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    onTab(t.panel, 180, 1830, 4485, 1305);
    placeTwips(label(t.panel, indexed("lblAccount", n.account), 251), 120, 180, 900, 285);
    t.account = new DataCombo(t.panel);
    t.account->setObjectName(indexed("DBCombo1", n.account));
    placeTwips(t.account, 1080, 150, 3075, 315);
    // k = 0 builds the debit row at top 480 and k = 1 the credit row at 810. Each row's caption,
    // calculator and arrows take index debitButton + k or firstMark + k. So Journal's credit
    // calculator is Amt index 4 and Monthly's is Amt index 2.
    const int amountCaptions[2] = {304, 305};
    for (int k = 0; k < 2; ++k) {
        const double top = k == 0 ? 480 : 810;
        placeTwips(label(t.panel, indexed("lblAmount", n.debitButton + k), amountCaptions[k]), 120, top + 60,
                   900, 285);
        t.boxes[3 + k] = box(t.panel, boxName(3 + k));
        t.boxes[3 + k]->setAlignment(Qt::AlignRight);
        placeTwips(t.boxes[3 + k], 1080, top, 990, 315);
        QToolButton* calculator = pictureButton(t.panel, indexed("Amt", n.debitButton + k), "=");
        placeTwips(calculator, 2085, top + 30, 255, 245);
        (k == 0 ? t.debitButton : t.creditButton) = calculator;
        for (const char* mark : {"lblINC", "lblDEC"}) {
            QLabel* arrow = label(t.panel, indexed(mark, n.firstMark + k), 0);
            // mark[3] is 'I' in lblINC, which gives an up arrow, and 'D' in lblDEC, which gives a
            // down arrow. Both arrows start hidden.
            arrow->setText(QString::fromUtf8(mark[3] == 'I' ? "\u25B2" : "\u25BC"));
            placeTwips(arrow, 2400, top + 30, 240, 245);
            arrow->hide();
        }
    }
    // Only Journal builds the check caption and box, both hidden at first. On Monthly boxes[5]
    // stays null, which is why createMonthlyTab copies just five boxes.
    if (n.checkNumber) {
        QLabel* check = label(t.panel, "lblCheck", 306);
        placeTwips(check, 2700, 870, 900, 285);
        check->hide();
        t.boxes[5] = box(t.panel, boxName(5), 10);
        placeTwips(t.boxes[5], 3600, 810, 765, 315);
        t.boxes[5]->hide();
    }

    t.lines = new DataGrid(page);
    t.lines->setObjectName(n.lines);
    // Totals 0 and 1 sit at 2580 and 3600, next to each other; total 2 spans from 210 to 2595.
    const double lefts[3] = {2580, 3600, 210};
    const double widths[3] = {1035, 1035, 2385};
    for (int i = 0; i < 3; ++i) {
        t.totals[i] = label(page, indexed(n.totals, i), i == 2 ? 208 : 0);
        t.totals[i]->setAlignment(i == 2 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        tealLabel(t.totals[i]);
        onTab(t.totals[i], lefts[i], 5640, widths[i], 285);
    }

    t.listCaption = new QLabel(page);
    t.listCaption->setObjectName(QString(n.list) + ".Caption");
    t.listCaption->setAlignment(Qt::AlignCenter);
    t.listCaption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The list is read-only, selects whole rows and has clickable headings.
    t.list = new DataGrid(page);
    t.list->setObjectName(n.list);
    t.list->verticalHeader()->hide();
    t.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    t.list->horizontalHeader()->setSectionsClickable(true);
    return t;
}

} // namespace

void frmGeneral::createJournalTab()
{
    // Journal slots: account picker 0, cost center 1, date button 2, calculators Amt 3 and 4,
    // arrow labels 0 and 1.
    const EntryTabNames names{"txtJournal", 267,       2,          5,   0, 1, "SSPanel1", 3, 0,
                              "DBGrid1",    "DBGrid2", "lblTotal", true};
    const EntryTab t = buildEntryTab(
        page(GeneralTab::Journal), names,
        [this](QWidget* w, double l, double tp, double wd, double h) { placeOnTab(w, l, tp, wd, h); });
    m_txtJournal = t.boxes;
    m_dbCombo1[0] = t.account;
    m_dbCombo1[1] = t.center;
    m_costCenterLabelJournal = t.centerLabel;
    m_ssPanel1 = t.panel;
    m_btn[2] = t.dateButton;
    m_amt[3] = t.debitButton;
    m_amt[4] = t.creditButton;
    // The check and arrow labels are not returned in EntryTab, so they are found by object name
    // inside the panel. These names must match the ones buildEntryTab built from firstMark 0.
    m_lblCheck = t.panel->findChild<QLabel*>("lblCheck");
    for (int i = 0; i < 2; ++i) {
        m_lblINC[i] = t.panel->findChild<QLabel*>(indexed("lblINC", i));
        m_lblDEC[i] = t.panel->findChild<QLabel*>(indexed("lblDEC", i));
    }
    m_dbGrid1 = t.lines;
    m_dbGrid2 = t.list;
    m_dbGrid2Caption = t.listCaption;
    m_lblTotal = t.totals;
    // Typing into the lines grid is refused in column 0; in other columns it is limited to what
    // lineAmountAccepts allows.
    m_dbGrid1->setCharFilter([](int column, QChar c) { return column != 0 && lineAmountAccepts(c); });
}

void frmGeneral::createMonthlyTab()
{
    // Monthly slots: pickers 2 and 3, date button 3, calculators Amt 1 and 2, arrow labels 2 and
    // 3, and no check number box.
    const EntryTabNames names{"txtMonth",      322,  3, 3, 2, 3, "SSPanel2", 1, 2, "DBGrid4", "DBGrid5",
                              "lblTotalMonth", false};
    const EntryTab t = buildEntryTab(
        page(GeneralTab::Monthly), names,
        [this](QWidget* w, double l, double tp, double wd, double h) { placeOnTab(w, l, tp, wd, h); });
    for (int i = 0; i < 5; ++i)
        m_txtMonth[i] = t.boxes[i];
    m_dbCombo1[2] = t.account;
    m_dbCombo1[3] = t.center;
    m_costCenterLabelMonthly = t.centerLabel;
    m_ssPanel2 = t.panel;
    for (int i = 2; i < 4; ++i) {
        m_lblINC[i] = t.panel->findChild<QLabel*>(indexed("lblINC", i));
        m_lblDEC[i] = t.panel->findChild<QLabel*>(indexed("lblDEC", i));
    }
    m_btn[3] = t.dateButton;
    m_amt[1] = t.debitButton;
    m_amt[2] = t.creditButton;
    m_dbGrid4 = t.lines;
    m_dbGrid5 = t.list;
    m_dbGrid5Caption = t.listCaption;
    m_dbGrid5Caption->setText("Monthly Journal Entries");
    m_lblTotalMonth = t.totals;
    m_dbGrid4->setCharFilter([](int column, QChar c) { return column != 0 && lineAmountAccepts(c); });
}

// Event filter for the four entry pickers; any other object returns false. Focus arriving while
// browsing starts an entry, otherwise it opens the picker's list. Focus leaving hands the picker
// to entryPickerLeft. Enter is consumed: on a cost-center picker (1 or 3) it moves to that tab's
// account picker, on an account picker to the next control. Other keys and events pass through.
bool frmGeneral::journalEvent(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    for (int i = 0; i < 4; ++i) {
        if (watched != m_dbCombo1[i])
            continue;
        if (type == QEvent::FocusIn && focusMoved(event)) {
            // Focus reaching a picker of a hidden form neither starts an entry nor opens a list.
            if (!isVisible())
                return false;
            if (RecordMode == GeneralMode::Browse)
                startEntryFromControl();
            else
                m_dbCombo1[i]->showPopup();
        } else if (type == QEvent::FocusOut && focusMoved(event)) {
            entryPickerLeft(i);
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            if (i == 1)
                m_dbCombo1[0]->setFocus(Qt::OtherFocusReason);
            else if (i == 3)
                m_dbCombo1[2]->setFocus(Qt::OtherFocusReason);
            else
                focusNextChild();
            return true;
        }
        return false;
    }
    return false;
}

// The focus arriving in a box or picker of the Journal or Monthly tab while browsing starts a
// new entry there. A user who may not write stays browsing, with the focus back in the hidden box.
void frmGeneral::startEntryFromControl()
{
    NewGeneralRecord();
    // NewGeneralRecord leaving the mode at Browse is how a refused entry is detected.
    if (RecordMode == GeneralMode::Browse)
        focusHideCursor();
}

// A cost center chosen in a picker: the account pickers list that center's own accounts, or
// the chart's postable accounts for the main ledger. A center whose ledger table cannot be read
// leaves the list as it was.
void frmGeneral::costCenterChosen(int index)
{
    DataCombo* picker = m_dbCombo1[index];
    // Nothing shown in the picker means no center is chosen, so the account list is left alone.
    if (picker->shownText().isEmpty())
        return;
    const QString id = picker->boundText().toString().trimmed();
    ListQuery query = GeneralSources::postableAccounts();
    // After trimming, an all-blank bound id counts as the main ledger.
    if (!id.isEmpty()) {
        auto centerAccounts =
            GeneralSources::costCenterAccounts(QSqlDatabase::database(m_generalDb, false), id);
        if (!centerAccounts)
            return;
        query = centerAccounts.value();
    }
    // If the new query fails to refresh, the previous query is restored and read again so the list
    // stays as it was. The result of that second refresh is not checked.
    const ListQuery before = m_accountList->query();
    m_accountList->setQuery(query);
    if (!m_accountList->refresh()) {
        m_accountList->setQuery(before);
        m_accountList->refresh();
    }
}

// Runs when focus leaves an entry picker, and only on the Journal or Monthly tab. A cost-center
// picker just records its bound value in EntryCostCenter, with a null value stored as a null
// string. An account picker with shown text moves focus to an amount box and records the account's
// text and bound value.
void frmGeneral::entryPickerLeft(int index)
{
    const int tab = currentTab();
    if (tab != GeneralTab::Journal && tab != GeneralTab::Monthly)
        return;
    DataCombo* picker = m_dbCombo1[index];
    if (index == 1 || index == 3) {
        EntryCostCenter = picker->boundText().isNull() ? QString() : picker->boundText().toString();
        return;
    }
    const QString shown = picker->shownText();
    if (shown.isEmpty())
        return;
    // sideForAccount chooses the side from the two EntryTotals values and the account's shown
    // text. Debit focuses box 3 and credit focuses box 4.
    const auto side = StagedLines::sideForAccount({EntryTotals[0], EntryTotals[1]}, shown);
    const int box = side == StagedLines::Side::Debit ? 3 : 4;
    (tab == GeneralTab::Journal ? m_txtJournal[box] : m_txtMonth[box])->setFocus(Qt::OtherFocusReason);
    EntryAccountText = shown;
    EntryAccount = picker->boundText().toString();
}

// Event filter for the four grids. Only key presses aimed at the focused widget are handled. Every
// path returns false except Del on a selected Journal line, so the grid still gets the key after
// DataKeyPress.
bool frmGeneral::gridEvent(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const int code = vbKeyCode(static_cast<QKeyEvent*>(event)->key());
        if (watched == m_dbGrid1 || watched == m_dbGrid4) {
            // While browsing, keys on a lines grid go to DataKeyPress like the lists. While an
            // entry is being keyed, only grid 1 handles Del here; grid 4 has no delete path.
            if (RecordMode == GeneralMode::Browse) {
                DataKeyPress(code, 4);
                return false;
            }
            if (watched == m_dbGrid1 && code == VbKey::Delete && m_dbGrid1->rowSelected()) {
                deleteStagedRow();
                return true;
            }
            return false;
        }
        if (watched == m_dbGrid2) {
            DataKeyPress(code, 4);
            return false;
        }
        if (watched == m_dbGrid5) {
            // Del on the recurring list deletes the current record. The method still returns
            // false, so the grid handles the key too.
            if (code == VbKey::Delete)
                DeleteGeneralRecord();
            else
                DataKeyPress(code, 4);
            return false;
        }
    }
    // Leaving the recurring list checks its balance.
    if (type == QEvent::FocusOut && watched == m_dbGrid5) {
        if (focusMoved(event))
            warnUnbalancedMonthly();
        return false;
    }
    return false;
}

// Del on a selected line of the entry being keyed: asks, deletes the staged line and totals
// the entry again.
void frmGeneral::deleteStagedRow()
{
    const int row = m_dbGrid1->currentIndex().row();
    // The account name is used only in the confirmation text.
    const QString account = m_stagedLines->value(row, "Account Name").toString().trimmed();
    if (MsgBox(LoadResString(293) + " " + account + "?", vbYesNo + vbQuestion, LoadResString(257)) != vbYes)
        return;
    // The staged line is removed from the system database by its row key. On failure the error is
    // shown and the totals are not redone.
    if (auto deleted = StagedLines::remove(SystemDb(), m_stagedLines->rowKey(row).toLongLong()); !deleted) {
        MsgBox(deleted.error().message(), vbOKOnly);
        return;
    }
    // Recomputes the entry's totals from the lines left in grid 1.
    CheckTotal(3, m_dbGrid1);
}

// A click on a heading of the posted-journal list (grid 2) or of the recurring entries (grid 5):
// the list in that column's order, in the direction of `JournalSortOrder`.
void frmGeneral::sortListByColumn(int grid, int column)
{
    GridColumns* columns = grid == 2 ? m_grid2Columns : m_grid5Columns;
    RecordSource* source = grid == 2 ? m_journalList : m_monthlyList;
    // A column outside the grid's range, such as -1, is ignored.
    if (column < 0 || column >= columns->columnCountOfGrid())
        return;
    const QString field = columns->column(column).field;
    source->setQuery(grid == 2 ? GeneralSources::journalList(field, JournalSortOrder)
                               : GeneralSources::monthlyList(field, JournalSortOrder));
    // A failed refresh shows the error, and the new query stays set on the source.
    if (auto read = source->refresh(); !read)
        MsgBox(read.error().message(), vbOKOnly);
}

// Leaving the recurring entries: a warning when their debits and credits differ.
void frmGeneral::warnUnbalancedMonthly()
{
    // The totals are read from the general database on each call. A failed read shows its error
    // instead of the warning.
    auto totals = monthlyTotals(QSqlDatabase::database(m_generalDb, false));
    if (!totals) {
        MsgBox(totals.error().message(), vbOKOnly);
        return;
    }
    if (!totals.value().balanced())
        MsgBox(LoadResString(372), vbInformation, LoadResString(302));
}
