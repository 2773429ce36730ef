/*
 * Runs the payroll tab. The left side of a splitter holds the employee list, and the right side
 * holds a grid of pay boxes with their totals, a paid marker, a cost center and a check number.
 * prepare reads the settings, fills the list, sets the pay date to today and shows the first
 * employee. Choosing an employee goes through chooseEmployee, fillPanel and refillPay: the
 * employee's pay is filled into the boxes, kept as the m_filledPay snapshot and totalled by
 * ComputePay. holdsUnsavedWork compares the boxes with that snapshot before another employee is
 * shown. m_filling is set around every change the code makes itself, so the list, focus and row
 * handlers ignore those changes.
 */
#include "payroll/window/WagesTab.h"

#include "journal/PostingNotice.h"
#include "payroll/PayChecks.h"
#include "payroll/PayrollMessages.h"
#include "payroll/PayrollSources.h"
#include "payroll/YearReset.h"
#include "payroll/window/PayrollHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ErrorTitle.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;
using namespace Payroll;

namespace {

// The split panel in twips: the employee list stands 180 from the left and is 1665 wide, the
// bar is 50 wide and the pay panel ends at 9255. The bar is never dragged past the list's left
// edge or the pay panel's right one: both sides keep a width of their own.
constexpr int LeftPaneLeft = 180;
constexpr int ListWidth = 1665;
constexpr int SplitterWidth = 50;
constexpr int RightPaneEdge = 9255;
constexpr int ListMinimum = 600;
constexpr int PanelMinimum = 3000;

// Hours boxes are parsed with Currency::parse rather than boxAmount. Enter never refuses them, and
// they keep their text as typed when left.
bool isHoursBox(int i)
{
    return i == HoursBox || i == OvertimeHoursBox;
}

// Where the calculator of pay box i opens, in twips from the box: the employer-premium column
// to the left, the lower rows above the box.
QPoint calculatorOffset(int i)
{
    // Worked values: box 9 is neither premium nor lower, giving (50, 980). Box 7 is lower only,
    // giving (50, -2450). Box 14 is both, giving (-1300, -2450). The point is read as (x, y), and
    // openPicker passes y before x.
    const bool premium = i == 10 || i == 12 || (i >= 14 && i % 2 == 0);
    const bool lower = i == 7 || i >= 13;
    return QPoint(premium ? -1300 : 50, lower ? -2450 : 980);
}

QString today()
{
    // Fills the pay date when the tab is prepared, when the box is emptied, and when a typed date
    // is refused.
    return DateText::formatShort(QDate::currentDate());
}

} // namespace

WagesTab::WagesTab(PayrollHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    setObjectName("Picture1");
    // Controls come first because connectSignals wires up the widgets createControls makes.
    createControls();
    connectSignals();
}

QString WagesTab::title() const
{
    return LoadResString(PayrollText::Payroll);
}

QString WagesTab::toolbarButtons() const
{
    // Read afresh: the buttons are asked for before the tab is prepared.
    return m_host.ledgerSettings().printChecks ? QStringLiteral("PM") : QStringLiteral("M");
}

