#include "receivables/window/InvoiceTab.h"

#include "openitems/window/PartyListView.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/EntryBox.h"
#include "platform/ErrorTitle.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "receivables/Customers.h"
#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/InvoicePrint.h"
#include "receivables/InvoiceSaving.h"
#include "receivables/ReceivablesMessages.h"
#include "receivables/SalesItems.h"
#include "receivables/window/ReceivablesHost.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleFocus.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <utility>

namespace Receivables {

using namespace ControlBuilders;

namespace {

// The boxes: width (0 for none) and whether they take only the numeric set.
const struct {
    int width;
    bool numeric;
    int label;
} Boxes[13] = {{40, false, 592}, {40, false, 179}, {40, false, 0}, {40, false, 0}, {0, true, 207},
               {15, false, 0},   {30, false, 435}, {0, true, 598}, {0, true, 597}, {15, true, 0},
               {10, false, 572}, {15, true, 573},  {80, false, 0}};

enum Box {
    ShipTo = 0,
    Date = 4,
    LocalRate = 7,
    FederalRate = 8,
    Quantity = 9,
    Unit = 10,
    Price = 11,
    Comments = 12
};

ListQuery linesOf(qint32 invoice)
{
    ListQuery q;
    q.from = "[Invoice Details]";
    q.where = "[Invoice Number] = ?";
    q.values = {invoice};
    q.rowKey = "[Invoice Details].rowid";
    q.order = {SortKey{"[Invoice Details].rowid", false, true}};
    return q;
}

// The customers by name with their IDs: the name is the list's first column.
ListQuery customersByName()
{
    ListQuery q = Customers::byName();
    q.columns = "[Company Name], [ID]";
    return q;
}

} // namespace

InvoiceTab::InvoiceTab(ReceivablesHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    setObjectName("InvoiceTab");
    m_lines = new RecordSource(m_host.othersDb().connectionName(), this);
    m_customers = new RecordSource(m_host.othersDb().connectionName(), this);
    m_customers->setQuery(customersByName());
    createControls();
    setEditable(false);
}

void InvoiceTab::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    // The customer and item lists are made editable as they are made: the tab order moves a
    // drop-down together with what follows it in the focus chain up to its line edit, so the line
    // edit must follow it at once, or the order below drags the other lists along and closes the
    // chain into a loop (Tab from the item box went back to the ship-to box).
    for (int i = 0; i < 3; ++i) {
        m_dbcInvoice[i] = new PickerCombo(this);
        m_dbcInvoice[i]->setObjectName(indexed("dbcInvoice", i));
        m_dbcInvoice[i]->installEventFilter(this);
        if (i != 1) {
            m_dbcInvoice[i]->setEditable(true);
            m_dbcInvoice[i]->setInsertPolicy(QComboBox::NoInsert);
        }
    }
    // The dropped list reads on as End, Down or a name typed in it reach beyond what it holds.
    m_customerList = new PartyListView(this);
    m_dbcInvoice[0]->setView(m_customerList);
    // A completer would read the whole list as soon as it holds a page; the box completes a typed
    // name itself (completeName).
    m_dbcInvoice[0]->setCompleter(nullptr);
    connect(m_dbcInvoice[0]->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (std::exchange(m_letterTyped, false))
            completeName();
    });
    m_dbcInvoice[0]->setModel(m_customers);
    m_dbcInvoice[0]->setModelColumn(0);
    // The box names a customer: keys that would begin no customer's name, as the books hold the
    // customers (another copy may have added one), are refused in words.
    auto* customerBox = static_cast<PickerCombo*>(m_dbcInvoice[0]);
    customerBox->setTakesListedTextOnly([this](const QString& typed) {
        auto first = Customers::firstNameFrom(m_host.othersDb(), typed);
        // A look-up that fails refuses no key: leaving the box looks the name up again and says
        // why it failed.
        return !first || (first.value() && first.value()->startsWith(typed, Qt::CaseInsensitive));
    });
    customerBox->setListReader([this] { m_customers->refresh(); });
    // Sized by the name's width, not by measuring every customer.
    m_dbcInvoice[0]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dbcInvoice[0]->setMinimumContentsLength(30);
    m_dbcInvoice[1]->hide();
    // The cost centers are few, and filled once the tab is shown: the picker is sized by their
    // names as they stand, not by the empty list it was first shown with.
    m_dbcInvoice[1]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_dbcInvoice[2]->lineEdit()->setMaxLength(200);
    // The customer and the item are names: a wide window does not stretch their lists.
    for (int i : {0, 2})
        m_dbcInvoice[i]->setMaximumWidth(m_dbcInvoice[i]->fontMetrics().averageCharWidth() * 60 + 40);
    m_dbcInvoice[0]->lineEdit()->installEventFilter(this);
    m_dbcInvoice[2]->lineEdit()->installEventFilter(this);
    for (int i = 0; i < 10; ++i) {
        m_lblInvoice[i] = label(this, indexed("lblInvoice", i), 0);
        if (i >= 6) {
            m_lblInvoice[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tealLabel(m_lblInvoice[i]);
        }
        if (i == 5)
            amountLabel(m_lblInvoice[i]);
        // A total keeps to an amount's width, however wide the window.
        if (i >= 5)
            m_lblInvoice[i]->setMaximumWidth(m_lblInvoice[i]->minimumWidth() + 40);
    }
    for (int i = 0; i < 13; ++i) {
        m_txtInvoice[i] = box(this, indexed("txtInvoice", i), Boxes[i].width);
        EntryBox::install(m_txtInvoice[i], Boxes[i].numeric ? EntryBox::Numeric : EntryBox::Text);
        // The date and the tax rates have no length limit but keep to an amount's width.
        if (Boxes[i].numeric && Boxes[i].width == 0)
            limitToAmount(m_txtInvoice[i]);
        m_txtInvoice[i]->installEventFilter(this);
    }
    // The ship-to name takes the customer's company name, often typed in capitals.
    fitToUpperCase(m_txtInvoice[ShipTo]);
    m_txtInvoice[Quantity]->setAlignment(Qt::AlignCenter);
    // The line boxes keep the last line written; only what is keyed or chosen in them afterwards
    // makes a line that Save asks about.
    for (QLineEdit* lineBox :
         {m_dbcInvoice[2]->lineEdit(), m_txtInvoice[Quantity], m_txtInvoice[Unit], m_txtInvoice[Price]})
        connect(lineBox, &QLineEdit::textEdited, this, [this] { m_lineKeyed = true; });
    connect(m_dbcInvoice[2], &QComboBox::activated, this, [this] { m_lineKeyed = true; });

    header->addWidget(label(this, "lblCustomerCaption", 559), 0, 0);
    header->addWidget(m_dbcInvoice[0], 0, 1);
    header->addWidget(label(this, "lblNumberCaption", 588), 0, 2);
    header->addWidget(m_lblInvoice[3], 0, 3);
    for (int i = 0; i < 3; ++i)
        header->addWidget(m_lblInvoice[i], i + 1, 1);
    for (int i = 0; i <= 3; ++i) {
        if (Boxes[i].label)
            header->addWidget(label(this, indexed("lblShipTo", i), Boxes[i].label), i, 4);
        header->addWidget(m_txtInvoice[i], i, 5);
    }
    const int row = 4;
    const int fields[] = {Date, 5, 6, LocalRate, FederalRate};
    const int captions[] = {207, 0, 435, 598, 597};
    for (int k = 0; k < 5; ++k) {
        QLabel* caption = fields[k] == LocalRate ? label(this, indexed("lblStateTax", 0), captions[k])
                          : fields[k] == FederalRate
                              ? label(this, indexed("lblFederalTax", 0), captions[k])
                              : label(this, indexed("lblField", fields[k]), captions[k]);
        if (fields[k] == 5)
            caption->setText("P. O.");
        header->addWidget(caption, row + k, 0);
        if (fields[k] != Date)
            header->addWidget(m_txtInvoice[fields[k]], row + k, 1);
    }
    // The calendar button stands right beside the date box.
    auto* calendar = pictureButton(this, indexed("Btn", 4), CalendarGlyph);
    auto* date = new QHBoxLayout;
    date->addWidget(m_txtInvoice[Date]);
    date->addWidget(calendar);
    date->addStretch(1);
    header->addLayout(date, row, 1);
    m_lblCostCenter = label(this, "lblCostCenter", 242);
    // The cost center's row reaches under the ship-to boxes: a long name takes the room there,
    // and the tab grows no wider for it.
    auto* center = new QHBoxLayout;
    center->addWidget(m_lblCostCenter);
    center->addWidget(m_dbcInvoice[1]);
    center->addStretch(1);
    header->addLayout(center, row, 2, 1, 4);
    m_lblCostCenter->hide();
    // The calendar button opens the calendar while an invoice is keyed; browsing, it holds no focus.
    connect(calendar, &QToolButton::clicked, this, [this] {
        if (m_host.recordMode() != ModuleMode::Browse)
            openCalendar();
        else if (auto* window = moduleWindow())
            window->focusHideCursor();
    });
    layout->addLayout(header);

    auto* line = new QGridLayout;
    line->addWidget(label(this, "lblItemCaption", 583), 0, 0);
    line->addWidget(label(this, "lblQuantityCaption", 571), 0, 1);
    line->addWidget(label(this, "lblUnitCaption", 572), 0, 2);
    line->addWidget(label(this, "lblPriceCaption", 573), 0, 3);
    line->addWidget(m_dbcInvoice[2], 1, 0);
    line->addWidget(m_txtInvoice[Quantity], 1, 1);
    line->addWidget(m_txtInvoice[Unit], 1, 2);
    line->addWidget(m_txtInvoice[Price], 1, 3);
    line->addWidget(m_lblInvoice[5], 1, 4);
    line->setColumnStretch(0, 3);
    layout->addLayout(line);

    m_lineColumns = new GridColumns(m_lines,
                                    {{"Description", LoadResString(570), true, GridColumn::Plain, 3000},
                                     {"Quantity", "Qty", true, GridColumn::Plain, 600},
                                     {"Unit", LoadResString(572), true, GridColumn::Plain, 600},
                                     {"Price", LoadResString(573), true, GridColumn::Amount, 900},
                                     {"Total", "Total", true, GridColumn::Amount, 1000}},
                                    this);
    m_dbgInvoice = new DataGrid(this);
    m_dbgInvoice->setObjectName("dbgInvoice");
    m_dbgInvoice->setColumns(m_lineColumns);
    m_dbgInvoice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgInvoice->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_dbgInvoice, 1);

    auto* totals = new QGridLayout;
    totals->addWidget(label(this, "lblCommentsCaption", 268), 0, 0);
    totals->addWidget(m_txtInvoice[Comments], 0, 1);
    const int totalCaptions[] = {0, 600, 599, 0};
    for (int i = 6; i <= 9; ++i) {
        QLabel* caption = i == 7   ? label(this, indexed("lblStateTax", 1), totalCaptions[i - 6])
                          : i == 8 ? label(this, indexed("lblFederalTax", 1), totalCaptions[i - 6])
                                   : label(this, indexed("lblTotalCaption", i), totalCaptions[i - 6]);
        if (i == 6)
            caption->setText("Subtotal");
        if (i == 9)
            caption->setText("Total");
        totals->addWidget(caption, i - 6, 2);
        totals->addWidget(m_lblInvoice[i], i - 6, 3);
    }
    totals->setColumnStretch(1, 1);
    layout->addLayout(totals);

    m_cmdPrint = new QPushButton(this);
    m_cmdPrint->setObjectName("cmdPrint");
    m_cmdPrint->setProperty("Tag", "264");
    m_cmdPrint->hide();
    totals->addWidget(m_cmdPrint, 4, 3);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { PrintInvoice(1); });

    QWidget* order[] = {m_dbcInvoice[0], m_txtInvoice[0],  m_txtInvoice[1],  m_txtInvoice[2],
                        m_txtInvoice[3], m_txtInvoice[4],  m_dbcInvoice[1],  m_txtInvoice[5],
                        m_txtInvoice[6], m_txtInvoice[7],  m_txtInvoice[8],  m_dbcInvoice[2],
                        m_txtInvoice[9], m_txtInvoice[10], m_txtInvoice[11], m_txtInvoice[12],
                        m_cmdPrint};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void InvoiceTab::refreshLists()
{
    // The customer list can be long: its first page is read now, the rest as the keys reach it.
    const QString customer = m_dbcInvoice[0]->currentText();
    if (auto read = m_customers->refresh(); !read)
        m_host.showError(read.error().message());
    m_dbcInvoice[0]->setCurrentIndex(-1);
    m_dbcInvoice[0]->setEditText(customer);
    const QString item = m_dbcInvoice[2]->currentText();
    m_dbcInvoice[2]->clear();
    if (auto items = SalesItems::descriptions(m_host.othersDb(), m_host.itemOrder()))
        m_dbcInvoice[2]->addItems(items.value());
    m_dbcInvoice[2]->setEditText(item);
    m_listsStale = false;
}

