/*
 * Builds the payables window and keeps it working. open() constructs it and runs Load, which opens
 * the general and Others databases under two fixed connection names, creates the four tabs, links
 * them to each other and wires their signals to the toolbar, tab bar, status count and report
 * lists, then loads the vendors. The destructor closes both connections. The PayablesHost methods
 * give the tabs those connections, the integration settings and the base window's entry-mode
 * switches.
 */
#include "payables/window/frmPayable.h"

#include "journal/PostingNotice.h"
#include "ledger/GeneralOpening.h"
#include "payables/PayablesSources.h"
#include "payables/window/InvoiceTab.h"
#include "payables/window/PaymentTab.h"
#include "payables/window/ReportsTab.h"
#include "payables/window/VendorsTab.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"

#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

const QString frmPayable::OthersConnection = QStringLiteral("PayablesDb");
const QString frmPayable::GeneralConnection = QStringLiteral("PayablesGeneralDb");

frmPayable::frmPayable(QWidget* parent) : ModuleWindow(recordToolbar(), 1041, parent)
{
    setObjectName("frmPayable");
    setProperty("Tag", "335");
    setAttribute(Qt::WA_DeleteOnClose);
}

frmPayable::~frmPayable()
{
    Db::close(OthersConnection);
    Db::close(GeneralConnection);
}

frmPayable* frmPayable::open()
{
    auto* window = new frmPayable;
    return loadedOrNone(window, window->Load());
}

bool frmPayable::Load()
{
    // Each failed open shows its error and returns false before any tab exists.
    showStatusTitle(LoadResString(427));
    auto general = openGeneralDatabase(GeneralConnection);
    if (!general) {
        MsgBox(general.error().message(), vbCritical);
        return false;
    }
    auto others = PayablesOpening::openOthersDatabase(OthersConnection);
    if (!others) {
        MsgBox(others.error().message(), vbCritical);
        return false;
    }

    m_vendors = new VendorsTab(*this);
    m_invoice = new InvoiceTab(*this);
    m_payment = new PaymentTab(*this);
    m_reports = new ReportsTab(*this);
    // Both links need the other tab already made: invoices read the payment tab's check-number
    // box, and reports list from the vendors tab's source.
    m_invoice->setCheckNumberHolder(m_payment->checkNumberBox());
    m_reports->setVendorSource(m_vendors->vendors());
    addTab(m_vendors, 428);
    addTab(m_invoice, 429);
    addTab(m_payment, 430);
    addTab(m_reports, 177);
    LocalizeForm(this);

    connect(m_vendors, &VendorsTab::vendorsChanged, this, [this] {
        showVendorCount();
        m_reports->refreshLists();
    });
    // While Find's lookup panel is open, the toolbar is hidden and the tab bar disabled, so the
    // tab cannot be left mid-lookup.
    connect(m_vendors, &VendorsTab::lookupShown, this, [this](bool shown) {
        toolbar()->setVisible(!shown);
        tabControl()->tabBar()->setEnabled(!shown);
    });
    connect(m_payment, &PaymentTab::paymentPosted, this, [this] { m_reports->refreshLists(); });
    // Any switch of tab resets CheckPrinted.
    connect(tabControl(), &QTabWidget::currentChanged, this, [this] { CheckPrinted = false; });

    // The vendors are loaded before the count is shown, since the count reads them.
    m_vendors->load();
    showVendorCount();
    startTabs();
    // An entry posted anywhere in the program may move the balances the shown tab lists.
    connect(&PostingNotice::instance(), &PostingNotice::posted, this, [this] { showCurrentNumbers(); });
    return true;
}

void frmPayable::showVendorCount()
{
    showRecordCount(LoadResString(428) + ": " + QLocale().toString(qlonglong(m_vendors->vendorCount())));
}

QSqlDatabase frmPayable::othersDb() const
{
    // The false argument only looks up the connection Load opened; it does not open it again.
    return QSqlDatabase::database(OthersConnection, false);
}

QSqlDatabase frmPayable::generalDb() const
{
    return QSqlDatabase::database(GeneralConnection, false);
}

IntegrationSettings frmPayable::settings() const
{
    auto read = IntegrationSettingsRow::read(generalDb());
    // A failed read gives default settings, and its error is not reported.
    return read ? read.value() : IntegrationSettings{};
}

void frmPayable::enterEntryMode(qint16 mode)
{
    // RecordMode is set before the switch, so the edit mode sees which mode was asked for.
    RecordMode = mode;
    AddEditMode();
}

void frmPayable::leaveEntryMode()
{
    AcceptCancelMode();
    focusHideCursor();
}

QPushButton* frmPayable::acceptButton() const
{
    return ModuleWindow::acceptButton();
}
