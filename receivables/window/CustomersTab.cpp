#include "receivables/window/CustomersTab.h"

#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/EntryBox.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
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

// The boxes in tab order: the field each shows, its width and its label.
const struct {
    const char* field;
    int width;
    int label;
} Boxes[] = {{"Company Name", 40, 559}, {"Address1", 40, 179}, {"Address2", 40, 0}, {"Address3", 40, 0},
             {"AreaCode", 5, 440},      {"Phone", 20, 131},    {"Fax", 20, 132},    {"Credit Limit", 0, 561},
             {"Terms", 30, 435},        {"Contact", 40, 562},  {"E-Mail", 40, 133}};

const QString ByName = QStringLiteral("[Company Name]");

ListQuery customersByName()
{
    ListQuery q;
    q.from = "[Customers]";
    q.rowKey = "[Customers].rowid";
    q.order = {SortKey{"[Customers].[Company Name]", false, true}};
    q.paged = true;
    return q;
}

// The column a sort field names: "[Company Name]" is the company name, any other is bare.
QString columnOf(const QString& sortField)
{
    return sortField == ByName ? QStringLiteral("Company Name") : sortField;
}

NameLookup::SortOrder directionOf(const QString& sortOrder)
{
    return sortOrder == "DESC" ? NameLookup::SortOrder::Descending : NameLookup::SortOrder::Ascending;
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
    auto* views = new QHBoxLayout;
    m_pnlActivities = new QPushButton(LoadResString(563), m_pnlPurchases);
    m_pnlActivities->setObjectName("pnlActivities");
    m_pnlOutstanding = new QPushButton(LoadResString(204), m_pnlPurchases);
    m_pnlOutstanding->setObjectName("pnlOutstanding");
    for (QPushButton* b : {m_pnlActivities, m_pnlOutstanding}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        views->addWidget(b);
    }
    m_pnlOutstanding->setChecked(true);
    purchases->addLayout(views);
    m_purchasesCaption = new QLabel(LoadResString(474), m_pnlPurchases);
    m_purchasesCaption->setObjectName("dbgActivitiesCaption");
    m_purchasesCaption->setAlignment(Qt::AlignCenter);
    purchases->addWidget(m_purchasesCaption);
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
    purchases->addWidget(m_dbgActivities, 1);
    layout->addWidget(m_pnlPurchases, 1);
    connect(m_pnlActivities, &QPushButton::clicked, this, [this] { showPurchases(false); });
    connect(m_pnlOutstanding, &QPushButton::clicked, this, [this] { showPurchases(true); });
    connect(m_dbgActivities->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        showPurchases(m_pnlOutstanding->isChecked(), m_activityColumns->column(column).field);
    });

    m_pnlLookup = new QWidget(this);
    m_pnlLookup->setObjectName("pnlLookup");
    auto* lookup = new QVBoxLayout(m_pnlLookup);
    m_fieldName = new QLabel(m_pnlLookup);
    m_fieldName->setObjectName("FieldName");
    m_dbcLookup = new QListWidget(m_pnlLookup);
    m_dbcLookup->setObjectName("dbcLookup");
    m_dbcLookup->installEventFilter(this);
    auto* ok = new QPushButton(LoadResString(108), m_pnlLookup);
    ok->setObjectName("LstAcceptButton");
    auto* cancelLookup = new QPushButton(LoadResString(109), m_pnlLookup);
    cancelLookup->setObjectName("LstCancelButton");
    auto* lookupButtons = new QHBoxLayout;
    lookupButtons->addWidget(ok);
    lookupButtons->addWidget(cancelLookup);
    lookup->addWidget(m_fieldName);
    lookup->addWidget(m_dbcLookup, 1);
    lookup->addLayout(lookupButtons);
    m_pnlLookup->hide();
    layout->addWidget(m_pnlLookup, 1);
    connect(m_dbcLookup, &QListWidget::itemDoubleClicked, this, [this] { lookupDone(true); });
    connect(ok, &QPushButton::clicked, this, [this] { lookupDone(true); });
    connect(cancelLookup, &QPushButton::clicked, this, [this] { lookupDone(false); });
    m_remarks->installEventFilter(this);
    m_remarks->viewport()->installEventFilter(this);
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
    return m_customers->canFetchMore() ? int(customerCount()) : m_customers->rowCount();
}

int CustomersTab::currentRecord() const
{
    return m_customers->currentRow();
}

void CustomersTab::showRecord(int row)
{
    m_customers->readThrough(row);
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
    if (m_host.recordMode() == ModuleMode::Add)
        return;
    showPurchases(m_pnlOutstanding->isChecked());
}

void CustomersTab::showPurchases(bool outstanding, const QString& orderField)
{
    (outstanding ? m_pnlOutstanding : m_pnlActivities)->setChecked(true);
    m_purchasesCaption->setText(LoadResString(outstanding ? 474 : 473));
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
    if (auto allowed = WriteAccess::require(); !allowed) {
        if (allowed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(allowed.error().message());
        return;
    }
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
    // A customer being added has no invoices: the grid no longer shows the previous customer's.
    if (auto none = Customers::invoices(m_host.othersDb(), 0, m_pnlOutstanding->isChecked(), QString(),
                                        directionOf(SortOrder))) {
        m_invoices->setQuery(none.value());
        m_invoices->refresh();
    }
    m_txtCustomer[0]->setFocus(Qt::OtherFocusReason);
}

void CustomersTab::editRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        if (allowed.error().kind != ErrorKind::ReadOnly)
            m_host.showError(allowed.error().message());
        return;
    }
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
    m_host.leaveEntryMode();
    m_customers->refresh();
    goToId(c.id);
    m_pnlOutstanding->setChecked(true);
    showCurrent();
    emit customersChanged();
}