void WagesTab::createControls()
{
    m_list = new QListWidget(this);
    m_list->setMinimumWidth(1);
    m_list->setObjectName("LeftCtrl");
    m_list->setSortingEnabled(false);
    m_list->installEventFilter(this);

    auto* right = new QWidget(this);
    m_right = right;
    right->setObjectName("RightCtrl");
    auto* grid = new QGridLayout(right);

    // Box 0 is set up as the left-aligned pay date, and every other box as a right-aligned amount.
    // All boxes pass their keys and focus changes through eventFilter.
    for (int i = 0; i < BoxCount; ++i) {
        m_box[size_t(i)] = box(right, indexed("txtPayJournal", i), i == PayDateBox ? 15 : 0);
        m_box[size_t(i)]->setAlignment(i == PayDateBox ? Qt::AlignLeft : Qt::AlignRight);
        m_box[size_t(i)]->installEventFilter(this);
        if (i != PayDateBox)
            limitToAmount(m_box[size_t(i)]);
    }
    // Labels 0 to 2 show name, ID and last pay. Labels 3 to 7 are the right-aligned totals that
    // ComputePay writes, with label 7, the net pay, in bold.
    for (int i = 0; i < 8; ++i) {
        m_lblJournal[size_t(i)] = new QLabel(right);
        m_lblJournal[size_t(i)]->setObjectName(indexed("lblJournal", i));
        if (i >= 3)
            m_lblJournal[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QFont bold = m_lblJournal[7]->font();
    bold.setBold(true);
    m_lblJournal[7]->setFont(bold);

    // The rate and overtime captions set here are replaced in fillPanel according to whether the
    // employee is salaried.
    m_rateLabel = label(right, indexed("Label1", 26), 494);
    m_hoursLabel = label(right, indexed("Label1", 27), 499);
    m_overtimeLabel = label(right, indexed("Label1", 28), 549);
    m_otHoursLabel = label(right, indexed("Label1", 29), 499);
    for (int i = 0; i < 2; ++i) {
        m_perHour[i] = new QLabel("/hr", right);
        m_perHour[i]->setObjectName(indexed("Label1", 47 + i));
    }
    m_chkDefaults = checkBox(right, "chkDefaults", 510);
    m_lblPaid = label(right, "lblPaid", 511);
    m_lblPaid->setStyleSheet(
        "QLabel { color: white; background: #c00000; border-radius: 10px; padding: 2px 10px; }");
    // Stays hidden until showPaidMarker finds the employee already paid on the pay date.
    m_lblPaid->hide();

    // Holds the typed check number. prepare hides it when checks are printed.
    m_pnlCheckNo = new QWidget(right);
    m_pnlCheckNo->setObjectName("pnlCheckNo");
    auto* checkRow = new QHBoxLayout(m_pnlCheckNo);
    checkRow->setContentsMargins(0, 0, 0, 0);
    m_txtCheckNo = box(m_pnlCheckNo, "txtCheckNo", 10);
    m_txtCheckNo->installEventFilter(this);
    checkRow->addWidget(label(m_pnlCheckNo, "Label2", 306));
    checkRow->addWidget(m_txtCheckNo);

    m_lblCostCenter = label(right, "lblCostCenter", 242);
    // Lists cost centers from the general ledger database, showing each Name and binding its ID.
    m_costCenters = new RecordSource(m_host.generalDb().connectionName(), this);
    m_costCenters->setObjectName("Data6");
    m_costCenters->setQuery(PayrollSources::costCenters());
    m_dbcCostCenter = new DataCombo(right);
    m_dbcCostCenter->setListSource(m_costCenters, "Name", "ID");
    m_dbcCostCenter->setObjectName("dbcCostCenter");
    // Left empty, the pay is charged to the main ledger.
    m_dbcCostCenter->setEmptyIsChoice(true);
    m_dbcCostCenter->installEventFilter(this);

    // Top: pay date, name, ID, last pay, the paid marker.
    int row = 0;
    grid->addWidget(label(right, indexed("Label1", 23), 509), row, 0);
    auto* payDate = new QHBoxLayout;
    payDate->setContentsMargins(0, 0, 0, 0);
    payDate->addWidget(m_box[PayDateBox], 1);
    auto* calendar = pictureButton(right, indexed("Btn", 0), CalendarGlyph);
    connect(calendar, &QToolButton::clicked, this, [this] { openPicker(PayDateBox); });
    payDate->addWidget(calendar);
    payDate->addStretch(0);
    grid->addLayout(payDate, row, 1);
    grid->addWidget(m_lblJournal[0], row, 2, 1, 2);
    // The marker keeps to its word, at the left of its column.
    m_lblPaid->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    grid->addWidget(m_lblPaid, row, 4, Qt::AlignLeft);
    ++row;
    grid->addWidget(label(right, indexed("Label1", 25), 247), row, 0);
    grid->addWidget(m_lblJournal[1], row, 1);
    grid->addWidget(label(right, indexed("Label1", 24), 485), row, 2);
    grid->addWidget(m_lblJournal[2], row, 3);
    grid->addWidget(m_chkDefaults, row, 4);
    ++row;
    // Income column (left) and deductions (right).
    const std::pair<QLabel*, int> income[] = {
        {m_rateLabel, RateBox},
        {m_hoursLabel, HoursBox},
        {m_overtimeLabel, OvertimeBox},
        {m_otHoursLabel, OvertimeHoursBox},
        {label(right, indexed("Label1", 30), 513), VacationPayBox},
        {label(right, indexed("Label1", 31), 514), OtherIncomeBox},
        {label(right, indexed("Label1", 32), 516), BenefitsBox},
    };
    // The deductions column restarts at this row, so income and deductions stand side by side.
    const int incomeTop = row;
    for (const auto& [caption, index] : income) {
        grid->addWidget(caption, row, 0);
        // Every box at the left of its cell, so the rate boxes with "/hr" beside them line up
        // with the boxes above and below them.
        auto* cell = new QHBoxLayout;
        cell->addWidget(m_box[size_t(index)]);
        if (index == RateBox)
            cell->addWidget(m_perHour[0]);
        if (index == OvertimeBox)
            cell->addWidget(m_perHour[1]);
        cell->addStretch(1);
        grid->addLayout(cell, row, 1);
        ++row;
    }
    grid->addWidget(label(right, indexed("Label1", 33), 515), row, 0);
    grid->addWidget(m_lblJournal[3], row, 1);
    ++row;
    grid->addWidget(label(right, indexed("Label1", 34), 517), row, 0);
    grid->addWidget(m_lblJournal[4], row, 1);
    ++row;
    const int incomeBottom = row;

    row = incomeTop;
    auto* employeeHead = label(right, indexed("SSPanel1", 2), 520);
    auto* premiumHead = label(right, indexed("SSPanel1", 3), 504);
    grid->addWidget(employeeHead, row, 3);
    grid->addWidget(premiumHead, row, 4);
    ++row;
    grid->addWidget(label(right, indexed("Label1", 36), 502), row, 2);
    grid->addWidget(m_box[TaxBox], row, 3);
    ++row;
    for (int n = 1; n <= DeductionSlots; ++n) {
        m_deductionLabel[size_t(n - 1)] = new QLabel(right);
        m_deductionLabel[size_t(n - 1)]->setObjectName(indexed("Label1", 36 + n));
        grid->addWidget(m_deductionLabel[size_t(n - 1)], row, 2);
        grid->addWidget(m_box[size_t(employeeBox(n))], row, 3);
        grid->addWidget(m_box[size_t(premiumBox(n))], row, 4);
        ++row;
    }
    // Totals start below whichever column is longer, so neither column runs into them.
    row = qMax(row, incomeBottom);
    grid->addWidget(label(right, indexed("Label1", 40), 515), row, 2);
    grid->addWidget(m_lblJournal[5], row, 3);
    ++row;
    grid->addWidget(label(right, indexed("Label1", 41), 518), row, 2);
    grid->addWidget(m_lblJournal[6], row, 3);
    ++row;
    auto* netCaption = label(right, indexed("Label1", 42), 519);
    netCaption->setFont(bold);
    grid->addWidget(netCaption, row, 2);
    grid->addWidget(m_lblJournal[7], row, 3);
    ++row;
    grid->addWidget(m_lblCostCenter, row, 0);
    grid->addWidget(m_dbcCostCenter, row, 1);
    grid->addWidget(m_pnlCheckNo, row, 2, 1, 2);
    // The stretch below the last row keeps all the rows packed at the top.
    grid->setRowStretch(row + 1, 1);
    // The pay keeps together at the left; a wide window leaves the room beyond it empty.
    grid->setColumnStretch(5, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter");
    splitter->setHandleWidth(twipsToPixels(SplitterWidth));
    // Together with the minimum widths below, this stops either pane from collapsing when the bar
    // is dragged.
    splitter->setChildrenCollapsible(false);
    auto* left = new QWidget(splitter);
    left->setObjectName("EmployeePane");
    left->setMinimumWidth(twipsToPixels(ListMinimum));
    right->setMinimumWidth(twipsToPixels(PanelMinimum));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(twipsToPixels(LeftPaneLeft), 0, 0, 0);
    leftLayout->addWidget(label(left, indexed("Label1", 22), 508));
    leftLayout->addWidget(m_list);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // When the window widens, only the pay panel grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Starting widths: the list pane gets 180 + 1665 = 1845 twips, and the panel gets 9255 − 180 −
    // 1665 − 50 = 7360 twips.
    splitter->setSizes({twipsToPixels(LeftPaneLeft + ListWidth),
                        twipsToPixels(RightPaneEdge - LeftPaneLeft - ListWidth - SplitterWidth)});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // The cost center row shows only when the system record has "CostCenter" set to yes.
    const bool centers = SystemRs().isYes("CostCenter");
    m_lblCostCenter->setVisible(centers);
    m_dbcCostCenter->setVisible(centers);
    // Tab follows the last row as it stands: the cost center, then the check number beside it.
    QWidget::setTabOrder(m_dbcCostCenter, m_txtCheckNo);
}

void WagesTab::connectSignals()
{
    // Rows moved by the code itself arrive while m_filling is set and are ignored here. Only the
    // user's moves reach employeeRowChanged.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            employeeRowChanged(row);
    });
    connect(m_chkDefaults, &QCheckBox::clicked, this, [this] { defaultsClicked(); });
    // The typed number goes straight into the shared PayCheckNumber.
    connect(m_txtCheckNo, &QLineEdit::textChanged, this,
            [this](const QString& text) { PayCheckNumber = text; });
    // A check posted or printed by any window may have used the number shown.
    connect(&PostingNotice::instance(), &PostingNotice::checkUsed, this, [this] { showCheckNumber(); });
    for (int i = 0; i < BoxCount; ++i) {
        // An emptied box never stays empty. It gets today's date or 0.00, selected so the next key
        // replaces it, and the second textChanged stops at the non-empty check.
        connect(m_box[size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (!text.isEmpty())
                return;
            m_box[size_t(i)]->setText(i == PayDateBox ? today() : QStringLiteral("0.00"));
            m_box[size_t(i)]->selectAll();
        });
        // Typed or set by the calculator: a share of the gross no longer follows it.
        connect(m_box[size_t(i)], &QLineEdit::textEdited, this, [this, i] { m_typedOver[size_t(i)] = true; });
    }
}

bool WagesTab::prepare()
{
    // Settings are copied into the tab here, so changes to them are seen only when the tab is
    // prepared again.
    m_settings = m_host.settings();
    m_ledger = m_host.ledgerSettings();
    if (QAction* print = moduleWindow() ? moduleWindow()->button('P') : nullptr)
        print->setToolTip(LoadResString(m_ledger.printChecks ? 338 : 379));
    m_pnlCheckNo->setVisible(!m_ledger.printChecks);
    // With printed checks there is no typed number, so any earlier one is dropped.
    if (m_ledger.printChecks)
        PayCheckNumber.clear();

    m_costCenters->refresh();
    m_dbcCostCenter->clearChoice();

    DeductionFields();
    fillEmployees();
    // The date is set before the first employee is chosen, so the paid marker is judged against
    // today.
    m_box[PayDateBox]->setText(today());
    // The list has just been read, so fillPanel does not read this employee again.
    if (!m_employees.isEmpty())
        chooseFromListRead(0);
    // Always succeeds.
    return true;
}

void WagesTab::DeductionFields()
{
    // An unused slot hides its label and both of its boxes. boxes() then reports those boxes as
    // not shown, and moveDown skips them.
    for (int n = 1; n <= DeductionSlots; ++n) {
        const bool used = m_settings.slotInUse(n - 1);
        m_deductionLabel[size_t(n - 1)]->setText(m_settings.deductionName[size_t(n - 1)]);
        m_deductionLabel[size_t(n - 1)]->setVisible(used);
        m_box[size_t(employeeBox(n))]->setVisible(used);
        m_box[size_t(premiumBox(n))]->setVisible(used);
    }
}

void WagesTab::fillEmployees()
{
    // Guards the row signals that clearing and adding items would fire.
    m_filling = true;
    auto read = readEmployees(m_host.othersDb());
    // A failed read leaves the list empty rather than keeping the old one.
    m_employees = read ? read.value() : QVector<Employee>{};
    m_list->clear();
    for (const Employee& e : m_employees) {
        auto* item = new QListWidgetItem(e.lastName + ", " + e.firstName, m_list);
        item->setData(Qt::UserRole, e.id);
    }
    // As wide as the longest name, within reason: no name is cut and no scroll bar shows below.
    // The split keeps the widths it gave its panes, so the list's pane is widened to hold it.
    m_list->setMinimumWidth(widthForItems(m_list, 32));
    if (auto* splitter = findChild<QSplitter*>("Splitter"))
        widenFirstPane(splitter);
    // No employee is shown after a fill. The caller chooses one, or restores the one it had.
    m_current = -1;
    m_filling = false;
}

// Each employee is read again by ID. A failed read or a record no longer found keeps the copy
// already held.
void WagesTab::rereadEmployees()
{
    for (Employee& e : m_employees) {
        auto read = readEmployee(m_host.othersDb(), e.id);
        if (read && read.value())
            e = *read.value();
    }
}

// Refills the list only if the books now hold different IDs or names, or a different order or
// count. Otherwise the list and the pay keyed stay as they are.
void WagesTab::listAsTheBooksHold()
{
    auto read = readEmployees(m_host.othersDb());
    // An unreadable list is left as it stands.
    if (!read)
        return;
    const auto sameNames = [](const Employee& a, const Employee& b) {
        return a.id == b.id && a.lastName == b.lastName && a.firstName == b.firstName;
    };
    // The four-iterator form of std::equal also compares lengths, so an added or removed employee
    // counts as a difference.
    if (std::equal(m_employees.cbegin(), m_employees.cend(), read.value().cbegin(), read.value().cend(),
                   sameNames))
        return;
    const Employee* wasShown = current();
    const bool anyShown = wasShown != nullptr;
    const qint32 shown = anyShown ? wasShown->id : 0;
    fillEmployees();
    for (int row = 0; anyShown && row < m_employees.size(); ++row) {
        if (m_employees[row].id == shown) {
            // The employee shown stays, and so does the pay keyed for them.
            m_current = row;
            keepListOnCurrent();
            return;
        }
    }
    // If the employee shown is gone, the first employee is shown afresh. An empty list leaves no
    // one shown.
    if (!m_employees.isEmpty())
        chooseFromListRead(0);
}

void WagesTab::rereadCurrent()
{
    if (!current())
        return;
    auto read = readEmployee(m_host.othersDb(), current()->id);
    if (read && read.value())
        m_employees[m_current] = *read.value();
}

// Sets m_listJustRead only while chooseEmployee runs; the rollback restores it afterwards.
void WagesTab::chooseFromListRead(int row)
{
    const QScopedValueRollback<bool> listRead(m_listJustRead, true);
    chooseEmployee(row);
}

const Employee* WagesTab::current() const
{
    // Null when no row is chosen, for example when m_current is -1 after fillEmployees.
    return m_current >= 0 && m_current < m_employees.size() ? &m_employees[m_current] : nullptr;
}

void WagesTab::chooseEmployee(int row)
{
    // A row out of range, such as -1 from an emptied list, changes nothing.
    if (row < 0 || row >= m_employees.size())
        return;
    m_current = row;
    if (m_list->currentRow() != row) {
        // The row is moved under m_filling, so it does not come back through employeeRowChanged.
        m_filling = true;
        m_list->setCurrentRow(row);
        m_filling = false;
    }
    fillPanel();
    // Other income cannot be keyed for an employee with no GL account for it.
    m_box[OtherIncomeBox]->setEnabled(!current()->otherGl.isEmpty());
}

void WagesTab::employeeRowChanged(int row)
{
    // Another employee fills the pay afresh: a pay keyed and not posted goes only when the user
    // says so. No keeps the pay, and the employee it was keyed for.
    if (row == m_current || !holdsUnsavedWork()) {
        chooseEmployee(row);
        return;
    }
    // The list has moved on already: it shows the employee whose pay is keyed while it asks.
    keepListOnCurrent();
    // No is the default button, so pressing Enter keeps the keyed pay.
    if (MsgBox(namingUnpostedChecks(QStringLiteral("The pay keyed for %1 has not been posted.\nShow another "
                                                   "employee and discard it?")
                                        .arg(current()->fullName())),
               vbYesNo + vbQuestion + vbDefaultButton2, title())
        != vbYes) {
        keepListOnCurrent();
        // The list highlights the row its key or click moved to once this report returns,
        // whichever row is current then: it goes back again when the list is done.
        QTimer::singleShot(0, this, [this] { keepListOnCurrent(); });
        return;
    }
    // Yes refills the panel. fillPanel also drops the printed check, which then no longer counts
    // as unsaved.
    chooseEmployee(row);
}

// The list's current row and its one highlighted row are the employee shown.
void WagesTab::keepListOnCurrent()
{
    if (m_current < 0 || m_current >= m_list->count())
        return;
    QListWidgetItem* shown = m_list->item(m_current);
    // Already right: leaves the list alone so no row signal fires.
    if (m_list->currentRow() == m_current && m_list->selectedItems() == QList<QListWidgetItem*>{shown})
        return;
    // The row change made here must not reach employeeRowChanged and ask the question again.
    const QScopedValueRollback<bool> filling(m_filling, true);
    m_list->setCurrentRow(m_current, QItemSelectionModel::ClearAndSelect);
}

PayBoxes WagesTab::boxes() const
{
    PayBoxes b;
    for (int i = 0; i < BoxCount; ++i) {
        b.text[size_t(i)] = m_box[size_t(i)]->text();
        // isHidden reflects only an explicit hide, so boxes count as shown even while the tab
        // itself is not visible.
        b.shown[size_t(i)] = !m_box[size_t(i)]->isHidden();
    }
    return b;
}

void WagesTab::showBoxes(const PayBoxes& b)
{
    m_filling = true;
    // Starts at box 1, so the pay date in box 0 keeps its text.
    for (int i = 1; i < BoxCount; ++i) {
        m_box[size_t(i)]->setText(b.text[size_t(i)]);
        m_box[size_t(i)]->setVisible(b.shown[size_t(i)]);
    }
    m_filling = false;
}

void WagesTab::fillPanel()
{
    // Another window or copy may have paid the employee since the list was read.
    if (!m_listJustRead)
        rereadCurrent();
    // Marker hidden and Post enabled until showPaidMarker decides; with no employee they stay that
    // way.
    m_lblPaid->hide();
    if (QAction* post = m_host.postButton())
        post->setEnabled(true);
    m_txtCheckNo->setText(m_ledger.printChecks ? QString() : proposedCheckNumber());
    // A check printed for the employee shown before is not this employee's.
    if (m_ledger.printChecks)
        PayCheckNumber.clear();
    // The new pay has no printed check behind it.
    m_printedCheck.clear();
    const Employee* e = current();
    if (!e)
        return;
    showPaidMarker();
    m_lblJournal[0]->setText(e->fullName());
    m_lblJournal[1]->setText(QString::number(e->id));
    m_lblJournal[2]->setText(e->lastPay.isValid() ? DateText::formatShort(e->lastPay) : QString());

    // Salaried employees have no hours, so the hours boxes' captions and the /hr labels are
    // hidden.
    const bool hourly = !e->salaried();
    m_rateLabel->setText(LoadResString(hourly ? 498 : 494));
    m_overtimeLabel->setText(LoadResString(hourly ? 500 : 549));
    for (QWidget* w : {static_cast<QWidget*>(m_hoursLabel), static_cast<QWidget*>(m_otHoursLabel),
                       static_cast<QWidget*>(m_perHour[0]), static_cast<QWidget*>(m_perHour[1])})
        w->setVisible(hourly);

    refillPay();
}

void WagesTab::refillPay()
{
    // Needs an employee shown; both callers check for one first.
    PayBoxes b = boxes();
    fillPay(b, *current(), m_settings, m_chkDefaults->isChecked());
    showBoxes(b);
    // Shares follow the gross only when the defaults box is unchecked.
    keepFilledPay(!m_chkDefaults->isChecked());
    ComputePay();
}

// The snapshot set here is what holdsUnsavedWork compares against and what discardUnsavedWork
// restores. From now on, every box follows the gross again until it is typed over.
void WagesTab::keepFilledPay(bool sharesFollow)
{
    m_filledPay = boxes();
    m_sharesFollow = sharesFollow;
    m_typedOver = {};
}

bool WagesTab::holdsUnsavedWork() const
{
    // Work on a tab the user cannot see is never reported.
    if (!isShownTab())
        return false;
    // A printed check not yet posted counts as unsaved even if the boxes are unchanged.
    if (!m_printedCheck.isEmpty())
        return true;
    // With no employee, or one already paid on this date, there is no pay to lose.
    if (!current() || !m_lblPaid->isHidden())
        return false;
    const PayBoxes shown = boxes();
    // Changes to the pay date alone do not count. Amounts are compared with sameFigure, not as raw
    // text.
    for (int i = PayDateBox + 1; i < BoxCount; ++i) {
        if (!sameFigure(m_filledPay.text[size_t(i)], shown.text[size_t(i)]))
            return true;
    }
    return false;
}

QStringList WagesTab::unpostedChecks() const
{
    // Holds at most the one check printed for the pay shown.
    return m_printedCheck.isEmpty() ? QStringList() : QStringList{m_printedCheck};
}

void WagesTab::discardUnsavedWork()
{
    // The shared number is cleared only when it belonged to a printed check; a typed number stays.
    if (!m_printedCheck.isEmpty())
        PayCheckNumber.clear();
    m_printedCheck.clear();
    showBoxes(m_filledPay);
    m_typedOver = {};
    ComputePay();
}

// The check number for the box of typed checks, read from the counter as it stands now.
QString WagesTab::proposedCheckNumber() const
{
    auto proposed = PayChecks::proposedForBox(m_host.othersDb(), m_host.generalDb());
    if (!proposed) {
        // A failed read is reported, and the box is left empty.
        MsgBox(proposed.error().message(), vbOKOnly, errorTitle(proposed.error(), title()));
        return {};
    }
    return proposed.value();
}

void WagesTab::showCurrentNumbers()
{
    // The list is brought up to date first, so current() names the employee still shown.
    listAsTheBooksHold();
    if (current()) {
        // Checked before the records are read again; pay the user has keyed is not refilled over.
        const bool typedOver = holdsUnsavedWork();
        rereadEmployees();
        const Employee* e = current();
        m_lblJournal[2]->setText(e->lastPay.isValid() ? DateText::formatShort(e->lastPay) : QString());
        showPaidMarker();
        if (!typedOver)
            refillPay();
    }
    showCheckNumber();
}

void WagesTab::showCheckNumber()
{
    // The number is left alone when checks are printed, when the user has edited it (setText
    // clears isModified), or when no employee is shown.
    if (m_pnlCheckNo->isHidden() || m_txtCheckNo->isModified() || !current())
        return;
    const QString next = proposedCheckNumber();
    if (next != m_txtCheckNo->text())
        m_txtCheckNo->setText(next);
}

std::optional<QDate> WagesTab::payDate() const
{
    // Empty when the text does not parse as a date, and then no one is marked as paid.
    return DateText::parse(m_box[PayDateBox]->text().trimmed());
}

bool WagesTab::paidOn(const Employee& e, const QDate& date) const
{
    auto paid = PayPosting::paidOn(m_host.othersDb(), QStringLiteral("main"), m_host.generalDb(),
                                   QStringLiteral("main"), e, date);
    // The books unread, the employee's last pay tells; the posting reads them again.
    return paid ? paid.value() : e.lastPay == date;
}

void WagesTab::showPaidMarker()
{
    const Employee* e = current();
    const auto date = payDate();
    // Paid only with an employee and a readable date. Posting is disabled while the marker shows.
    const bool paid = e && date && paidOn(*e, *date);
    m_lblPaid->setVisible(paid);
    if (QAction* post = m_host.postButton())
        post->setEnabled(!paid);
}

void WagesTab::showPaidAsStored()
{
    // The employee is read again so that the last pay and the marker reflect what is stored now.
    rereadCurrent();
    const Employee* e = current();
    m_lblJournal[2]->setText(e && e->lastPay.isValid() ? DateText::formatShort(e->lastPay) : QString());
    showPaidMarker();
}

void WagesTab::ComputePay()
{
    PayBoxes b = boxes();
    // When shares follow the gross, followGross works out the boxes from TaxBox onwards. Only
    // boxes whose text changed are rewritten, so unchanged ones keep their cursor and selection.
    if (m_sharesFollow && current() && followGross(b, *current(), m_settings, m_typedOver)) {
        const QScopedValueRollback<bool> filling(m_filling, true);
        for (int i = TaxBox; i < BoxCount; ++i) {
            if (m_box[size_t(i)]->text() != b.text[size_t(i)])
                m_box[size_t(i)]->setText(b.text[size_t(i)]);
        }
    }
    const KeyedTotals t = Payroll::ComputePay(b);
    m_lblJournal[3]->setText(totalText(t.gross));
    // The gross appears twice: at the foot of the income column and again above the deductions.
    m_lblJournal[5]->setText(totalText(t.gross));
    m_lblJournal[4]->setText(totalText(t.taxable));
    // Deductions are shown negated. A missing total stays missing rather than becoming zero.
    m_lblJournal[6]->setText(totalText(t.deductions ? t.deductions->negated() : std::nullopt));
    m_lblJournal[7]->setText(netPayText(t.net));
    // boxLeft compares this with its value before the recompute, so the too-large message is given
    // only once.
    m_payFits = !t.outOfRange();
}

void WagesTab::defaultsClicked()
{
    const Employee* e = current();
    PayBoxes b = boxes();
    if (m_chkDefaults->isChecked()) {
        // Checked: every box after the pay date becomes 0.
        for (int i = 1; i < BoxCount; ++i)
            b.text[size_t(i)] = QStringLiteral("0");
    } else if (e) {
        // Unchecked: the employee's own figures come back, without the defaults setting.
        fillPay(b, *e, m_settings, false);
    }
    m_filling = true;
    for (int i = 1; i < BoxCount; ++i)
        m_box[size_t(i)]->setText(b.text[size_t(i)]);
    m_filling = false;
    // The snapshot is taken after the change, so switching defaults alone never counts as unsaved
    // work. Shares follow the gross only when defaults are off and an employee is shown.
    keepFilledPay(!m_chkDefaults->isChecked() && e);
    ComputePay();
}

// ---- The pay boxes ----

bool WagesTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_txtCheckNo) {
        // focusMoved filters out focus events where focus did not really move; only real moves go
        // to the highlighter.
        if (type == QEvent::FocusIn && focusMoved(event))
            FocusHighlighter.onGotFocus();
        else if (type == QEvent::FocusOut && focusMoved(event))
            FocusHighlighter.onLostFocus(m_txtCheckNo);
        else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true;
            if (key->key() == Qt::Key_Escape) {
                m_host.closeWindow();
                return true;
            }
            // A printable key typed at the start of the box, with nothing selected, clears the old
            // number first. Returning false then lets the key go in, so typing replaces the
            // number.
            if (!key->text().isEmpty() && key->text().at(0).isPrint() && m_txtCheckNo->cursorPosition() == 0
                && !m_txtCheckNo->hasSelectedText())
                m_txtCheckNo->clear();
        }
        return false;
    }
    if (watched == m_dbcCostCenter) {
        if (type == QEvent::FocusOut && focusMoved(event))
            PayCostCenter = m_dbcCostCenter->shownText().isEmpty() ? QStringLiteral(" ")
                                                                   : m_dbcCostCenter->boundText().toString();
        return false;
    }
    if (watched == m_list && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The employee shown keeps the pay whose check was printed.
            if (m_list->currentRow() != m_current || m_printedCheck.isEmpty())
                chooseEmployee(m_list->currentRow());
            return true;
        }
        return false;
    }
    for (int i = 0; i < BoxCount; ++i) {
        if (watched != m_box[size_t(i)])
            continue;
        if (type == QEvent::KeyPress)
            return boxKeyPress(i, static_cast<QKeyEvent*>(event));
        if (type == QEvent::MouseButtonDblClick) {
            openPicker(i);
            return true;
        }
        // Focus changes made by the code under m_filling are ignored. Leaving a box is also
        // ignored while a refusal is in progress, so the message box's own focus change does not
        // validate the box a second time.
        if (type == QEvent::FocusIn && focusMoved(event) && !m_filling)
            boxEntered(i);
        else if (type == QEvent::FocusOut && focusMoved(event) && !m_filling && !m_refusing)
            boxLeft(i);
        return false;
    }
    return ModuleTab::eventFilter(watched, event);
}

