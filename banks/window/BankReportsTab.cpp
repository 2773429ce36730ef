/*
 * Builds the Reports tab: a navigator over the bank list, six option buttons, two print check
 * boxes and five preview panels, with options 4 and 5 sharing the last panel. Choosing an option
 * or moving to another bank runs showOption, which resets the kept rows, picks the panel and asks
 * runOption for the figures; the monthly options keep their rows through keepRows. PrintBankReport
 * runs the preview again and prints only when that preview left rows for the same option, handing
 * the kept rows to BankPrinting for a user who may only read.
 */
#include "banks/window/BankReportsTab.h"

#include "banks/BankAccounts.h"
#include "banks/BankBalances.h"
#include "banks/FiscalMonths.h"
#include "banks/PastYearFiles.h"
#include "banks/Statement.h"
#include "banks/window/BankNavigator.h"
#include "banks/window/BankPrinting.h"
#include "banks/window/BankTabs.h"
#include "banks/window/BanksHost.h"
#include "banks/window/PastYearForm.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ModuleWindow.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

// Gives the columns of a comparison grid their shares of the grid's width, whenever the grid is
// resized, so that every column is in view without a scroll bar.
class ColumnShares : public QObject {
public:
    // The filter is a child of the grid, so it is deleted with it.
    ColumnShares(QTableWidget* grid, QVector<int> shares)
        : QObject(grid), m_grid(grid), m_shares(std::move(shares))
    {
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Example: shares 19, 19, 19, 19 and 14 add to 90; a viewport 900 wide gives 190 to each
        // of the first four columns and 140 to the last. The integer division can leave a few
        // pixels unused.
        if (event->type() == QEvent::Resize) {
            int whole = 0;
            for (int share : m_shares)
                whole += share;
            const int width = m_grid->viewport()->width();
            for (int c = 0; c < m_shares.size(); ++c)
                m_grid->setColumnWidth(c, width * m_shares[c] / whole);
        }
        // False lets the viewport handle the resize as well.
        return false;
    }

private:
    QTableWidget* m_grid;
    QVector<int> m_shares;
};

} // namespace

BankReportsTab::BankReportsTab(BanksHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    // With the default askPastYear, moving to another bank while the past-year comparison is
    // chosen asks for the past year's files again.
    connect(m_banks, &RecordSource::currentRowChanged, this, [this] {
        const int row = m_banks->currentRow();
        m_navigator->setCaption(row < 0 ? QString() : m_banks->value(row, "GL Name").toString());
        const int chosen = option();
        if (chosen >= 0)
            showOption(chosen);
    });
}

