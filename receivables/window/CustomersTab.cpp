/*
 * Shows the customers one at a time in read-only boxes, with the current customer's invoices (open
 * ones or all) in a grid beside them. Rows come from a paged RecordSource on the host's Others
 * connection. New, Edit, Save, Cancel and Delete move the tab through the host's Add, Edit and
 * Browse modes. New reserves the next customer ID, and Save reports when another ID was taken
 * instead. Find and Sort replace the list's query with one in SortField/SortOrder order and show
 * the lookup panel, disabling the tab bar until lookupDone. eventFilter routes box keys and clicks
 * through boxKeyPress.
 */
#include "receivables/window/CustomersTab.h"

#include "platform/BoxBehaviour.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/EntryBox.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"
#include "receivables/window/ReceivablesHost.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "shell/SortForm.h"
#include "shell/SpecialChar.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Receivables {

using namespace ControlBuilders;

namespace {

// The boxes in tab order (Company Name, Address1 to 3, AreaCode, Phone, Fax, Credit Limit,
// Terms, Contact, E-Mail): their widths and the string numbers of their labels (0: none).
constexpr int Widths[11] = {40, 40, 40, 40, 5, 20, 20, 0, 30, 40, 40};
// Indexes into the box order above: Company Name is 0, Address1 to 3 are 1 to 3, and AreaCode is
// 4, so the phone is box 5.
constexpr int PhoneBox = 5;
constexpr int CreditBox = 7;
constexpr int EmailBox = 10;
// Index 11 is past the 11 line edits: it stands for the remarks text edit, the twelfth entry of
// Fields.
constexpr int RemarksBox = 11;
// Address2 and Address3 (boxes 2 and 3) have 0 here, so they get no label and sit under Address1.
constexpr int Labels[11] = {559, 179, 0, 0, 440, 131, 132, 561, 435, 562, 133};

// What the boxes show of a customer, in box order.
using Customers::Customer;
// fillBoxes and readBoxes pair these members with the boxes by position; the twelfth, remarks,
// goes to the remarks edit.
QString Customer::*const Fields[12] = {&Customer::companyName, &Customer::address1,    &Customer::address2,
                                       &Customer::address3,    &Customer::areaCode,    &Customer::phone,
                                       &Customer::fax,         &Customer::creditLimit, &Customer::terms,
                                       &Customer::contact,     &Customer::email,       &Customer::remarks};

const QString ByName = QStringLiteral("[Company Name]");

// The column a sort field names: "[Company Name]" is the company name, any other is bare.
QString columnOf(const QString& sortField)
{
    // Find's query takes a bare column name, so the bracketed sort key is translated back. An ID
    // sort passes through as "ID".
    return sortField == ByName ? QStringLiteral("Company Name") : sortField;
}

NameLookup::SortOrder directionOf(const QString& sortOrder)
{
    // Anything other than "DESC", including the empty SortOrder before any sort, means ascending.
    return sortOrder == "DESC" ? NameLookup::SortOrder::Descending : NameLookup::SortOrder::Ascending;
}

} // namespace

CustomersTab::CustomersTab(ReceivablesHost& host, QWidget* parent) : PartyTab(parent), m_host(host)
{
    setObjectName("CustomersTab");
    // Both sources share the host's Others connection. m_customers drives the record shown and
    // m_invoices feeds the invoice grid.
    m_customers = new RecordSource(m_host.othersDb().connectionName(), this);
    m_invoices = new RecordSource(m_host.othersDb().connectionName(), this);
    createControls();
    bindRows(m_customers);
}