// The pay date's calendar or a pay box's calculator, in every mode.
void WagesTab::openPicker(int i)
{
    if (i == PayDateBox) {
        BoxDialogs::openCalendar(m_box[PayDateBox], 980, -900, parentWidget(), this);
        return;
    }
    const QPoint offset = calculatorOffset(i);
    // The calculator opens inside the pay panel, unlike the calendar, which is given the tab
    // itself.
    BoxDialogs::openCalculator(m_box[size_t(i)], offset.y(), offset.x(), parentWidget(), m_right);
}

bool WagesTab::boxKeyPress(int i, QKeyEvent* key)
{
    QLineEdit* b = m_box[size_t(i)];
    switch (key->key()) {
    case Qt::Key_F2:
        openPicker(i);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An amount box with an unreadable figure is refused. The pay date and the hours boxes
        // move on and are checked when left.
        if (i != PayDateBox && !isHoursBox(i) && !boxAmount(b->text())) {
            refuseBox(i);
            return true;
        }
        moveDown(i);
        return true;
    case Qt::Key_Down:
        moveDown(i);
        return true;
    case Qt::Key_Up:
        moveUp(i);
        return true;
    case Qt::Key_Escape:
        m_host.closeWindow();
        return true;
    default:
        break;
    }
    // Ctrl and Alt shortcuts pass through unfiltered.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab
        || key->key() == Qt::Key_Backtab)
        return false;
    const ushort code = text.at(0).unicode();
    // Returning true swallows the key. For example, "a" (97) is swallowed and "5" (53) is let
    // through.
    return code < 45 || code > 57; // "-", ".", "/" and the digits only
}