bool InvoiceTab::prepare()
{
    auto hasAccount = SalesItems::defaultItemHasAccount(m_host.othersDb());
    if (hasAccount && !hasAccount.value()) {
        MsgBox(LoadResString(ReceivablesText::DefaultItemNeedsAccount), vbInformation,
               LoadResString(ReceivablesText::Receivables));
        // Where the account is given: the Items tab, once this switch has ended.
        QMetaObject::invokeMethod(
            this, [this] { m_host.showItems(); }, Qt::QueuedConnection);
        return false;
    }
    if (m_listsStale)
        refreshLists();
    showTaxWording();
    showCostCenters();
    return true;
}

void InvoiceTab::showTaxWording()
{
    // Canada names its two taxes GST/HST and PST; elsewhere they are the federal and state tax.
    const bool canada = SystemRs().text("Version").trimmed().toUpper() == "CANADA";
    const struct {
        const char* name;
        int canadian;
        int other;
    } captions[] = {{"lblFederalTax(0)", 593, 597},
                    {"lblStateTax(0)", 594, 598},
                    {"lblFederalTax(1)", 595, 599},
                    {"lblStateTax(1)", 596, 600}};
    for (const auto& c : captions) {
        if (auto* caption = findChild<QLabel*>(c.name))
            caption->setText(LoadResString(canada ? c.canadian : c.other));
    }
}