void CustomersTab::createControls()
{
    auto* layout = new QHBoxLayout(this);
    auto* record = new QGridLayout;
    m_caption = label(this, "Data1Caption", 0);
    record->addWidget(m_caption, 0, 0, 1, 2);
    record->addWidget(label(this, "lblIDCaption", 247), 1, 0);
    m_lblID = label(this, "lblID", 0);
    record->addWidget(m_lblID, 1, 1);
    createBoxes("txtCustomer", 11, Widths);
    for (int i = 0; i < 11; ++i) {
        m_boxes[i]->setReadOnly(true);
        // The credit limit box takes the numeric set; every other box takes text.
        EntryBox::install(m_boxes[i], i == CreditBox ? EntryBox::Numeric : EntryBox::Text);
        // The credit limit is an amount: a wide window does not stretch it as it does the remarks.
        if (i == CreditBox)
            limitToAmount(m_boxes[i]);
        if (Labels[i])
            record->addWidget(label(this, indexed("lblCustomer", i), Labels[i]), i + 2, 0);
        record->addWidget(m_boxes[i], i + 2, 1);
    }
    BoxBehaviour::keepLettersAsTyped(m_boxes[EmailBox]);
    m_remarks->setReadOnly(true);
    // Mouse events on a text edit arrive at its viewport, so the filter is installed there.
    // eventFilter maps that viewport to RemarksBox.
    m_remarks->viewport()->installEventFilter(this);
    record->addWidget(label(this, "lblCustomer(11)", 433), 13, 0);
    record->addWidget(m_remarks, 13, 1);
    layout->addLayout(record, 1);

    PanelLook look;
    look.columns = {{"Invoice Number", LoadResString(429), true, GridColumn::Plain, 900},
                    {"Date", LoadResString(207), true, GridColumn::Date, 900},
                    {"Amount", LoadResString(205), true, GridColumn::Amount, 1000},
                    {"Balance", LoadResString(181), true, GridColumn::Amount, 1000}};
    look.outstandingFirst = true;
    look.gridTakesFocus = false;
    createPanels(m_invoices, look);
    layout->addWidget(m_pnlPurchases, 1);
    layout->addWidget(m_pnlLookup, 1);
    // A heading click re-reads the invoices ordered by that column, keeping the open-or-all choice
    // and taking the direction from SortOrder.
    connect(m_dbgActivities->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        showPurchases(m_pnlOutstanding->isChecked(), m_activityColumns->column(column).field);
    });
}

void CustomersTab::load()
{
    // Loading always starts from name order, whatever an earlier sort left in the query.
    m_customers->setQuery(Customers::byName());
    if (auto read = m_customers->refresh(); !read)
        m_host.showError(read.error().message());
    showCurrent();
}

bool CustomersTab::prepare()
{
    offerDelete();
    showCurrent();
    return true;
}

qint64 CustomersTab::customerCount() const
{
    auto n = Customers::count(m_host.othersDb());
    // A failed count reads as 0, so Find then reports that no customer is on record.
    return n ? n.value() : 0;
}

// The list is read in pages: until its last page is read, the count is the table's.
int CustomersTab::recordCount() const
{
    // The list is read in pages. With, say, 3000 customers of which 100 rows are read,
    // canFetchMore is true and the table count of 3000 is returned instead of 100.
    return m_customers->canFetchMore() ? int(customerCount()) : m_customers->rowCount();
}

void CustomersTab::showCurrent()
{
    // m_shown stays empty when there is no current row, and the blank Customer then clears every
    // box, the caption and the ID.
    const auto customer = findCurrent<Customers::Customer>(
        [this](qint32 id) { return Customers::find(m_host.othersDb(), id); });
    m_shown = customer;
    const Customers::Customer c = customer.value_or(Customers::Customer{});
    fillBoxes(c, Fields);
    m_caption->setText(c.companyName);
    m_lblID->setText(customer ? QString::number(c.id) : QString());
    // While adding, the grid is not re-read: newRecord has already emptied it, and the new
    // customer has no invoices yet.
    if (m_host.recordMode() == ModuleMode::Add)
        return;
    showPurchases(m_pnlOutstanding->isChecked());
}

EditedRow::Fields CustomersTab::heldFields() const
{
    // The customer as read and the customer as typed go through the same table's field mapping, so
    // the two can be compared field by field.
    return m_shown ? Customers::table().fields(*m_shown) : EditedRow::Fields();
}

EditedRow::Fields CustomersTab::shownFields() const
{
    return Customers::table().fields(readBoxes(Fields));
}