void WagesTab::moveDown(int i)
{
    auto shown = [this](int k) { return k < BoxCount && !m_box[size_t(k)]->isHidden(); };
    QWidget* next = nullptr;
    if (i <= OvertimeHoursBox) {
        // In the top rows a hidden next box, such as hours for a salaried employee, is skipped by
        // jumping two boxes.
        next = shown(i + 1) ? m_box[size_t(i + 1)] : m_box[size_t(i + 2)];
    } else if (i == VacationPayBox) {
        const Employee* e = current();
        // Skips other income for an employee without its GL account, since that box is disabled.
        next = e && e->otherGl.isEmpty() ? m_box[BenefitsBox] : m_box[OtherIncomeBox];
    } else if (i < BoxCount - 1) {
        // A hidden next box (an unused deduction slot) ends the walk at the check number when that
        // panel shows. The last box goes nowhere.
        if (shown(i + 1))
            next = m_box[size_t(i + 1)];
        else if (!m_pnlCheckNo->isHidden())
            next = m_txtCheckNo;
    }
    // A disabled target keeps focus where it is.
    if (next && next->isEnabled())
        next->setFocus(Qt::TabFocusReason);
}

void WagesTab::moveUp(int i)
{
    if (i == PayDateBox)
        return;
    // Skips one hidden box upward, clamped at box 0. Focus moves only if the box found is shown
    // and enabled.
    QLineEdit* previous =
        !m_box[size_t(i - 1)]->isHidden() ? m_box[size_t(i - 1)] : m_box[size_t(qMax(0, i - 2))];
    if (!previous->isHidden() && previous->isEnabled())
        previous->setFocus(Qt::BacktabFocusReason);
}

