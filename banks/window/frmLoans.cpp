/*
 * Builds the loans and investments module window. It opens its own named connection to the general
 * database, creates one RegisterTab per register, and fills each tab with the chart rows whose
 * opening flag is set. It then serves as the LoansHost those tabs call back into for the database,
 * the record mode and the status count. The connection lives until the destructor, while closing()
 * lets the tabs finish their figures first. Each posting announced by PostingNotice refreshes the
 * shown numbers while the window is open.
 */
#include "banks/window/frmLoans.h"

#include "journal/PostingNotice.h"
#include "ledger/GeneralOpening.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"

#include <QLocale>

// One connection name shared by Load, generalDb() and the destructor, so all three must use this
// constant to reach the same connection.
const QString frmLoans::GeneralConnection = QStringLiteral("LoansDb");

namespace {

// Function-local static: the button list is built on the first call and then outlives every window
// built from it.
const QVector<ModuleWindow::ToolbarButton>& loansToolbar()
{
    static const QVector<ModuleWindow::ToolbarButton> buttons = {
        {'A', 231}, {'D', 293}, {'E', 232}, {'P', 379}, {'H', 234}, {'N', 235}, {'X', 233}};
    return buttons;
}

} // namespace

frmLoans::frmLoans(QWidget* parent) : ModuleWindow(loansToolbar(), 1080, parent)
{
    setObjectName("frmLoans");
    setProperty("Tag", "415");
    // Closing the window deletes it, so the destructor runs, and with it the close of the
    // connection.
    setAttribute(Qt::WA_DeleteOnClose);
    // Both registers share one help page.
    keepOneHelpContext();
}

frmLoans::~frmLoans()
{
    Db::close(GeneralConnection);
}

void frmLoans::closing()
{
    // Either pointer is still null when Load returned early on a failed database open, hence the
    // check.
    for (RegisterTab* tab : {m_loans, m_investments}) {
        if (tab)
            tab->computeEveryFigure();
    }
}

frmLoans* frmLoans::open()
{
    auto* window = new frmLoans;
    // The window is constructed first, then Load's result is passed to loadedOrNone together with
    // it.
    return loadedOrNone(window, window->Load());
}

bool frmLoans::Load()
{
    showStatusTitle(LoadResString(414));
    // On failure only the message is shown; no tabs are created and both tab pointers stay null.
    auto general = openGeneralDatabase(GeneralConnection);
    if (!general) {
        MsgBox(general.error().message());
        return false;
    }
    m_loans = new RegisterTab(*this, LoansRegister::Register::Loans);
    m_investments = new RegisterTab(*this, LoansRegister::Register::Investments);
    addTab(m_loans, 416);
    addTab(m_investments, 417);
    LocalizeForm(this);
    m_loans->load(listRows(LoansRegister::Register::Loans));
    m_investments->load(listRows(LoansRegister::Register::Investments));
    // The status count starts with the loans register, the tab added first.
    showCount(LoansRegister::Register::Loans, m_loans->recordCount());
    startTabs();
    // An entry posted anywhere in the program may move a loan's or an investment's figures.
    connect(&PostingNotice::instance(), &PostingNotice::posted, this, [this] { showCurrentNumbers(); });
    return true;
}

QVector<BankBalances::ChartRow> frmLoans::listRows(LoansRegister::Register reg)
{
    // On a read error the message is shown and an empty list is returned, so the tab loads with no
    // rows instead of the window failing.
    auto rows = BankBalances::chartRows(generalDb(), LoansRegister::table(reg));
    if (!rows) {
        MsgBox(rows.error().message());
        return {};
    }
    QVector<BankBalances::ChartRow> listed;
    for (const BankBalances::ChartRow& row : rows.value()) {
        // Each row without opening set gets its own critical message box, so five such rows mean
        // five boxes.
        if (row.opening)
            listed.append(row);
        else
            MsgBox(LoansRegister::missingAccountText(reg, row.account), vbCritical,
                   QStringLiteral("Missing Account"));
    }
    return listed;
}

QSqlDatabase frmLoans::generalDb() const
{
    // Passing false only looks the connection up without opening it; Load has already opened it.
    return QSqlDatabase::database(GeneralConnection, false);
}

void frmLoans::enterEntryMode(qint16 mode)
{
    // The mode is stored before AddEditMode switches the window, so any read of recordMode()
    // during that switch already sees the new mode.
    RecordMode = mode;
    AddEditMode();
}

void frmLoans::leaveEntryMode()
{
    AcceptCancelMode();
    focusHideCursor();
}

void frmLoans::showCount(LoansRegister::Register reg, int count)
{
    // For example, 1234 loans shows resource 416's text, then ": ", then 1234 grouped as the
    // user's locale groups it (1,234 in an English locale).
    showRecordCount(LoadResString(reg == LoansRegister::Register::Loans ? 416 : 417) + ": "
                    + QLocale().toString(count));
}