void CustomersTab::cancel()
{
    for (QLineEdit* b : m_txtCustomer)
        b->setReadOnly(true);
    m_remarks->setReadOnly(true);
    const bool adding = m_host.recordMode() == ModuleMode::Add;
    if (adding && m_previousRow >= 0)
        m_customers->setCurrentRow(m_previousRow);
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
    if (auto shown = showLookup(); !shown)
        m_host.showError(shown.error().message());
}

Result<void> CustomersTab::showLookup()
{
    if (customerCount() == 0) {
        MsgBox(LoadResString(ReceivablesText::NoCustomerOnRecord), vbInformation,
               LoadResString(ReceivablesText::Receivables));
        return {};
    }
    const QString field = columnOf(SortField);
    const NameLookup::SortOrder order = directionOf(SortOrder);
    auto query = Customers::inFindOrder(m_host.othersDb(), field, order);
    if (!query)
        return query.error();
    auto entries = Customers::lookup(m_host.othersDb(), field, order);
    if (!entries)
        return entries.error();
    m_customers->setQuery(query.value());
    if (auto read = m_customers->refresh(); !read)
        return read.error();
    m_fieldName->setText(SortField == ByName ? LoadResString(465) : SortField + " - Name");
    m_dbcLookup->clear();
    for (const NameLookup::Entry& e : entries.value()) {
        auto* item = new QListWidgetItem(e.name, m_dbcLookup);
        item->setData(Qt::UserRole, e.id);
    }
    m_dbcLookup->setCurrentRow(0);
    if (auto* window = moduleWindow())
        window->tabControl()->tabBar()->setEnabled(false);
    m_pnlPurchases->hide();
    m_pnlLookup->show();
    m_dbcLookup->setFocus(Qt::OtherFocusReason);
    return {};
}

void CustomersTab::lookupDone(bool move)
{
    // OK with no entry chosen leaves the lookup open.
    if (move && !m_dbcLookup->currentItem())
        return;
    m_pnlLookup->hide();
    m_pnlPurchases->show();
    if (move) {
        goToId(m_dbcLookup->currentItem()->data(Qt::UserRole).toInt());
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
    SortOrder = order == "DESC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (auto shown = showLookup(); !shown) {
        SortField = previousField;
        SortOrder = previousOrder;
        MsgBox(shown.error().message(), vbCritical, LoadResString(ReceivablesText::Receivables));
        m_customers->setQuery(customersByName());
        m_customers->refresh();
    }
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

bool CustomersTab::keyPress(int keyCode, int)
{
    // While the lookup is open its keys are the list's, also when the focus went back to the
    // window (a dialog closed meanwhile).
    if (m_pnlLookup->isHidden())
        return false;
    switch (keyCode) {
    case VbKey::Escape:
    case VbKey::Return:
        lookupDone(keyCode == VbKey::Return);
        return true;
    case VbKey::Up:
    case VbKey::Down:
        m_dbcLookup->setCurrentRow(qBound(0, m_dbcLookup->currentRow() + (keyCode == VbKey::Down ? 1 : -1),
                                          m_dbcLookup->count() - 1));
        m_dbcLookup->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

QWidget* CustomersTab::boxWidget(int index) const
{
    return index == 11 ? static_cast<QWidget*>(m_remarks) : m_txtCustomer[index];
}

bool CustomersTab::boxKeyPress(int index, QKeyEvent* key)
{
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    const int code = vbKeyCode(key->key());
    if (code == VbKey::PageDown || code == VbKey::Escape || code == VbKey::PageUp) {
        if (auto* window = moduleWindow())
            window->DataKeyPress(code, 0);
        return true;
    }
    if (browsing)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        if (index >= 1 && index <= 10) {
            boxWidget(index - 1)->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        return index < 11;
    case Qt::Key_Down:
        if (index <= 10) {
            boxWidget(index + 1)->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    case Qt::Key_F2:
        SpecialChar::OpenSpecialChar(boxWidget(index))->exec();
        return true;
    default:
        return false;
    }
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
    int index = -1;
    for (int i = 0; i <= 11; ++i) {
        if (watched == boxWidget(i))
            index = i;
    }
    if (watched == m_remarks->viewport())
        index = 11;
    if (index < 0)
        return false;
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    switch (event->type()) {
    case QEvent::KeyPress:
        return boxKeyPress(index, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        // A click into a box while browsing offers the record commands; each checks the rights.
        if (browsing && isVisible()) {
            switch (BoxDialogs::askNewEditDelete(this)) {
            case 1:
                newRecord();
                break;
            case 2:
                editRecord();
                break;
            case 3:
                deleteRecord();
                break;
            default:
                break;
            }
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
        if (index == 0 && focusMoved(event) && m_host.recordMode() == ModuleMode::Add)
            checkDuplicateName();
        return false;
    default:
        return false;
    }
}

} // namespace Receivables