void WagesTab::boxEntered(int i)
{
    const Employee* e = current();
    // With no GL account the box cannot be keyed, so focus passes on to benefits.
    if (i == OtherIncomeBox && e && e->otherGl.isEmpty()) {
        MsgBox(QStringLiteral("Enter a GL Account for Other Income ") + QChar(10)
                   + "in the employee's record",
               vbInformation, QStringLiteral("Other Income"));
        m_box[BenefitsBox]->setFocus();
        return;
    }
    if (i == VacationPayBox && e)
        m_box[VacationPayBox]->setText(e->vacationOwed.format());
    FocusHighlighter.onGotFocus();
}

void WagesTab::refuseBox(int i)
{
    // Keeps boxLeft from running while the message box takes focus.
    m_refusing = true;
    MsgBox(LoadResString(PayrollText::EnterCurrencyValue), vbInformation, title());
    QLineEdit* b = m_box[size_t(i)];
    b->setFocus();
    b->selectAll();
    // Focus is taken again after the event loop turns, once the focus move that set off the
    // refusal has finished. Only then is m_refusing cleared. The call is tied to the box, so it is
    // dropped if the box is destroyed.
    QTimer::singleShot(0, b, [this, b] {
        b->setFocus();
        b->selectAll();
        m_refusing = false;
    });
}

