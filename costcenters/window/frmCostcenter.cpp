#include "costcenters/window/frmCostcenter.h"

#include "costcenters/CenterTables.h"
#include "costcenters/window/CenterTabs.h"
#include "platform/Currency.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindows.h"
#include "startup/CommonRoutines.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

const QString Connection = QStringLiteral("CostCenterDb");
// The rows measured for a column's width, beside the cell with the column's longest text.
constexpr int MeasuredRows = 64;

// An amount as the grids show it; empty for none.
QString figureText(const QVariant& value)
{
    return value.isNull() ? QString() : Currency::fromVariant(value).format();
}

} // namespace

QComboBox* makeCenterBox(const QString& objectName, QWidget* parent)
{
    auto* box = new PickerCombo(parent);
    box->setObjectName(objectName);
    box->setMinimumContentsLength(20);
    box->setChoosesTypedRow(true);
    return box;
}

void fillCenterBox(QComboBox* box, const QSqlDatabase& db, bool blankRow)
{
    const QSignalBlocker blocker(box);
    const QVariant chosen =
        box->currentIndex() >= 0 && !box->currentText().isEmpty() ? box->currentData() : QVariant();
    box->clear();
    if (blankRow)
        box->addItem(QString(), QString());
    auto q = Db::exec(db, "SELECT [Name], [ID] FROM [Cost Center] ORDER BY [ID]");
    while (q && q.value().next())
        box->addItem(q.value().value(0).toString(), q.value().value(1).toString());
    const int none = blankRow ? 0 : -1;
    box->setCurrentIndex(chosen.isValid() ? std::max(none, box->findData(chosen)) : none);
}

bool fillGrid(QTableWidget* grid, const QSqlDatabase& db, const QString& sql, const QStringList& captions,
              int firstMoney)
{
    const QSignalBlocker blocker(grid);
    applyGridLook(grid);
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    auto q = Db::exec(db, sql);
    if (!q) {
        MsgBox(q.error().message());
        return false;
    }
    const int columns = int(captions.size());
    QVector<QVariantList> records;
    while (q.value().next()) {
        QVariantList record;
        for (int c = 0; c <= columns; ++c)
            record << q.value().value(c);
        records.append(record);
    }
    // The rows are made at once: one by one, each would move every row header after it.
    grid->setRowCount(int(records.size()));
    QVector<int> longest(columns, -1); // the row of each column's longest text
    for (int row = 0; row < records.size(); ++row) {
        for (int c = 0; c < columns; ++c) {
            const QVariant& value = records[row][c];
            auto* item = new QTableWidgetItem(value.toString());
            if (firstMoney >= 0 && c >= firstMoney) {
                showStoredFigure(item, value);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            if (longest[c] < 0 || item->text().size() > grid->item(longest[c], c)->text().size())
                longest[c] = row;
            grid->setItem(row, c, item);
        }
        grid->item(row, 0)->setData(Qt::UserRole, records[row][columns]);
    }
    // The rows carry no numbers: their selector is the same blank strip as in every grid. The
    // header reads its blank labels as it paints; told of each on its own, it would lay out its
    // sections once per row.
    {
        const QSignalBlocker quiet(grid->model());
        grid->setVerticalHeaderLabels(QStringList(grid->rowCount(), QString()));
    }
    grid->verticalHeader()->viewport()->update();
    // Each column is measured on the first rows and on the cell with its longest text, so that
    // no text is cut however far down it stands.
    grid->horizontalHeader()->setResizeContentsPrecision(MeasuredRows);
    grid->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c) {
        if (longest[c] < 0)
            continue;
        const int needed =
            grid->sizeHintForIndex(grid->model()->index(longest[c], c)).width() + (grid->showGrid() ? 1 : 0);
        if (needed > grid->columnWidth(c))
            grid->setColumnWidth(c, needed);
    }
    return true;
}

void showStoredFigure(QTableWidgetItem* item, const QVariant& stored)
{
    item->setText(figureText(stored));
    item->setData(StoredValueRole, stored);
}

