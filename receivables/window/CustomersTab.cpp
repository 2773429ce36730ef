#include "receivables/window/CustomersTab.h"

#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/EntryBox.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "receivables/ReceivablesMessages.h"
#include "receivables/window/ReceivablesHost.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Receivables {

using namespace ControlBuilders;

namespace {

// The boxes in tab order: the field each shows, its width and its label.
const struct {
    const char* field;
    int width;
    int label;
} Boxes[] = {{"Company Name", 40, 559}, {"Address1", 40, 179}, {"Address2", 40, 0}, {"Address3", 40, 0},
             {"AreaCode", 5, 440},      {"Phone", 20, 131},    {"Fax", 20, 132},    {"Credit Limit", 0, 561},
             {"Terms", 30, 435},        {"Contact", 40, 562},  {"E-Mail", 40, 133}};

ListQuery customersByName()
{
    ListQuery q;
    q.from = "[Customers]";
    q.rowKey = "[Customers].rowid";
    q.order = {SortKey{"[Customers].[Company Name]", false, true}};
    return q;
}

} // namespace

CustomersTab::CustomersTab(ReceivablesHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    setObjectName("CustomersTab");
    m_customers = new RecordSource(m_host.othersDb().connectionName(), this);
    m_invoices = new RecordSource(m_host.othersDb().connectionName(), this);
    createControls();
    connect(m_customers, &RecordSource::currentRowChanged, this, [this] { showCurrent(); });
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
    for (int i = 0; i < 11; ++i) {
        m_txtCustomer[i] = box(this, indexed("txtCustomer", i), Boxes[i].width);
        m_txtCustomer[i]->setReadOnly(true);
        EntryBox::install(m_txtCustomer[i], i == 7 ? EntryBox::Numeric : EntryBox::Text);
        m_txtCustomer[i]->installEventFilter(this);
        if (Boxes[i].label)
            record->addWidget(label(this, indexed("lblCustomer", i), Boxes[i].label), i + 2, 0);
        record->addWidget(m_txtCustomer[i], i + 2, 1);
    }
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName("txtCustomer(11)");
    m_remarks->setReadOnly(true);
    m_remarks->setTabChangesFocus(true);
    record->addWidget(label(this, "lblCustomer(11)", 433), 13, 0);
    record->addWidget(m_remarks, 13, 1);
    layout->addLayout(record, 1);

    m_pnlPurchases = new QWidget(this);
    m_pnlPurchases->setObjectName("pnlPurchases");
    auto* purchases = new QVBoxLayout(m_pnlPurchases);
    m_activityColumns = new GridColumns(m_invoices,
                                        {{"Invoice Number", LoadResString(429), true, GridColumn::Plain, 900},
                                         {"Date", LoadResString(207), true, GridColumn::Date, 900},
                                         {"Amount", LoadResString(205), true, GridColumn::Amount, 1000},
                                         {"Balance", LoadResString(181), true, GridColumn::Amount, 1000}},
                                        this);
    m_dbgActivities = new DataGrid(m_pnlPurchases);
    m_dbgActivities->setObjectName("dbgActivities");
    m_dbgActivities->setColumns(m_activityColumns);
    m_dbgActivities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgActivities->setFocusPolicy(Qt::NoFocus);
    purchases->addWidget(m_dbgActivities);
    layout->addWidget(m_pnlPurchases, 1);

    m_pnlLookup = new QWidget(this);
    m_pnlLookup->setObjectName("pnlLookup");
    auto* lookup = new QVBoxLayout(m_pnlLookup);
    m_dbcLookup = new QListWidget(m_pnlLookup);
    m_dbcLookup->setObjectName("dbcLookup");
    m_dbcLookup->installEventFilter(this);
    lookup->addWidget(m_dbcLookup);
    m_pnlLookup->hide();
    layout->addWidget(m_pnlLookup, 1);
    connect(m_dbcLookup, &QListWidget::itemDoubleClicked, this, [this] { lookupDone(true); });
}

void CustomersTab::load()
{
    m_customers->setQuery(customersByName());
    if (auto read = m_customers->refresh(); !read)
        m_host.showError(read.error().message());
    showCurrent();
}

bool CustomersTab::prepare()
{
    showCurrent();
    return true;
}