void WagesTab::boxLeft(int i)
{
    if (i == PayDateBox) {
        payDateLeft();
        return;
    }
    QLineEdit* b = m_box[size_t(i)];
    FocusHighlighter.onLostFocus(b);
    const auto amount = isHoursBox(i) ? Currency::parse(b->text().trimmed()) : boxAmount(b->text());
    if (!amount) {
        refuseBox(i);
        return;
    }
    const Employee* e = current();
    // Employee deduction boxes have odd indexes. The slot is derived from the index: box 9 gives
    // (9 − 7) / 2 − 1 = 0, the first slot.
    if (e && i >= employeeBox(1) && i % 2 == 1) {
        const int n = (i - 7) / 2 - 1;
        const auto& maximum = m_settings.maxDeduction[size_t(n)];
        const auto yearToDate = e->ytdDeduction[size_t(n)].plus(*amount);
        // A year-to-date sum that cannot be formed also counts as over the maximum. With no
        // maximum set, no warning is given.
        if (maximum && (!yearToDate || *yearToDate > *maximum))
            MsgBox("$" + maximum->formatNoLeadingZero() + " Maximum deduction for the year exceeded.");
    }
    // Read before setText, which clears isModified.
    const bool edited = b->isModified();
    // Amounts are rewritten in currency form; hours stay as typed.
    if (!isHoursBox(i))
        b->setText(amount->format());
    const bool fitted = m_payFits;
    ComputePay();
    // A pay that no longer fits, or a box changed while it does not, is said once as the box is
    // left; its figures stay empty meanwhile.
    if (!m_payFits && (fitted || edited))
        MsgBox(lineTotalTooLargeText(), vbInformation, title());
}