void InvoiceTab::openCalendar()
{
    BoxDialogs::openCalendar(m_txtInvoice[Date], 980, -1000, parentWidget(), nullptr);
}

void InvoiceTab::showCostCenters()
{
    const bool centers = SystemRs().isYes("CostCenter");
    m_lblCostCenter->setVisible(centers);
    m_dbcInvoice[1]->setVisible(centers);
    if (!centers)
        return;
    const QString chosen = m_dbcInvoice[1]->currentData().toString();
    m_dbcInvoice[1]->clear();
    auto r = Db::exec(m_host.generalDb(), "SELECT [Name], [ID] FROM [Cost Center] ORDER BY [Name]");
    if (!r) {
        m_host.showError(r.error().message());
        return;
    }
    while (r.value().next())
        m_dbcInvoice[1]->addItem(r.value().value(0).toString(), r.value().value(1).toString());
    m_dbcInvoice[1]->setCurrentIndex(chosen.isEmpty() ? -1 : m_dbcInvoice[1]->findData(chosen));
}

void InvoiceTab::PrintInvoice(int)
{
    // The Print button took the keys from the price box: the line that leaving it writes is on the
    // invoice before anything of it is read for the print. A line still in the boxes (the keys in
    // another of them) is asked about as Save asks, so that the paper holds the lines the books
    // will.
    if (!writeLineLeft() || !lineBoxesSettled(LineAsker::Print))
        return;
    if (m_txtInvoice[Date]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Enter an invoice date."), vbInformation);
        m_txtInvoice[Date]->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto date = DateText::parse(m_txtInvoice[Date]->text().trimmed());
    if (!date) {
        checkBox(Date);
        return;
    }
    InvoicePrint::Invoice inv;
    inv.number = m_invoiceNumber;
    inv.customerName = m_dbcInvoice[0]->currentText();
    for (int i = 0; i < 3; ++i) {
        inv.customerAddress[i] = m_lblInvoice[i]->text();
        inv.shipToAddress[i] = m_txtInvoice[i + 1]->text();
    }
    inv.shipToName = m_txtInvoice[ShipTo]->text();
    inv.date = *date;
    inv.purchaseOrder = m_txtInvoice[5]->text();
    inv.terms = m_txtInvoice[6]->text();
    inv.comments = m_txtInvoice[Comments]->text();
    inv.localTax = Currency::parse(m_lblInvoice[7]->text()).value_or(Currency());
    inv.federalTax = Currency::parse(m_lblInvoice[8]->text()).value_or(Currency());
    inv.total = Currency::parse(m_lblInvoice[9]->text()).value_or(Currency());
    SystemRecord& system = SystemRs();
    InvoicePrint::Letterhead head{system.text("Name"),
                                  system.text("Street"),
                                  system.text("City"),
                                  system.text("State"),
                                  system.text("Zipcode"),
                                  system.text("Phone"),
                                  system.text("Version").trimmed().toUpper() == "CANADA"};
    auto stored = Db::scalar(m_host.generalDb(), "SELECT [Preprinted Invoice] FROM [System] LIMIT 1");
    const bool preprinted = stored && stored.value().toBool();
    ReportJob job;
    InvoicePrint::prepare(job, inv, head, preprinted, QDir(programFolder()).filePath("Reports"),
                          OthersDbPath());
    if (auto printed = runReport(job); !printed)
        MsgBox(printed.error().message(), vbCritical, LoadResString(379));
}

void InvoiceTab::setEditable(bool editable)
{
    m_cmdPrint->setVisible(editable);
    for (QLineEdit* b : m_txtInvoice)
        b->setReadOnly(!editable);
    for (QComboBox* c : m_dbcInvoice)
        c->setEnabled(editable);
}

void InvoiceTab::clearEntry(bool keepProposed)
{
    m_lines->setQuery(linesOf(-1));
    m_lines->refresh();
    DetailRowPending = false;
    m_lineKeyed = false;
    m_lineLeft = false;
    for (QLabel* l : m_lblInvoice)
        l->clear();
    for (QComboBox* c : m_dbcInvoice) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // The next invoice is proposed the date and the rates of this one; its line boxes start empty,
    // so that no line of it is written with this one's quantity or price.
    for (int i = 0; i <= 11; ++i) {
        const bool proposed = i == Date || i == LocalRate || i == FederalRate;
        if (!keepProposed || !proposed)
            m_txtInvoice[i]->clear();
    }
    LineRevenueAccount.clear();
    m_invoiceNumber = 0;
    m_headerCustomer.reset();
}

void InvoiceTab::NewRecord()
{
    auto count = Customers::count(m_host.othersDb());
    if (count && count.value() == 0) {
        MsgBox(LoadResString(ReceivablesText::NoCustomerOnRecord), vbInformation,
               LoadResString(ReceivablesText::Receivables));
        return;
    }
    const std::optional<qint32> customer =
        m_host.currentCustomer() ? m_host.currentCustomer() : std::optional<qint32>(customerId(0));
    auto defaults = SalesInvoice::defaults(m_host.generalDb());
    if (!defaults) {
        m_host.showError(defaults.error().message());
        return;
    }
    auto number = InvoiceNumbers::reserve(m_host.othersDb(), m_host.generalPath(), customer.value_or(0));
    if (!number) {
        if (number.error().kind != ErrorKind::ReadOnly)
            MsgBox(number.error().message(), vbInformation, LoadResString(ReceivablesText::Receivables));
        return;
    }
    m_invoiceNumber = number.value();
    NextLineNumber = 1;
    m_host.enterEntryMode(ModuleMode::Add);
    setEditable(true);
    if (m_listsStale)
        refreshLists();
    m_dbcInvoice[0]->setCurrentIndex(-1);
    m_dbcInvoice[0]->setEditText(QString());
    m_lblInvoice[3]->setText(QString::number(m_invoiceNumber));
    m_txtInvoice[LocalRate]->setText(defaults->localRate);
    m_txtInvoice[FederalRate]->setText(defaults->federalRate);
    if (m_txtInvoice[Date]->text().trimmed().isEmpty())
        m_txtInvoice[Date]->setText(DateText::formatShort(QDate::currentDate()));
    m_txtInvoice[Comments]->setText(defaults->comments);
    m_lines->setQuery(linesOf(m_invoiceNumber));
    m_lines->refresh();
    if (QPushButton* accept = m_host.acceptButton())
        accept->setEnabled(false);
    m_dbcInvoice[0]->setFocus(Qt::OtherFocusReason);
}

std::optional<Customers::Listed> InvoiceTab::chosenCustomer()
{
    QComboBox* box = m_dbcInvoice[0];
    const QString name = box->currentText();
    if (name.isEmpty())
        return std::nullopt;
    const int row = box->currentIndex();
    if (row >= 0 && box->itemText(row).compare(name, Qt::CaseInsensitive) == 0)
        return Customers::Listed{customerId(row), box->itemText(row)};
    // A name typed that the pages read so far may not hold; or the first letters of a name, which
    // name the first customer they begin, as the box completed them.
    auto found = Customers::named(m_host.othersDb(), name);
    if (found && !found.value()) {
        auto first = Customers::firstNameFrom(m_host.othersDb(), name);
        if (!first)
            found = first.error();
        else if (first.value() && first.value()->startsWith(name, Qt::CaseInsensitive))
            found = Customers::named(m_host.othersDb(), *first.value());
    }
    if (!found) {
        m_host.showError(found.error().message());
        return std::nullopt;
    }
    return found.value();
}

void InvoiceTab::placeChosenRow()
{
    QComboBox* box = m_dbcInvoice[0];
    const QString name = box->currentText();
    if (name.isEmpty()
        || (box->currentIndex() >= 0
            && box->itemText(box->currentIndex()).compare(name, Qt::CaseInsensitive) == 0))
        return;
    int row = box->findText(name, Qt::MatchFixedString);
    if (row < 0) {
        auto before = Customers::countBefore(m_host.othersDb(), name);
        if (!before || before.value() >= std::numeric_limits<int>::max())
            return;
        row = int(before.value());
        m_customers->readThrough(row);
        if (row >= box->count() || box->itemText(row).compare(name, Qt::CaseInsensitive) != 0)
            row = box->findText(name, Qt::MatchFixedString);
    }
    if (row >= 0)
        box->setCurrentIndex(row);
}

qint32 InvoiceTab::customerId(int row) const
{
    return m_customers->value(row, "ID").toInt();
}

void InvoiceTab::readOnFor(QKeyEvent* key)
{
    QComboBox* box = m_dbcInvoice[0];
    m_letterTyped = false;
    if (box->view()->isVisible())
        return;
    // The arrows and the list go on from the customer the box names.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_F4)
        placeChosenRow();
    // Down from the last row read goes on to the next page.
    if (key->key() == Qt::Key_Down && !(key->modifiers() & Qt::AltModifier)) {
        if (box->currentIndex() + 1 >= box->count() && m_customers->canFetchMore())
            m_customers->fetchMore();
        return;
    }
    // A typed letter completes the name once it is in the box (completeName).
    const QString typed = key->text();
    if (typed.isEmpty() || !typed[0].isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    m_letterTyped = true;
}

void InvoiceTab::completeName()
{
    QLineEdit* edit = m_dbcInvoice[0]->lineEdit();
    const QString typed = edit->text();
    if (typed.isEmpty() || edit->cursorPosition() != typed.size())
        return;
    // The customer may stand beyond the pages read so far: the name is looked for in the book.
    auto first = Customers::firstNameFrom(m_host.othersDb(), typed);
    if (!first || !first.value() || !first.value()->startsWith(typed, Qt::CaseInsensitive))
        return;
    // The rest of the name is added selected, so that the next letter typed replaces it.
    const QString name = *first.value();
    edit->setText(typed + name.mid(typed.size()));
    edit->setSelection(int(typed.size()), int(name.size() - typed.size()));
}

void InvoiceTab::customerChosen()
{
    const std::optional<Customers::Listed> chosen = chosenCustomer();
    if (!chosen)
        return;
    // The box names the customer as stored, also one not read into its list yet.
    QComboBox* box = m_dbcInvoice[0];
    if (box->currentIndex() < 0 || box->itemText(box->currentIndex()) != chosen->name) {
        box->setCurrentIndex(box->findText(chosen->name, Qt::MatchFixedString));
        box->setEditText(chosen->name);
    }
    if (m_headerCustomer == chosen->id)
        return;
    auto customer = Customers::find(m_host.othersDb(), chosen->id);
    if (!customer || !customer.value())
        return;
    const Customers::Customer& c = *customer.value();
    m_headerCustomer = chosen->id;
    m_lblInvoice[0]->setText(c.address1);
    m_lblInvoice[1]->setText(c.address2);
    m_lblInvoice[2]->setText(c.address3);
    m_txtInvoice[0]->setText(c.companyName);
    m_txtInvoice[1]->setText(c.address1);
    m_txtInvoice[2]->setText(c.address2);
    m_txtInvoice[3]->setText(c.address3);
    m_txtInvoice[6]->setText(c.terms);
}

void InvoiceTab::customerGone()
{
    // The invoice keeps its header and lines; the list shows the customers as they stand, and the
    // next customer chosen fills the header afresh.
    m_dbcInvoice[0]->setCurrentIndex(-1);
    m_dbcInvoice[0]->setEditText(QString());
    m_headerCustomer.reset();
    refreshLists();
    m_dbcInvoice[0]->setFocus(Qt::OtherFocusReason);
}

void InvoiceTab::itemChosen()
{
    const QString text = m_dbcInvoice[2]->currentText();
    if (text.isEmpty())
        return;
    auto item = SalesItems::forLine(m_host.othersDb(), text);
    if (!item) {
        m_host.showError(item.error().message());
        return;
    }
    if (!item.value())
        return;
    if (item.value()->description.compare(text, Qt::CaseInsensitive) == 0) {
        m_txtInvoice[Unit]->setText(item.value()->unit);
        if (!item.value()->price.isEmpty())
            m_txtInvoice[Price]->setText(item.value()->price);
    }
    LineRevenueAccount = item.value()->revenueAccount;
    if (LineRevenueAccount.trimmed().isEmpty())
        m_host.showError(LoadResString(ReceivablesText::DefaultItemNeedsAccount));
}

void InvoiceTab::showRefusal(const Error& error, QWidget* focus)
{
    if (error.kind == ErrorKind::ReadOnly)
        return;
    MsgBox(error.message(),
           error.kind == ErrorKind::Conflict ? vbExclamation
           : error.number                    ? vbInformation
                                             : vbOKOnly,
           errorTitle(error, LoadResString(ReceivablesText::Receivables)));
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(focus))
            box->selectAll();
    }
}