qint64 CustomersTab::customerCount() const
{
    auto n = Customers::count(m_host.othersDb());
    return n ? n.value() : 0;
}

std::optional<qint32> CustomersTab::currentId() const
{
    const int row = m_customers->currentRow();
    if (row < 0)
        return std::nullopt;
    return m_customers->value(row, "ID").toInt();
}

int CustomersTab::recordCount() const
{
    return m_customers->rowCount();
}

int CustomersTab::currentRecord() const
{
    return m_customers->currentRow();
}

void CustomersTab::showRecord(int row)
{
    m_customers->setCurrentRow(row);
}

void CustomersTab::showCurrent()
{
    const auto id = currentId();
    std::optional<Customers::Customer> customer;
    if (id) {
        auto read = Customers::find(m_host.othersDb(), *id);
        if (read)
            customer = read.value();
    }
    const Customers::Customer c = customer.value_or(Customers::Customer{});
    const QString texts[11] = {c.companyName, c.address1,    c.address2, c.address3, c.areaCode, c.phone,
                               c.fax,         c.creditLimit, c.terms,    c.contact,  c.email};
    for (int i = 0; i < 11; ++i)
        m_txtCustomer[i]->setText(texts[i]);
    m_remarks->setPlainText(c.remarks);
    m_caption->setText(c.companyName);
    m_lblID->setText(customer ? QString::number(c.id) : QString());
    ListQuery q;
    q.from = "[Invoice]";
    q.where = "[Customer ID] = ? AND [Amount] IS NOT NULL";
    q.values = {customer ? c.id : -1};
    q.rowKey = "[Invoice].rowid";
    q.order = {SortKey{"[Invoice].[Invoice Number]", false, true}};
    m_invoices->setQuery(q);
    m_invoices->refresh();
}

Customers::Customer CustomersTab::readBoxes() const
{
    Customers::Customer c;
    c.companyName = m_txtCustomer[0]->text();
    c.address1 = m_txtCustomer[1]->text();
    c.address2 = m_txtCustomer[2]->text();
    c.address3 = m_txtCustomer[3]->text();
    c.areaCode = m_txtCustomer[4]->text();
    c.phone = m_txtCustomer[5]->text();
    c.fax = m_txtCustomer[6]->text();
    c.creditLimit = m_txtCustomer[7]->text();
    c.terms = m_txtCustomer[8]->text();
    c.contact = m_txtCustomer[9]->text();
    c.email = m_txtCustomer[10]->text();
    c.remarks = m_remarks->toPlainText();
    return c;
}

void CustomersTab::newRecord()
{
    auto next = Customers::nextId(m_host.othersDb());
    if (!next) {
        m_host.showError(next.error().message());
        return;
    }
    m_nextId = next.value();
    m_previousRow = m_customers->currentRow();
    m_host.enterEntryMode(ModuleMode::Add);
    for (QLineEdit* b : m_txtCustomer) {
        b->clear();
        b->setReadOnly(false);
    }
    m_remarks->clear();
    m_remarks->setReadOnly(false);
    m_caption->clear();
    m_lblID->clear();
    m_txtCustomer[0]->setFocus(Qt::OtherFocusReason);
}

void CustomersTab::editRecord()
{
    if (!currentId())
        return;
    m_host.enterEntryMode(ModuleMode::Edit);
    for (QLineEdit* b : m_txtCustomer)
        b->setReadOnly(false);
    m_remarks->setReadOnly(false);
    m_txtCustomer[0]->setFocus(Qt::OtherFocusReason);
}

void CustomersTab::accept()
{
    const bool adding = m_host.recordMode() == ModuleMode::Add;
    Customers::Customer c = readBoxes();
    if (adding)
        c.id = m_nextId;
    else if (const auto id = currentId())
        c.id = *id;
    auto saved = Customers::save(m_host.othersDb(), c, adding);
    if (!saved) {
        if (saved.error().kind == ErrorKind::ReadOnly)
            return;
        const bool ours = saved.error().number == ReceivablesText::CompanyNameMissing
                          || saved.error().number == ReceivablesText::EnterCurrencyValue;
        MsgBox(saved.error().message(), ours ? vbInformation : vbOKOnly,
               ours ? LoadResString(ReceivablesText::Receivables) : QString());
        QLineEdit* refused =
            saved.error().number == ReceivablesText::EnterCurrencyValue ? m_txtCustomer[7] : m_txtCustomer[0];
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
        return;
    }
    for (QLineEdit* b : m_txtCustomer)
        b->setReadOnly(true);
    m_remarks->setReadOnly(true);
    m_customers->refresh();
    goToId(c.id);
    m_host.leaveEntryMode();
    emit customersChanged();
}

