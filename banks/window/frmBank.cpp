/*
 * Opens the bank window on its own database connection and adds its accounts, reconciliation and
 * reports tabs. listRows reads the chart rows of the Bank table and hands them to a DeferredRows
 * object, which calls computeBalances row by row to fill m_figures and, for a writer, store them.
 * figures() computes one row at once, and returns nothing for a row with no computed entry.
 * followBooks clears and lists the rows again, and Load links each posting notice to
 * showCurrentNumbers. The destructor closes the connection.
 */
#include "banks/window/frmBank.h"

#include "banks/window/BankAccountsTab.h"
#include "banks/window/BankReportsTab.h"
#include "banks/window/DeferredRows.h"
#include "banks/window/ReconciliationTab.h"
#include "journal/PostingNotice.h"
#include "ledger/GeneralOpening.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"

const QString frmBank::GeneralConnection = QStringLiteral("BankDb");

namespace {

const QVector<ModuleWindow::ToolbarButton>& bankToolbar()
{
    static const QVector<ModuleWindow::ToolbarButton> buttons = {
        {'A', 231}, {'D', 293}, {'E', 232}, {'P', 379}, {'H', 234}, {'N', 235}, {'X', 233}};
    return buttons;
}

} // namespace

frmBank::frmBank(QWidget* parent) : ModuleWindow(bankToolbar(), 1071, parent)
{
    setObjectName("frmBank");
    setProperty("Tag", "174");
    setAttribute(Qt::WA_DeleteOnClose);
}

frmBank::~frmBank()
{
    Db::close(GeneralConnection);
}

frmBank* frmBank::open()
{
    auto* window = new frmBank;
    return loadedOrNone(window, window->Load());
}

bool frmBank::Load()
{
    showStatusTitle(LoadResString(406));
    // The database must be open before listBanks, because computing the balances reads it.
    auto general = openGeneralDatabase(GeneralConnection);
    if (!general) {
        MsgBox(general.error().message());
        return false;
    }
    listBanks();

    m_accounts = new BankAccountsTab(*this);
    m_reconciliation = new ReconciliationTab(*this);
    m_reports = new BankReportsTab(*this);
    addTab(m_accounts, 175);
    addTab(m_reconciliation, 176);
    addTab(m_reports, 177);
    // The tabs are localized before they load their data.
    LocalizeForm(this);
    m_accounts->load();
    m_reconciliation->load();
    m_reports->load();
    startTabs();
    // An entry posted anywhere in the program may move a bank's balances.
    connect(&PostingNotice::instance(), &PostingNotice::posted, this, [this] { showCurrentNumbers(); });
    return true;
}

void frmBank::listBanks()
{
    // Created once here; followBooks returns early until it exists.
    m_deferred = new DeferredRows([this](qint64 rowId) { return computeBalances(rowId); }, this);
    listRows(true);
}

void frmBank::listRows(bool nameMissing)
{
    auto listed = BankBalances::chartRows(generalDb(), "Bank");
    if (!listed) {
        MsgBox(listed.error().message());
        return;
    }
    for (const BankBalances::ChartRow& row : listed.value()) {
        // Missing accounts are named only at the first listing; relisting after a posting passes
        // false and stays quiet.
        if (!row.opening && nameMissing)
            MsgBox(BankBalances::missingAccountText(row.account), vbCritical,
                   BankBalances::MissingAccountTitle);
    }
    m_deferred->startListed(listed.value(), m_listed);
}

void frmBank::followBooks()
{
    if (!m_deferred)
        return;
    // Cleared before relisting, so every balance is computed again from the current books.
    m_figures.clear();
    listRows(false);
}

bool frmBank::computeBalances(qint64 rowId)
{
    // The chart's opening as it stands now: a year-end carries new openings.
    auto figures = BankBalances::figuresOf(generalDb(), m_listed.value(rowId));
    if (!figures) {
        MsgBox(figures.error().message());
        return false;
    }
    // An account that left the chart since the rows were listed: the row shows what it stores.
    if (!figures.value())
        return true;
    m_figures.insert(rowId, *figures.value());
    // Every user sees the balances; only a user who may write stores them.
    if (WriteAccess::require().ok()) {
        const BankBalances::Row row{rowId, m_listed.value(rowId), figures.value()};
        if (auto stored = BankBalances::store(generalDb(), {row}); !stored) {
            MsgBox(stored.error().message());
            return false;
        }
    }
    return true;
}

QSqlDatabase frmBank::generalDb() const
{
    return QSqlDatabase::database(GeneralConnection, false);
}

bool frmBank::printLetterhead() const
{
    return m_reports && m_reports->letterhead();
}

bool frmBank::printDateOfPrinting() const
{
    return m_reports && m_reports->dateOfPrinting();
}

std::optional<BankBalances::Figures> frmBank::figures(qint64 rowId)
{
    if (m_deferred)
        m_deferred->computeNow(rowId);
    auto found = m_figures.find(rowId);
    if (found == m_figures.end())
        return std::nullopt;
    return found.value();
}

void frmBank::computeEveryFigure()
{
    if (m_deferred)
        m_deferred->finish();
}

void frmBank::enterEntryMode(qint16 mode)
{
    // RecordMode is set before AddEditMode so that the mode is already in place when AddEditMode
    // runs.
    RecordMode = mode;
    AddEditMode();
}

void frmBank::leaveEntryMode()
{
    AcceptCancelMode();
    focusHideCursor();
}