bool InvoiceTab::writeLine(bool goOn)
{
    if (m_dbcInvoice[2]->currentText().isEmpty()) {
        m_dbcInvoice[2]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (LineRevenueAccount.isEmpty())
        itemChosen();
    auto line =
        InvoiceLines::write(m_host.othersDb(), m_invoiceNumber,
                            {m_dbcInvoice[2]->currentText(), m_txtInvoice[Quantity]->text(),
                             m_txtInvoice[Unit]->text(), m_txtInvoice[Price]->text(), LineRevenueAccount},
                            NextLineNumber);
    if (!line) {
        showRefusal(line.error(), line.error().number ? m_txtInvoice[Price] : m_txtInvoice[Unit]);
        return false;
    }
    DetailRowPending = false;
    m_lineKeyed = false;
    if (line->priced()) {
        ++NextLineNumber;
        m_lblInvoice[5]->setText(line->total->format());
    } else {
        m_lblInvoice[5]->clear();
        m_txtInvoice[Unit]->clear();
    }
    m_lines->refresh();
    UpdateInvLabels();
    if (goOn)
        m_txtInvoice[Comments]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool InvoiceTab::writeLineLeft()
{
    const bool clickedAway = std::exchange(m_lineLeftByClick, false);
    if (std::exchange(m_lineLeft, false) && DetailRowPending && m_lineKeyed)
        return writeLine(!clickedAway);
    return true;
}

void InvoiceTab::UpdateInvLabels()
{
    auto local = InvoiceLines::readNumber(m_txtInvoice[LocalRate]->text());
    auto federal = InvoiceLines::readNumber(m_txtInvoice[FederalRate]->text());
    if (!local || !federal)
        return;
    auto totals = InvoiceLines::totals(m_host.othersDb(), m_invoiceNumber, local.value(), federal.value());
    if (!totals) {
        m_host.showError(totals.error().message());
        return;
    }
    m_lblInvoice[6]->setText(totals->subtotal.format());
    // An empty rate box shows its tax as a bare "0".
    m_lblInvoice[7]->setText(local.value() ? totals->localTax.format() : QStringLiteral("0"));
    m_lblInvoice[8]->setText(federal.value() ? totals->federalTax.format() : QStringLiteral("0"));
    m_lblInvoice[9]->setText(totals->total.format());
    if (QPushButton* accept = m_host.acceptButton())
        accept->setEnabled(totals->lines > 0);
}

bool InvoiceTab::checkBox(int index)
{
    const QString text = m_txtInvoice[index]->text().trimmed();
    if (index == Date) {
        if (text.isEmpty())
            return true;
        if (DateText::parse(text))
            return true;
        MsgBox(LoadResString(ReceivablesText::EnterValidDate), vbInformation,
               LoadResString(ReceivablesText::Receivables));
        m_txtInvoice[Date]->setText(DateText::formatShort(QDate::currentDate()));
        m_txtInvoice[Date]->setFocus(Qt::OtherFocusReason);
        m_txtInvoice[Date]->selectAll();
        return false;
    }
    if (auto number = InvoiceLines::readNumber(text); !number) {
        MsgBox(number.error().message(), vbInformation, LoadResString(ReceivablesText::Receivables));
        m_txtInvoice[index]->setFocus(Qt::OtherFocusReason);
        m_txtInvoice[index]->selectAll();
        return false;
    }
    return true;
}

void InvoiceTab::accept()
{
    if (m_host.recordMode() == ModuleMode::Browse || m_invoiceNumber == 0)
        return;
    // The invoice is stored as it is shown: a line still in the line boxes is added only when the
    // user says so, and then shown with its totals before anything is saved; totals that no
    // longer match the rates as typed are shown again first.
    if (!lineBoxesSettled(LineAsker::Save) || !totalsShownAreCurrent())
        return;
    const std::optional<Customers::Listed> customer = chosenCustomer();
    SalesInvoice::Request r;
    r.othersDb = m_host.othersDb();
    r.generalPath = m_host.generalPath();
    r.invoiceNumber = m_invoiceNumber;
    r.customerId = customer ? customer->id : 0;
    r.customerName = customer ? customer->name : QString();
    r.costCenter = !m_dbcInvoice[1]->isHidden() && m_dbcInvoice[1]->currentIndex() >= 0
                       ? m_dbcInvoice[1]->currentData().toString()
                       : QString();
    r.shipToName = m_txtInvoice[0]->text();
    for (int i = 0; i < 3; ++i)
        r.shipToAddress[i] = m_txtInvoice[i + 1]->text();
    r.date = m_txtInvoice[Date]->text();
    r.purchaseOrder = m_txtInvoice[5]->text();
    r.terms = m_txtInvoice[6]->text();
    r.localRate = m_txtInvoice[LocalRate]->text();
    r.federalRate = m_txtInvoice[FederalRate]->text();
    r.comments = m_txtInvoice[Comments]->text();
    auto saved = SalesInvoice::save(r);
    if (!saved) {
        if (SalesInvoice::isNoCustomer(saved.error())) {
            m_dbcInvoice[0]->setFocus(Qt::OtherFocusReason);
            return;
        }
        QWidget* focus =
            saved.error().number == ReceivablesText::EnterValidDate ? m_txtInvoice[Date] : nullptr;
        showRefusal(saved.error(), focus);
        if (saved.error().kind == ErrorKind::Conflict
            && saved.error().text == SalesInvoice::customerGoneText(r.customerName.trimmed()))
            customerGone();
        return;
    }
    clearEntry(true);
    setEditable(false);
    m_host.leaveEntryMode();
}

bool InvoiceTab::lineBoxesSettled(LineAsker asker)
{
    const QString description = m_dbcInvoice[2]->currentText().trimmed();
    const QString quantity = m_txtInvoice[Quantity]->text().trimmed();
    const QString price = m_txtInvoice[Price]->text().trimmed();
    if (!m_lineKeyed || (description.isEmpty() && quantity.isEmpty() && price.isEmpty()))
        return true;
    QString line = "\"" + description + "\"";
    if (!quantity.isEmpty() && !price.isEmpty())
        line += " (" + quantity + " x " + price + ")";
    const QString choice =
        asker == LineAsker::Save
            ? QStringLiteral(
                "Add it to the invoice? Yes adds it and shows the new totals, to be saved by the "
                "next Save; No saves the invoice as shown, without it.")
            : QStringLiteral("Add it to the invoice before printing? Yes adds it and prints the invoice with "
                             "it; No prints the invoice as shown, without it.");
    const int answer =
        MsgBox("The line " + line + " is still in the line boxes and is not on the invoice.\n" + choice,
               vbYesNoCancel + vbQuestion, LoadResString(ReceivablesText::Receivables));
    // No leaves the line out of this Save or Print only: it stays in the boxes, and leaving the
    // price box, or the next Save or Print, still writes it or asks about it.
    if (answer == vbNo)
        return true;
    // Cancel leaves the keys where they were, in the line (Save's button gives them back itself).
    if (answer != vbYes) {
        if (asker == LineAsker::Print)
            keysBackFromPrint();
        return false;
    }
    return writeLine() && asker == LineAsker::Print;
}

void InvoiceTab::keysBackFromPrint()
{
    ModuleFocus::keysBackFrom(m_cmdPrint, std::exchange(m_printTookFrom, nullptr));
}

bool InvoiceTab::totalsShownAreCurrent()
{
    QStringList shown;
    for (int i = 6; i <= 9; ++i)
        shown << m_lblInvoice[i]->text();
    // No line written, no totals shown: the save refuses the invoice itself.
    if (shown.join(QString()).isEmpty())
        return true;
    UpdateInvLabels();
    for (int i = 6; i <= 9; ++i) {
        if (m_lblInvoice[i]->text() != shown[i - 6]) {
            MsgBox(QStringLiteral("The totals were worked out again for the tax rates as typed. Nothing was "
                                  "saved: check the totals, then save."),
                   vbInformation, LoadResString(ReceivablesText::Receivables));
            return false;
        }
    }
    return true;
}

void InvoiceTab::cancel()
{
    abandon();
    m_host.leaveEntryMode();
}

bool InvoiceTab::holdsStagedLines() const
{
    return m_invoiceNumber != 0 && m_lines->rowCount() > 0;
}

void InvoiceTab::abandon()
{
    if (m_invoiceNumber != 0) {
        if (auto given = InvoiceNumbers::cancel(m_host.othersDb(), m_host.generalPath(), m_invoiceNumber,
                                                m_txtInvoice[Comments]->text());
            !given)
            m_host.showError(given.error().message());
    }
    if (QPushButton* accept = m_host.acceptButton())
        accept->setEnabled(true);
    clearEntry(false);
    setEditable(false);
}

bool InvoiceTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool entering = m_host.recordMode() != ModuleMode::Browse;
    int index = -1;
    for (int i = 0; i < 13; ++i) {
        if (watched == m_txtInvoice[i])
            index = i;
    }
    if (type == QEvent::MouseButtonPress && watched == m_dbcInvoice[0] && entering)
        placeChosenRow();
    // A click into a box while browsing starts a new invoice (New checks the rights).
    if (type == QEvent::MouseButtonPress && index >= 0 && !entering && isVisible()) {
        NewRecord();
        return true;
    }
    if (type == QEvent::MouseButtonDblClick && index == Date && entering) {
        openCalendar();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    const bool itemBox = watched == m_dbcInvoice[2] || watched == m_dbcInvoice[2]->lineEdit();
    const bool customerBox = watched == m_dbcInvoice[0] || watched == m_dbcInvoice[0]->lineEdit();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = vbKeyCode(key->key());
        // The box hands its keys on to its line edit itself: they are seen here on the box.
        if (watched == m_dbcInvoice[0])
            readOnFor(key);
        if (code == VbKey::PageDown || code == VbKey::Escape || code == VbKey::PageUp) {
            if (auto* window = moduleWindow())
                window->DataKeyPress(code, 0);
            return true;
        }
        if (index == Date && key->key() == Qt::Key_F2 && entering) {
            openCalendar();
            return true;
        }
        if (index >= 0 && (code == VbKey::Down || code == VbKey::Up)) {
            QWidget* next = nullptr;
            QWidget* center = m_dbcInvoice[1]->isVisible() ? m_dbcInvoice[1] : nullptr;
            if (code == VbKey::Down && index < Comments)
                next = index == FederalRate      ? static_cast<QWidget*>(m_dbcInvoice[2])
                       : index == Date && center ? center
                                                 : m_txtInvoice[index + 1];
            if (code == VbKey::Up && index > 0)
                next = index == Quantity      ? static_cast<QWidget*>(m_dbcInvoice[2])
                       : index == 5 && center ? center
                                              : m_txtInvoice[index - 1];
            if (next)
                next->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if ((customerBox || itemBox) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            (customerBox ? m_txtInvoice[ShipTo] : m_txtInvoice[Quantity])->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Enter in the cost-center list keeps its choice and goes on to the box below it, as
        // Down from the date reaches the list.
        if (watched == m_dbcInvoice[1] && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_txtInvoice[5]->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    // A box left with the window (a click on another window, a shortcut opening one) keeps its
    // rules for when it is left within the window.
    if (!entering || !focusMovedWithin(event))
        return false;
    if (type == QEvent::FocusIn) {
        if (itemBox || index == Quantity || index == Unit || index == Price)
            DetailRowPending = true;
        if (index == Price && m_txtInvoice[Quantity]->text().trimmed().isEmpty()) {
            m_txtInvoice[Price]->clear();
            // No price without a quantity: the focus goes on the way it came, to the comments
            // or, walking back, to the unit.
            QLineEdit* next = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason
                                  ? m_txtInvoice[Unit]
                                  : m_txtInvoice[Comments];
            QMetaObject::invokeMethod(
                next, [next] { next->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
        return false;
    }
    // FocusOut
    if (QApplication::focusWidget() == m_cmdPrint)
        m_printTookFrom = customerBox ? m_dbcInvoice[0]
                          : itemBox   ? m_dbcInvoice[2]
                                      : static_cast<QWidget*>(watched);
    if (customerBox)
        customerChosen();
    else if (itemBox)
        itemChosen();
    else if (index == Date || index == LocalRate || index == FederalRate || index == Quantity) {
        if (checkBox(index) && index != Date && index != Quantity)
            UpdateInvLabels();
    } else if (index == Price && DetailRowPending && m_lineKeyed) {
        // Only a line keyed since the last one was written is written: the focus passing back
        // and forth over the boxes writes nothing. The box left for Save (a click on it or its
        // Alt key) writes nothing either: Save asks about the line before anything is written,
        // whichever line box had the keys, and writes it only on Yes.
        if (QApplication::focusWidget() == m_host.acceptButton())
            return false;
        if (checkBox(Price)) {
            m_lineLeft = true;
            m_lineLeftByClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            QMetaObject::invokeMethod(
                this, [this] { writeLineLeft(); }, Qt::QueuedConnection);
        }
    }
    return false;
}

} // namespace Receivables
