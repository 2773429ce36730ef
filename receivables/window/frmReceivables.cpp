/*
 * Runs the receivables module window: Load opens the General database and the others database
 * under this window's own connection names, removes invoice drafts left behind when no other copy
 * has the window open, then makes the five tabs and connects their change signals. Each tab gets
 * the window as its ReceivablesHost, and through it the two connections, the customer current on
 * the Customers tab and the entry-mode switches. The destructor closes both connections, and
 * closing abandons an invoice still being entered.
 */
#include "receivables/window/frmReceivables.h"

#include "journal/PostingNotice.h"
#include "ledger/GeneralOpening.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "receivables/InvoiceDrafts.h"
#include "receivables/window/CustomersTab.h"
#include "receivables/window/InvoiceTab.h"
#include "receivables/window/ItemsTab.h"
#include "receivables/window/PaymentTab.h"
#include "receivables/window/ReportsTab.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QCloseEvent>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

// Connection names of this window's own, opened in Load and closed in the destructor.
const QString frmReceivables::OthersConnection = QStringLiteral("ReceivablesDb");
const QString frmReceivables::GeneralConnection = QStringLiteral("ReceivablesGeneralDb");

using namespace Receivables;

frmReceivables::frmReceivables(QWidget* parent) : ModuleWindow(recordToolbar(), 1051, parent)
{
    setObjectName("frmReceivables");
    setProperty("Tag", "556");
    // A closed window is deleted, and its destructor then closes the two connections.
    setAttribute(Qt::WA_DeleteOnClose);
}

frmReceivables::~frmReceivables()
{
    Db::close(OthersConnection);
    Db::close(GeneralConnection);
}

frmReceivables* frmReceivables::open()
{
    auto* window = new frmReceivables;
    // loadedOrNone gets the window and whether Load succeeded, so a failed load shows no window.
    return loadedOrNone(window, window->Load());
}

bool frmReceivables::Load()
{
    showStatusTitle(LoadResString(555));
    auto general = openGeneralDatabase(GeneralConnection);
    if (!general) {
        MsgBox(general.error().message(), vbCritical);
        return false;
    }
    // The others database is prepared before its connection is opened.
    if (auto prepared = PrepareOthersDb(OthersDbPath()); !prepared) {
        MsgBox(prepared.error().message(), vbCritical);
        return false;
    }
    if (auto others = Db::open(OthersDbPath(), OthersConnection); !others) {
        MsgBox(others.error().message(), vbCritical);
        return false;
    }
    // Invoices a program left in entry when it was killed are removed, unless another program
    // has this window open.
    m_windowLock = std::make_unique<InvoiceDrafts::WindowLock>(OthersDbPath());
    if (m_windowLock->alone()) {
        (void)InvoiceDrafts::removeLeft(othersDb(), GeneralDbPath());
        m_windowLock->share();
    }

    // ReportsTab's constructor already reads othersDb(), so the tabs can only be made once both
    // connections are open.
    m_customers = new CustomersTab(*this);
    m_invoice = new InvoiceTab(*this);
    m_payment = new PaymentTab(*this);
    m_reports = new ReportsTab(*this);
    m_items = new ItemsTab(*this);
    addTab(m_customers, 557);
    addTab(m_invoice, 429);
    addTab(m_payment, 430);
    addTab(m_reports, 177);
    addTab(m_items, 558);
    LocalizeForm(this);

    // A change of customers updates the count and the invoice tab's lists; a change of items
    // updates those lists too.
    connect(m_customers, &CustomersTab::customersChanged, this, [this] {
        showCustomerCount();
        m_invoice->listsChanged();
    });
    connect(m_items, &ItemsTab::itemsChanged, m_invoice, &InvoiceTab::listsChanged);

    m_customers->load();
    showCustomerCount();
    startTabs();
    // An entry posted anywhere in the program may move the balances the shown tab lists.
    connect(&PostingNotice::instance(), &PostingNotice::posted, this, [this] { showCurrentNumbers(); });
    return true;
}

void frmReceivables::showCustomerCount()
{
    showRecordCount(LoadResString(557) + ": " + QLocale().toString(qlonglong(m_customers->customerCount())));
}

QSqlDatabase frmReceivables::othersDb() const
{
    // With false the connection is looked up by name and not opened again.
    return QSqlDatabase::database(OthersConnection, false);
}

QSqlDatabase frmReceivables::generalDb() const
{
    return QSqlDatabase::database(GeneralConnection, false);
}

QString frmReceivables::generalPath() const
{
    return GeneralDbPath();
}

std::optional<qint32> frmReceivables::currentCustomer() const
{
    // The tabs may not exist yet while Load is running.
    return m_customers ? m_customers->currentId() : std::nullopt;
}

void frmReceivables::enterEntryMode(qint16 mode)
{
    RecordMode = mode;
    AddEditMode();
}

void frmReceivables::leaveEntryMode()
{
    AcceptCancelMode();
    focusHideCursor();
}

QPushButton* frmReceivables::acceptButton() const
{
    return ModuleWindow::acceptButton();
}

bool frmReceivables::customersSortedDescending() const
{
    // Only an order of exactly "DESC" counts as descending.
    return m_customers && m_customers->SortOrder == QLatin1String("DESC");
}

QString frmReceivables::itemOrder() const
{
    return m_items ? m_items->itemOrder() : QString();
}

void frmReceivables::showItems()
{
    tabControl()->setCurrentIndex(tabControl()->indexOf(m_items));
}

void frmReceivables::showError(const QString& text)
{
    MsgBox(text);
}

void frmReceivables::closing()
{
    // An invoice being entered is given up: its row and lines go, its number comes back.
    if (m_invoice && m_invoice->invoiceNumber() != 0)
        m_invoice->abandon();
}