void WagesTab::payDateLeft()
{
    QLineEdit* b = m_box[PayDateBox];
    const QString text = b->text().trimmed();
    const auto date = DateText::parse(text);
    // An empty date is not refused here; the textChanged handler has already put today in its
    // place.
    if (!text.isEmpty() && !date) {
        m_refusing = true;
        MsgBox(LoadResString(PayrollText::EnterValidDate), vbInformation, title());
        b->setText(today());
        QTimer::singleShot(0, b, [this, b] {
            b->setFocus();
            b->selectAll();
            m_refusing = false;
        });
        // Today's date stands in the box for the one refused; nobody typed it, so no year is
        // asked of it until the box is left with it.
        return;
    }
    FocusHighlighter.onLostFocus(b);
    // An empty date skips the stored-pay check.
    if (!text.isEmpty())
        showPaidAsStored();
    const Employee* e = current();
    // Answered No, the question waits for another date: leaving the box again asks nothing.
    if (e && date && *date != m_yearResetDeclined && YearReset::asks(*e, *date)) {
        if (MsgBox(YearReset::question(), vbYesNo + vbQuestion + vbDefaultButton2, title()) != vbYes) {
            m_yearResetDeclined = *date;
        } else {
            // A read-only database is not reported. Employees are read again whether or not the
            // reset succeeded.
            auto reset = YearReset::reset(m_host.othersDb(), *date);
            if (!reset && reset.error().kind != ErrorKind::ReadOnly)
                MsgBox(reset.error().message(), vbOKOnly, errorTitle(reset.error(), title()));
            rereadEmployees();
        }
    }
}