void CustomersTab::cancel()
{
    for (QLineEdit* b : m_txtCustomer)
        b->setReadOnly(true);
    m_remarks->setReadOnly(true);
    if (m_host.recordMode() == ModuleMode::Add && m_previousRow >= 0)
        m_customers->setCurrentRow(m_previousRow);
    showCurrent();
    m_host.leaveEntryMode();
}

void CustomersTab::deleteRecord()
{
    const auto id = currentId();
    if (!id)
        return;
    if (MsgBox(LoadResString(293) + " " + m_txtCustomer[0]->text() + "?", vbYesNo | vbQuestion) != vbYes)
        return;
    auto removed = Customers::remove(m_host.othersDb(), *id);
    if (!removed) {
        if (removed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(removed.error().message());
        return;
    }
    m_customers->refresh();
    showCurrent();
    emit customersChanged();
}

bool CustomersTab::goToId(qint32 id)
{
    for (int row = 0; row < m_customers->rowCount(); ++row) {
        if (m_customers->value(row, "ID").toInt() == id) {
            m_customers->setCurrentRow(row);
            return true;
        }
        if (row == m_customers->rowCount() - 1 && m_customers->canFetchMore())
            m_customers->fetchMore();
    }
    return false;
}

void CustomersTab::findRecord()
{
    if (m_customers->rowCount() < 2) {
        MsgBox(LoadResString(ReceivablesText::NoCustomerOnRecord), vbInformation,
               LoadResString(ReceivablesText::Receivables));
        return;
    }
    auto entries = Customers::lookup(m_host.othersDb(), QStringLiteral("Company Name"),
                                     NameLookup::SortOrder::Ascending);
    if (!entries) {
        m_host.showError(entries.error().message());
        return;
    }
    m_dbcLookup->clear();
    for (const NameLookup::Entry& e : entries.value()) {
        auto* item = new QListWidgetItem(e.name, m_dbcLookup);
        item->setData(Qt::UserRole, e.id);
    }
    m_dbcLookup->setCurrentRow(0);
    m_pnlPurchases->hide();
    m_pnlLookup->show();
    m_dbcLookup->setFocus(Qt::OtherFocusReason);
}

void CustomersTab::lookupDone(bool move)
{
    if (move && m_dbcLookup->currentItem())
        goToId(m_dbcLookup->currentItem()->data(Qt::UserRole).toInt());
    m_pnlLookup->hide();
    m_pnlPurchases->show();
    if (auto* window = moduleWindow())
        window->focusHideCursor();
}

void CustomersTab::checkDuplicateName()
{
    const QString name = m_txtCustomer[0]->text();
    if (name.trimmed().isEmpty())
        return;
    auto existing = Customers::existingName(m_host.othersDb(), name);
    if (!existing || !existing.value())
        return;
    if (MsgBox(*existing.value() + " already exists.\rDo you want to create a new record?",
               vbYesNo | vbQuestion, QStringLiteral("Customer"))
        != vbYes)
        QMetaObject::invokeMethod(
            this, [this] { cancel(); }, Qt::QueuedConnection);
}

bool CustomersTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dbcLookup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            lookupDone(key != Qt::Key_Escape);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int code = vbKeyCode(static_cast<QKeyEvent*>(event)->key());
        if (code == VbKey::PageDown || code == VbKey::Escape || code == VbKey::PageUp) {
            if (auto* window = moduleWindow())
                window->DataKeyPress(code, 0);
            return true;
        }
        return false;
    }
    if (watched == m_txtCustomer[0] && event->type() == QEvent::FocusOut && focusMoved(event)
        && m_host.recordMode() == ModuleMode::Add)
        checkDuplicateName();
    return false;
}

} // namespace Receivables