EditedRow::Labels CustomersTab::fieldLabels() const
{
    return boxLabels(Customers::table(), Fields);
}

void CustomersTab::showPurchases(bool outstanding, const QString& orderField)
{
    (outstanding ? m_pnlOutstanding : m_pnlActivities)->setChecked(true);
    showPurchasesCaption(outstanding);
    // With no current customer the ID 0 is used, which matches no invoices.
    auto query = Customers::invoices(m_host.othersDb(), currentId().value_or(0), outstanding, orderField,
                                     directionOf(SortOrder));
    if (!query) {
        m_host.showError(query.error().message());
        return;
    }
    m_invoices->setQuery(query.value());
    if (auto read = m_invoices->refresh(); !read)
        m_host.showError(read.error().message());
}

void CustomersTab::newRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        // A ReadOnly refusal is not passed to showError here; any other refusal is.
        if (allowed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(allowed.error().message());
        return;
    }
    auto next = Customers::nextId(m_host.othersDb());
    if (!next) {
        m_host.showError(next.error().message());
        return;
    }
    // The reserved ID is kept for accept. rememberRow lets cancel go back to the row shown before
    // New.
    m_nextId = next.value();
    rememberRow();
    m_host.enterEntryMode(ModuleMode::Add);
    for (QLineEdit* b : m_boxes) {
        b->clear();
        b->setReadOnly(false);
    }
    m_remarks->clear();
    m_remarks->setReadOnly(false);
    m_caption->clear();
    m_lblID->clear();
    // A customer being added has no invoices: the grid no longer shows the previous customer's.
    if (auto none = Customers::invoices(m_host.othersDb(), 0, m_pnlOutstanding->isChecked(), QString(),
                                        directionOf(SortOrder))) {
        m_invoices->setQuery(none.value());
        m_invoices->refresh();
    }
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
}

void CustomersTab::editRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        if (allowed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(allowed.error().message());
        return;
    }
    if (!mayEditCurrent(LoadResString(ReceivablesText::Receivables)))
        return;
    m_host.enterEntryMode(ModuleMode::Edit);
    for (QLineEdit* b : m_boxes)
        b->setReadOnly(false);
    m_remarks->setReadOnly(false);
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
}

void CustomersTab::accept()
{
    const bool adding = m_host.recordMode() == ModuleMode::Add;
    // Only a new customer is checked for a name that is already on record; an edit keeps its name
    // without asking.
    if (adding && !nameMayBeShared(true))
        return;
    auto c = readBoxes(Fields);
    // Adding uses the ID reserved at New; editing uses the current row's ID. With no current row
    // the ID stays as readBoxes left it.
    if (adding)
        c.id = m_nextId;
    else if (const auto id = currentId())
        c.id = *id;
    auto saved = Customers::save(m_host.othersDb(), c, adding, opened());
    if (!saved) {
        if (saved.error().kind == ErrorKind::ReadOnly)
            return;
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            changedMeanwhile(saved.error(), LoadResString(ReceivablesText::Receivables));
            return;
        }
        // These two refusals get the information icon and the Receivables title; any other error
        // gets a plain OK box with no title.
        const bool ours = saved.error().number == ReceivablesText::CompanyNameMissing
                          || saved.error().number == ReceivablesText::EnterCurrencyValue;
        MsgBox(saved.error().message(), ours ? vbInformation : vbOKOnly,
               ours ? LoadResString(ReceivablesText::Receivables) : QString());
        // Box 7 is the credit limit (CreditBox), the field a currency refusal is about; every
        // other refusal returns the keys to the company name.
        QLineEdit* refused =
            saved.error().number == ReceivablesText::EnterCurrencyValue ? m_boxes[7] : m_boxes[0];
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
        return;
    }
    for (QLineEdit* b : m_boxes)
        b->setReadOnly(true);
    m_remarks->setReadOnly(true);
    // Entry mode is left before showCurrent, so showCurrent goes on to re-read the invoices
    // instead of stopping at the Add check.
    m_host.leaveEntryMode();
    m_customers->refresh();
    // The list is refreshed first, so that showParty can move to the saved ID, including a
    // customer just added.
    showParty(saved.value());
    m_pnlOutstanding->setChecked(true);
    showCurrent();
    emit customersChanged();
    // Another copy that added a customer meanwhile took the ID chosen at New: this one took the next.
    if (adding && saved.value() != m_nextId)
        MsgBox(RecordTable::savedAsText(QStringLiteral("customer"), saved.value(), m_nextId), vbInformation,
               LoadResString(ReceivablesText::Receivables));
}