void storeFigure(frmCostcenter* window, QTableWidget* grid, int row, int column, const FigureStore& store,
                 const std::function<void()>& showAsStored)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return;
    auto stored = store(item->text(), item->data(StoredValueRole));
    if (stored) {
        const QSignalBlocker blocker(grid);
        showStoredFigure(item, stored.value());
        return;
    }
    const Error& error = stored.error();
    MsgBox(error.message(), vbInformation, LoadResString(242));
    const bool centerGone = CenterTables::isDeletedMeanwhile(error);
    if (!centerGone && !EditedRow::isChangedMeanwhile(error))
        return;
    // The rows are shown again once the cell's editor is done.
    QPointer<frmCostcenter> alive(window);
    QMetaObject::invokeMethod(
        grid,
        [alive, centerGone, showAsStored] {
            if (!alive)
                return;
            if (centerGone)
                alive->showCentersAsStored();
            else
                showAsStored();
        },
        Qt::QueuedConnection);
}

frmCostcenter::frmCostcenter()
    : ModuleWindow({{'A', 231}, {'D', 293}, {'E', 232}, {'H', 234}, {'N', 235}, {'X', 233}}, 1031)
{
    setObjectName("frmCostcenter");
    setWindowTitle(LoadResString(242));
    setAttribute(Qt::WA_DeleteOnClose);
}

frmCostcenter::~frmCostcenter()
{
    Db::close(Connection);
}

QSqlDatabase frmCostcenter::database() const
{
    return QSqlDatabase::database(Connection, false);
}

frmCostcenter* frmCostcenter::open()
{
    auto* window = new frmCostcenter;
    if (!window->Load()) {
        delete window;
        return nullptr;
    }
    return window;
}

bool frmCostcenter::Load()
{
    auto opened = OpenGeneralDb(GeneralDbPath(), Connection);
    if (!opened) {
        MsgBox(opened.error().message(), vbCritical, LoadResString(242));
        return false;
    }
    m_records = new RecordsTab(this);
    m_ledger = new LedgerAccountsTab(this);
    m_reports = new CenterReportsTab(this);
    m_transfer = new FundsTransferTab(this);
    m_budget = new CenterBudgetTab(this);
    addTab(m_records, 243);
    addTab(m_ledger, 244);
    addTab(m_reports, 177);
    addTab(m_transfer, 245);
    addTab(m_budget, 236);
    LocalizeForm(this);
    showStatusTitle(LoadResString(407));
    fillCenterBoxes();
    // A center typed that a box lacks is looked for in the books as they stand.
    for (QComboBox* box : {m_ledger->centerBox(), m_reports->centerBox(), m_budget->centerBox()}) {
        if (auto* picker = qobject_cast<PickerCombo*>(box))
            picker->setListReader([this, box] { fillCenterBox(box, database()); });
    }
    m_records->refresh();
    startTabs();
    // An account added to or deleted from the chart elsewhere is added to or deleted from every
    // center's ledger: the list shown follows unless it is being changed.
    ModuleWindows::onCostCentersChanged(this, [this] {
        fillCenterBoxes();
        if (RecordMode == ModuleMode::Browse)
            m_ledger->ShowCostLedger();
    });
    return true;
}

void frmCostcenter::chooseCenter(const QString& id)
{
    CurrentCostCenter = id.trimmed();
    // Every center box stands for the current center: a tab never lists one center's accounts
    // under another's name.
    for (QComboBox* box : {m_ledger->centerBox(), m_reports->centerBox(), m_budget->centerBox()}) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(std::max(0, box->findData(id)));
    }
}

void frmCostcenter::forgetCenter(const QString& id)
{
    if (CurrentCostCenter == id.trimmed())
        CurrentCostCenter.clear();
    centersChanged();
}

void frmCostcenter::centersChanged()
{
    ModuleWindows::costCentersChanged();
}

bool frmCostcenter::tellCenterDeleted(const Error& error)
{
    if (!CenterTables::isDeletedMeanwhile(error))
        return false;
    MsgBox(error.message(), vbExclamation, LoadResString(242));
    showCentersAsStored();
    return true;
}

void frmCostcenter::showCentersAsStored()
{
    const bool editing = RecordMode != ModuleMode::Browse;
    if (editing)
        AcceptCancelMode();
    if (auto kept = CenterTables::isOnRecord(database(), CurrentCostCenter); kept && !kept.value()) {
        CurrentCostCenter.clear();
        m_reports->clearChoice();
    }
    centersChanged();
    if (ModuleTab* tab = shownTab())
        tab->showStoredRow();
    if (editing)
        focusHideCursor();
}

void frmCostcenter::fillCenterBoxes()
{
    for (QComboBox* box : {m_ledger->centerBox(), m_reports->centerBox(), m_budget->centerBox()})
        fillCenterBox(box, database());
    m_transfer->centersChanged();
}