void BankReportsTab::createControls()
{
    const QString connection = m_host.generalDb().connectionName();
    m_banks = BankTabs::openBankList(connection, this);
    m_navigator = new BankNavigator(m_banks, "Data4", this);

    auto* options = new QGroupBox(this);
    options->setObjectName("SSPanel2");
    auto* optionLayout = new QVBoxLayout(options);
    // The index i captured by the click lambda is the option shown, so option buttons and previews
    // are matched by position.
    for (int i = 0; i < 6; ++i) {
        m_option[i] = ControlBuilders::option(options, indexed("optReport", i), 209 + i);
        // Tab reaches the options and the arrow keys choose among them; a click leaves the
        // focus in the hidden box, where the window's keys act.
        m_option[i]->setFocusPolicy(Qt::TabFocus);
        optionLayout->addWidget(m_option[i]);
        connect(m_option[i], &QRadioButton::clicked, this, [this, options, i] {
            // Keyed among the options, the focus stays on the one chosen, also by a click.
            if (options->isAncestorOf(QApplication::focusWidget()))
                m_option[i]->setFocus(Qt::OtherFocusReason);
            showOption(i);
        });
    }
    auto* include = new QGroupBox(this);
    include->setObjectName("fraInclude");
    include->setProperty("Tag", "261");
    auto* includeLayout = new QVBoxLayout(include);
    m_chkLetHead = checkBox(include, "chkLetHead", 215);
    m_chkPrintDate = checkBox(include, "chkPrintDate", 216);
    for (QCheckBox* box : {m_chkLetHead, m_chkPrintDate}) {
        box->setFocusPolicy(Qt::TabFocus);
        includeLayout->addWidget(box);
    }

    // Five panels for six options: showOption shows panel 4 for both option 4 and option 5. All
    // start hidden until an option is shown.
    for (int p = 0; p < 5; ++p) {
        m_panel[p] = new QWidget(this);
        m_panel[p]->setObjectName(indexed("pnlReport", p));
        m_panel[p]->hide();
    }
    // Stores the label in m_value[i] as well as returning it, so the balances fill indices 0 to 3
    // and the statement 6 to 10.
    auto valueLabel = [this](QWidget* parent, int i) {
        m_value[i] = new QLabel(parent);
        m_value[i]->setObjectName(indexed("lblReportValue", i));
        m_value[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_value[i]->setMinimumWidth(120);
        return m_value[i];
    };
    auto* balances = new QFormLayout(m_panel[0]);
    for (int i = 0; i < 4; ++i)
        balances->addRow(label(m_panel[0], indexed("lblReport", i), 217 + i), valueLabel(m_panel[0], i));

    auto* outstanding = new QGridLayout(m_panel[1]);
    for (int g = 0; g < 2; ++g) {
        // Grid 0 lists outstanding checks and grid 1 outstanding deposits; runOption sets their
        // queries in the same order.
        m_outstanding[g] = new RecordSource(connection, this);
        const bool checks = g == 0;
        auto* columns =
            new GridColumns(m_outstanding[g],
                            {{"Amount", LoadResString(checks ? 205 : 203), true, GridColumn::Amount, 1100},
                             {"Key", LoadResString(checks ? 206 : 207), true,
                              checks ? GridColumn::Plain : GridColumn::Date, 1000}},
                            this);
        auto* grid = new DataGrid(m_panel[1]);
        grid->setObjectName(checks ? "DBGrid1" : "DBGrid2");
        grid->setColumns(columns);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setFocusPolicy(Qt::NoFocus);
        outstanding->addWidget(new QLabel(LoadResString(checks ? 221 : 222), m_panel[1]), 0, g);
        outstanding->addWidget(grid, 1, g);
    }
    m_lblCheckNo = new QLabel(m_panel[1]);
    m_lblCheckNo->setObjectName("lblCheckNo");
    m_lblCheckAmount = new QLabel(m_panel[1]);
    m_lblCheckAmount->setObjectName("lblCheckAmount");
    m_lblDepNo = new QLabel(m_panel[1]);
    m_lblDepNo->setObjectName("lblDepNo");
    m_lblDepAmount = new QLabel(m_panel[1]);
    m_lblDepAmount->setObjectName("LblDepAmount");
    outstanding->addWidget(m_lblCheckNo, 2, 0);
    outstanding->addWidget(m_lblCheckAmount, 3, 0);
    outstanding->addWidget(m_lblDepNo, 2, 1);
    outstanding->addWidget(m_lblDepAmount, 3, 1);

    auto* statement = new QFormLayout(m_panel[2]);
    for (int i = 6; i <= 10; ++i)
        statement->addRow(label(m_panel[2], indexed("lblReport", i), 217 + i), valueLabel(m_panel[2], i));

    // Row 0 holds the four headings, row 1 the opening balance in m_monthBal[0] under the balance
    // column, and rows 2 to 13 one month each, so m_monthBal[i + 1] is the balance after month i.
    auto* monthly = new QGridLayout(m_panel[3]);
    const int headings[4] = {228, 229, 230, 181};
    for (int c = 0; c < 4; ++c)
        monthly->addWidget(label(m_panel[3], indexed("lblReport", 11 + c), headings[c]), 0, c);
    monthly->addWidget(label(m_panel[3], indexed("lblReport", 15), 217), 1, 0);
    m_monthBal[0] = new QLabel(m_panel[3]);
    m_monthBal[0]->setObjectName(indexed("lblMonthBal", 0));
    m_monthBal[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    monthly->addWidget(m_monthBal[0], 1, 3);
    for (int i = 0; i < 12; ++i) {
        m_monthName[i] = new QLabel(m_panel[3]);
        m_monthName[i]->setObjectName(indexed("lblReport", 16 + i));
        m_receipts[i] = new QLabel(m_panel[3]);
        m_receipts[i]->setObjectName(indexed("lblReceipts", i + 1));
        m_expenditures[i] = new QLabel(m_panel[3]);
        m_expenditures[i]->setObjectName(indexed("lblExpenditures", i + 1));
        m_monthBal[i + 1] = new QLabel(m_panel[3]);
        m_monthBal[i + 1]->setObjectName(indexed("lblMonthBal", i + 1));
        QLabel* row[4] = {m_monthName[i], m_receipts[i], m_expenditures[i], m_monthBal[i + 1]};
        for (int c = 0; c < 4; ++c) {
            if (c > 0)
                row[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            monthly->addWidget(row[c], i + 2, c);
        }
    }

    auto* comparisons = new QGridLayout(m_panel[4]);
    // Thirteen rows: the heading row and twelve months, filled by fillComparisonGrids.
    m_grdMonthRec = new QTableWidget(13, 5, m_panel[4]);
    m_grdMonthRec->setObjectName("grdMonthRec");
    m_grdMonthExp = new QTableWidget(13, 4, m_panel[4]);
    m_grdMonthExp->setObjectName("grdMonthExp");
    for (QTableWidget* grid : {m_grdMonthRec, m_grdMonthExp}) {
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The heading row and the twelve months, all in view.
        grid->setMinimumHeight(13 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth()
                               + 2);
    }
    new ColumnShares(m_grdMonthRec, {19, 19, 19, 19, 14});
    new ColumnShares(m_grdMonthExp, {19, 19, 19, 14});
    // Wide enough that a share of 19 holds a month, an amount and the headings.
    const QFontMetrics fm = m_grdMonthRec->fontMetrics();
    const int share =
        qMax(fm.horizontalAdvance("9,999,999.99"), fm.horizontalAdvance(LoadResString(240))) + 8;
    // share * 90 / 19 is the width at which a share of 19 out of 90 gets share pixels; the expense
    // grid's shares add to 71. Example: share 100 gives 473 for the receipts grid and 373 for the
    // expenses grid, plus the frames.
    m_grdMonthRec->setMinimumWidth(share * 90 / 19 + 2 * m_grdMonthRec->frameWidth());
    m_grdMonthExp->setMinimumWidth(share * 71 / 19 + 2 * m_grdMonthExp->frameWidth());
    comparisons->addWidget(label(m_panel[4], indexed("Label4", 0), 229), 0, 0);
    comparisons->addWidget(label(m_panel[4], indexed("Label4", 1), 230), 0, 1);
    comparisons->addWidget(m_grdMonthRec, 1, 0);
    comparisons->addWidget(m_grdMonthExp, 1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_navigator);
    left->addWidget(options);
    left->addWidget(include);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QWidget* panel : m_panel)
        right->addWidget(panel);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void BankReportsTab::load()
{
    // A failed read is shown, and the caption is still set from whatever row is current.
    if (auto read = m_banks->refresh(); !read)
        MsgBox(read.error().message());
    const int row = m_banks->currentRow();
    m_navigator->setCaption(row < 0 ? QString() : m_banks->value(row, "GL Name").toString());
}

int BankReportsTab::recordCount() const
{
    return m_banks->rowCount();
}

int BankReportsTab::currentRecord() const
{
    return m_banks->currentRow();
}

void BankReportsTab::showRecord(int row)
{
    m_banks->setCurrentRow(row);
}

bool BankReportsTab::prepare()
{
    // A bank added or deleted on the Bank Accounts tab since is listed, or gone, here too.
    BankTabs::readBanksAgain(m_banks);
    m_host.followBooks();
    // setChecked does not emit clicked, so the first option's preview is run here directly.
    m_option[0]->setChecked(true);
    showOption(0);
    m_host.focusHideCursor();
    return true;
}

bool BankReportsTab::letterhead() const
{
    return m_chkLetHead->isChecked();
}

bool BankReportsTab::dateOfPrinting() const
{
    return m_chkPrintDate->isChecked();
}

int BankReportsTab::option() const
{
    // -1 when no option is checked, as before the first prepare.
    for (int i = 0; i < 6; ++i) {
        if (m_option[i]->isChecked())
            return i;
    }
    return -1;
}

std::optional<qint64> BankReportsTab::currentRowId() const
{
    const int row = m_banks->currentRow();
    // No value without a current row; rowFigures and comparison dereference the result, so they
    // rely on showOption having found a current row.
    if (row < 0)
        return std::nullopt;
    return m_banks->rowKey(row).toLongLong();
}

void BankReportsTab::showCurrentNumbers()
{
    // The copy follows the books before the preview is computed again without the dialog.
    m_host.followBooks();
    if (option() >= 0)
        showOption(option(), false);
}

bool BankReportsTab::showOption(int index, bool askPastYear)
{
    // The figures shown are read from the books as they are, in the year they are in.
    FollowBooks();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int p = 0; p < 5; ++p)
        m_panel[p]->setVisible(p == (index == 5 ? 4 : index));
    Result<void> shown;
    // Reset before any computing, so a preview that fails, is cancelled or has no bank to show
    // leaves nothing to print.
    m_rowsOption = -1;
    // With no banks or no current row nothing is computed and shown stays the default success, so
    // the chosen panel is shown empty and true is returned.
    if (m_banks->rowCount() > 0 && m_banks->currentRow() >= 0) {
        // Set before runOption, whose queries and sums all read it.
        m_account = m_banks->value(m_banks->currentRow(), "Account Number").toString();
        shown = runOption(index, askPastYear);
    }
    QApplication::restoreOverrideCursor();
    if (!shown)
        MsgBox(shown.error().message());
    return shown.ok();
}

// The figures computed from the chart and the journal as they stand; a row without them (its
// account is not in the chart) shows what the row stores, as the printed report does.
// A stored field without a value stays none.
BankReportsTab::RowFigures BankReportsTab::rowFigures() const
{
    RowFigures shown;
    // Precondition: a current row, since currentRowId() is dereferenced.
    if (const auto figures = m_host.figures(*currentRowId())) {
        shown = {figures->opening, figures->debit, figures->credit, figures->balance};
        return shown;
    }
    const int row = m_banks->currentRow();
    const auto stored = [&](const char* field) -> std::optional<Currency> {
        const QVariant v = m_banks->value(row, QString::fromLatin1(field));
        if (v.isNull())
            return std::nullopt;
        return Currency::fromVariant(v);
    };
    shown = {stored("Opening"), stored("Debit"), stored("Credit"), stored("Balance")};
    return shown;
}

Result<void> BankReportsTab::runOption(int index, bool askPastYear)
{
    const RowFigures figures = rowFigures();
    switch (index) {
    case BankReports::Balances: {
        const auto texts =
            BankReports::balanceTexts(figures.opening, figures.debit, figures.credit, figures.balance);
        for (int i = 0; i < 4; ++i)
            m_value[i]->setText(texts[i]);
        return {};
    }
    case BankReports::Outstanding: {
        for (int g = 0; g < 2; ++g) {
            // The two lists are refreshed before the sums; a failed refresh returns at once and
            // leaves the count labels as they were.
            m_outstanding[g]->setQuery(Statement::listQuery(
                g == 0 ? Statement::OutstandingChecks : Statement::OutstandingDeposits, m_account, 0));
            if (auto read = m_outstanding[g]->refresh(); !read)
                return read;
        }
        auto sums = BankReports::outstandingSums(m_host.generalDb(), m_account);
        if (!sums)
            return sums.error();
        const auto texts = BankReports::outstandingTexts(sums.value());
        m_lblCheckNo->setText(texts[0]);
        m_lblCheckAmount->setText(texts[1]);
        m_lblDepNo->setText(texts[2]);
        m_lblDepAmount->setText(texts[3]);
        return {};
    }
    case BankReports::Reconciliation: {
        auto sums = BankReports::outstandingSums(m_host.generalDb(), m_account);
        if (!sums)
            return sums.error();
        const auto statement =
            BankReports::statementFigures(figures.balance.value_or(Currency()), sums.value());
        for (int i = 0; i < 5; ++i)
            m_value[6 + i]->setText(statement.lines[i]);
        m_uncashed = statement.uncashed;
        m_uncredited = statement.uncredited;
        return {};
    }
    case BankReports::Monthly: {
        const QDate start = DateText::fromStored(SystemRs().value("Fiscal Start"));
        auto sums = BankReports::yearSums(m_host.generalDb(), m_account, start);
        if (!sums)
            return sums.error();
        const Currency opening = figures.opening.value_or(Currency());
        // m_monthlyRows[0] comes before the months, as the loop reads rows 1 to 12 only. A month
        // with neither receipts nor expenditures shows blank cells, its balance included.
        m_monthlyRows = BankReports::monthlyRows(opening, sums.value(), start.month());
        m_monthBal[0]->setText(opening.format());
        for (int i = 0; i < 12; ++i) {
            const BankReports::MonthlyRow& row = m_monthlyRows[i + 1];
            m_monthName[i]->setText(row.month);
            m_receipts[i]->setText(row.debit ? row.debit->format() : QString());
            m_expenditures[i]->setText(row.credit ? row.credit->format() : QString());
            m_monthBal[i + 1]->setText(row.debit || row.credit ? row.balance->format() : QString());
        }
        // A failed write in keepRows is returned, and m_rowsOption then stays -1.
        return keepRows(index);
    }
    default:
        return comparison(index, askPastYear);
    }
}

// The rows of the preview stand ready for printing: in `BankMonthly` for a user who may write,
// kept by the tab for one who may only read.
Result<void> BankReportsTab::keepRows(int index)
{
    // With write access the rows go to BankMonthly, where printing reads them from the general
    // database; otherwise only m_monthlyRows holds them and PrintBankReport passes them on.
    if (WriteAccess::require().ok()) {
        if (auto written = BankReports::writeMonthly(m_host.generalDb(), m_monthlyRows); !written)
            return written;
    }
    // Set only after a successful write, so a failed write leaves nothing to print.
    m_rowsOption = index;
    return {};
}

// Nothing of an earlier comparison stays on the grids, or to be printed, while the next one is
// read: a cancelled or failed past year leaves them empty.
void BankReportsTab::clearComparison()
{
    m_grdMonthRec->clearContents();
    m_grdMonthExp->clearContents();
    m_monthlyRows.clear();
    m_pastYear.clear();
    m_pastDir.clear();
}

Result<void> BankReportsTab::comparison(int index, bool askPastYear)
{
    // Taken before clearComparison wipes m_pastDir and m_pastYear; with askPastYear true they
    // start empty and the dialog supplies them.
    QString pastDir = askPastYear ? QString() : m_pastDir;
    QString pastYear = askPastYear ? QString() : m_pastYear;
    clearComparison();
    const QDate start = DateText::fromStored(SystemRs().value("Fiscal Start"));
    const Currency opening = rowFigures().opening.value_or(Currency());
    auto sums = BankReports::yearSums(m_host.generalDb(), m_account, start);
    if (!sums)
        return sums.error();
    if (index == BankReports::PastYear) {
        if (askPastYear) {
            PastYearForm form(window());
            form.SetPastYear(moduleWindow());
            // The wait cursor is lifted while the dialog waits for the user and set again after,
            // keeping the pairing with showOption's restore.
            QApplication::restoreOverrideCursor();
            const bool accepted = m_prompt ? m_prompt(form) : form.exec() == QDialog::Accepted;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            pastDir = accepted ? form.pastDir() : QString();
            // The year is taken even when the dialog was cancelled, but an empty folder returns
            // below before it is stored.
            pastYear = form.pastYear();
        }
        // A cancelled dialog leaves the folder empty: nothing is read, and nothing is there to print.
        if (pastDir.isEmpty())
            return {};
        auto past = PastYearFiles::read(pastDir, m_account, start, pastYear.toInt(),
                                        m_host.generalDb().databaseName());
        if (!past)
            return past.error();
        // Kept only after a successful read, so the next preview without asking reads the same
        // files again.
        m_pastYear = pastYear;
        m_pastDir = pastDir;
        m_monthlyRows =
            BankReports::pastYearRows(opening, sums.value(), past->opening, past->sums, start.month());
    } else {
        // The budget comparison uses the budgets stored for the bank row shown.
        auto budgets = BankAccounts::budgets(m_host.generalDb(), *currentRowId());
        if (!budgets)
            return budgets.error();
        m_monthlyRows =
            BankReports::budgetRows(sums.value(), budgets->receipts, budgets->expenses, start.month());
    }
    fillComparisonGrids(index, m_monthlyRows);
    return keepRows(index);
}

void BankReportsTab::fillComparisonGrids(int index, const BankReports::MonthlyRows& rows)
{
    const QString comparisonTitle =
        index == BankReports::PastYear ? "       " + m_pastYear : LoadResString(238);
    const QStringList recHead = {LoadResString(228), comparisonTitle, LoadResString(239), LoadResString(240),
                                 " % Var"};
    const QStringList expHead = {comparisonTitle, LoadResString(239), LoadResString(240), " % Var"};
    for (int c = 0; c < 5; ++c)
        m_grdMonthRec->setItem(0, c, new QTableWidgetItem(recHead[c]));
    for (int c = 0; c < 4; ++c)
        m_grdMonthExp->setItem(0, c, new QTableWidgetItem(expHead[c]));
    // Rows whose type matches go to the receipts grid with their month name; every other row goes
    // to the expenses grid, except those whose code is 24 or more. A row without a code counts as
    // code 0 and is kept.
    const QString receiptsType = index == BankReports::PastYear ? "A" : "D";
    // Both counters start at 1, below the heading row.
    int rec = 1;
    int exp = 1;
    for (const BankReports::MonthlyRow& row : rows) {
        const bool receipts = row.type == receiptsType;
        if (!receipts && row.code.value_or(0) >= 24)
            continue;
        // The receipts grid puts the month in front of the four cells, which is why it has five
        // columns to the expense grid's four.
        const auto cells = BankReports::comparisonCells(row.credit, row.debit, receipts);
        if (receipts) {
            m_grdMonthRec->setItem(rec, 0, new QTableWidgetItem(row.month));
            for (int c = 0; c < 4; ++c)
                m_grdMonthRec->setItem(rec, c + 1, new QTableWidgetItem(cells[c]));
            ++rec;
        } else {
            for (int c = 0; c < 4; ++c)
                m_grdMonthExp->setItem(exp, c, new QTableWidgetItem(cells[c]));
            ++exp;
        }
    }
}

void BankReportsTab::PrintBankReport()
{
    // The monthly figures are those of the year the copy follows, and the print stores every
    // account's figures first: the copy follows the books before anything is read or stored (the
    // tab then shows the books' year again).
    if (!passReportGate(QStringLiteral("Print")))
        return;
    const int index = option();
    // What is printed is the preview as the books hold it now: the same figures on the screen and
    // on the paper. A preview that failed prints nothing.
    m_host.followBooks();
    // The past year read last is read again without the dialog. A failed preview has already shown
    // its message, so printing just stops.
    if (index >= 0 && !showOption(index, false))
        return;
    // A monthly report prints the rows its preview computed; after a preview that was cancelled
    // or failed there are none, and nothing is printed from an earlier one.
    if (index >= BankReports::Monthly && m_rowsOption != index) {
        MsgBox(index == BankReports::PastYear
                   ? QStringLiteral("No past year was read: choose \"Past Year vs. Current Year\" again "
                                    "and name the past year's files.")
                   : QStringLiteral("The report's figures could not be read: nothing was printed."),
               vbInformation, QStringLiteral("Print"));
        return;
    }
    const int row = m_banks->currentRow();
    BankReports::PrintChoice choice;
    // With no option checked, index is -1 and option 0, the balances, is printed.
    choice.report = BankReports::Option(qMax(0, index));
    if (row >= 0) {
        choice.account = m_banks->value(row, "Account Number").toString();
        choice.bankName = m_banks->value(row, "Bank").toString();
        choice.bankAccount = m_banks->value(row, "Account").toString();
    }
    // From the last reconciliation preview; the other options leave them as they were.
    choice.uncashed = m_uncashed;
    choice.uncredited = m_uncredited;
    choice.pastYear = m_pastYear;
    const bool monthly = index >= BankReports::Monthly;
    // Every account's figures are computed before the print reads the data files.
    m_host.computeEveryFigure();
    // A read-only user's monthly rows go to BankPrinting, which writes them to a work file; with
    // write access they are already in BankMonthly.
    BankPrinting::print(choice, m_chkLetHead->isChecked(), m_chkPrintDate->isChecked(),
                        monthly && !WriteAccess::require().ok() ? &m_monthlyRows : nullptr);
}