void CustomersTab::cancel()
{
    for (QLineEdit* b : m_boxes)
        b->setReadOnly(true);
    m_remarks->setReadOnly(true);
    const bool adding = m_host.recordMode() == ModuleMode::Add;
    // The mode is read before leaving entry mode. While it is still Add, showCurrent skips the
    // invoices, so they are re-read at the end once Browse is back.
    if (adding)
        restoreRow();
    showCurrent();
    m_host.leaveEntryMode();
    if (adding)
        showPurchases(m_pnlOutstanding->isChecked());
}

void CustomersTab::deleteRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        if (allowed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(allowed.error().message());
        return;
    }
    const auto id = currentId();
    if (!id)
        return;
    // The confirmation names the customer by the company name shown in the first box.
    if (!confirmDelete(m_boxes[0]->text()))
        return;
    auto removed = Customers::remove(m_host.othersDb(), *id);
    if (!removed) {
        if (removed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(removed.error().message());
        return;
    }
    dropFromLookup(*id);
    m_customers->refresh();
    showCurrent();
    emit customersChanged();
}

void CustomersTab::findRecord()
{
    if (auto shown = showLookup(); !shown)
        m_host.showError(shown.error().message());
}

Result<void> CustomersTab::showLookup()
{
    // An empty table is reported here and counted as success, so findRecord shows no second error.
    if (customerCount() == 0) {
        MsgBox(LoadResString(ReceivablesText::NoCustomerOnRecord), vbInformation,
               LoadResString(ReceivablesText::Receivables));
        return {};
    }
    const QString field = columnOf(SortField);
    const NameLookup::SortOrder order = directionOf(SortOrder);
    // The query and the lookup entries are both read before the list's query is replaced, so a
    // failure in either leaves the list as it was.
    auto query = Customers::inFindOrder(m_host.othersDb(), field, order);
    if (!query)
        return query.error();
    auto entries = Customers::lookup(m_host.othersDb(), field, order);
    if (!entries)
        return entries.error();
    m_customers->setQuery(query.value());
    if (auto read = m_customers->refresh(); !read)
        return read.error();
    // A name sort gets the stored caption; any other field is captioned with its name followed by
    // " - Name".
    fillLookup(SortField == ByName ? LoadResString(465) : SortField + " - Name", entries.value());
    m_dbcLookup->setCurrentRow(0);
    if (auto* window = moduleWindow())
        window->tabControl()->tabBar()->setEnabled(false);
    showLookupPanel(true);
    m_dbcLookup->setFocus(Qt::OtherFocusReason);
    return {};
}

void CustomersTab::lookupDone(bool move)
{
    // OK with no entry chosen leaves the lookup open.
    const auto chosen = chosenId();
    // OK with no entry chosen returns before anything changes, so the lookup panel and the
    // disabled tab bar stay as they were.
    if (move && !chosen)
        return;
    showLookupPanel(false);
    if (move) {
        showParty(*chosen);
        // A customer chosen from the lookup is shown with their open invoices, whatever the grid
        // showed before.
        showPurchases(true);
    }
    if (auto* window = moduleWindow()) {
        window->tabControl()->tabBar()->setEnabled(true);
        window->focusHideCursor();
    }
}

void CustomersTab::sortRecords()
{
    auto opened = SortForm::OpenForm(1, "Customers", OthersDbPath());
    if (!opened) {
        MsgBox(opened.error().message(), vbCritical, LoadResString(ReceivablesText::Receivables));
        return;
    }
    SortForm* form = opened.value();
    form->exec();
    // A cancelled dialog, or "Other Field" without a field, changes nothing.
    const auto choice = form->choice();
    if (!choice)
        return;
    // Option 0 sorts by name and option 1 by ID; any other option uses the field picked, which may
    // be empty, and an empty field sorts nothing.
    const QString field = choice->option == 0   ? ByName
                          : choice->option == 1 ? QStringLiteral("ID")
                                                : choice->field;
    UnloadForm(form);
    if (!field.isEmpty())
        sortBy(field, choice->direction);
}

void CustomersTab::sortBy(const QString& field, const QString& order)
{
    const QString previousField = SortField;
    const QString previousOrder = SortOrder;
    SortField = field;
    // Any order other than "DESC" is stored as "ASC".
    SortOrder = order == "DESC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // On failure the previous field and order come back and the list returns to name order, so
    // Find keeps working with the settings that last succeeded.
    if (auto shown = showLookup(); !shown) {
        SortField = previousField;
        SortOrder = previousOrder;
        MsgBox(shown.error().message(), vbCritical, LoadResString(ReceivablesText::Receivables));
        m_customers->setQuery(Customers::byName());
        m_customers->refresh();
    }
}

std::optional<Question> CustomersTab::sharedNameQuestion(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    auto existing = Customers::existingName(m_host.othersDb(), name);
    // A failed lookup is treated like no existing name, so adding goes on without the question.
    if (!existing || !existing.value())
        return std::nullopt;
    return Question{*existing.value() + " already exists.\rDo you want to create a new record?",
                    QStringLiteral("Customer")};
}

bool CustomersTab::boxKeyPress(int index, QKeyEvent* key)
{
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    // Page Down, Escape and Page Up go to the window in every mode, browsing included.
    static const WindowKeys windowKeys{{}, {Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_PageUp}};
    if (passWindowKey(key, windowKeys))
        return true;
    if (browsing)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        // Up moves from boxes 1 to 10 to the one above. On box 0 the key is swallowed; in the
        // remarks it is left to the text edit to move the caret.
        if (index >= 1 && index <= 10) {
            boxWidget(index - 1)->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        return index < 11;
    case Qt::Key_Down:
        // Down from boxes 0 to 10 moves to the next box, so Down from the e-mail box (10) reaches
        // the remarks; in the remarks Down is left to the text edit.
        if (index <= 10) {
            boxWidget(index + 1)->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    case Qt::Key_F2:
        SpecialChar::OpenSpecialChar(boxWidget(index))->exec();
        return true;
    default:
        break;
    }
    if (index == RemarksBox)
        return false;
    // The phone and the credit limit are typed all in capitals; other boxes capitalise first
    // letters. The remarks are excluded above and take keys as typed.
    const Letters letters = index == PhoneBox || index == CreditBox ? Letters::AllUpper : Letters::FirstUpper;
    return typeIntoBox(m_boxes[index], key, letters);
}

bool CustomersTab::eventFilter(QObject* watched, QEvent* event)
{
    // Keys for the lookup list are handled before any box rule.
    if (lookupKeyPress(watched, event))
        return true;
    int index = boxIndex(watched);
    // boxIndex does not know the remarks viewport, so it is mapped here to give the remarks the
    // box rules.
    if (watched == m_remarks->viewport())
        index = RemarksBox;
    if (index < 0)
        return false;
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    switch (event->type()) {
    case QEvent::KeyPress:
        return boxKeyPress(index, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        // A click into a box while browsing offers the record commands; each checks the rights.
        if (browsing && isVisible()) {
            chooseCommand();
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        if (!browsing) {
            SpecialChar::OpenSpecialChar(boxWidget(index))->exec();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        // Leaving the company name while adding asks about a shared name, but only when the focus
        // moved within the window (focusMoved). accept passes true to the same check.
        if (index == 0 && focusMoved(event) && m_host.recordMode() == ModuleMode::Add)
            nameMayBeShared();
        return false;
    default:
        return false;
    }
}

} // namespace Receivables
