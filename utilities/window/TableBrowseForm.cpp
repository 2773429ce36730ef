/*
 * Runs a browser window in three stages: a picker of data file and table, a grid over the chosen
 * table, and an optional sort panel beside the grid. The picker opens the file under the shared
 * Connection name and lists its tables. showTable gives the RecordSource a paged query keyed by
 * rowid, a writer that saves edited cells through BulkStatements and fresh GridColumns, then shows
 * the row count in the status bar. Sorting replaces the query's order and re-reads; deleting
 * removes one row by its rowid, then re-reads and recounts. Keys reach keyPressed through the key
 * preview and are routed by the focused widget.
 */
#include "utilities/window/TableBrowseForm.h"

#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/GridColumns.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "startup/CommonRoutines.h"
#include "startup/KeyPreview.h"
#include "utilities/BulkMessages.h"
#include "utilities/BulkStatements.h"
#include "utilities/FieldConversion.h"
#include "utilities/window/BulkControls.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Every query of this window goes through this connection name; the destructor closes it.
const QString Connection = QStringLiteral("TableBrowseForm");
constexpr int HelpContext = 1002;

QString title()
{
    return LoadResString(BulkText::BrowseATable);
}

QSqlDatabase database()
{
    return QSqlDatabase::database(Connection, false);
}

// "###,###": grouped, and no digit at all for zero.
QString countText(qint64 count)
{
    // Zero gives an empty string; 1234567 gives "1,234,567" in an English locale, the separator
    // following the default QLocale.
    return count == 0 ? QString() : QLocale().toString(count);
}

} // namespace

TableBrowseForm::TableBrowseForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("TableBrowseForm");
    setHelpContext(this, HelpContext);
    setWindowTitle("Browse a Table");
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connectSignals();
    // The key preview sees each key before the focused widget does, so keyPressed decides, widget
    // by widget, which keys this window takes.
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    // Set again after LocalizeForm, so the window keeps this title whatever LocalizeForm did to
    // it.
    setWindowTitle("Browse a Table");
    // The status text found at opening is kept so the destructor can put it back after this window
    // has shown its record counts.
    m_savedStatus = StatusText(1);
}

// Runs only when the window is deleted, which WA_DeleteOnClose makes happen on close.
TableBrowseForm::~TableBrowseForm()
{
    // The columns, built on the source, are deleted before the source.
    delete m_columns;
    delete m_source;
    Db::close(Connection);
    SetStatusText(m_savedStatus, StatusText(2));
}

void TableBrowseForm::createControls()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar1");
    // Each toolbar action takes its text and tooltip from the same string id and its object name
    // from the key, e.g. "Toolbar1.S" for the sort box.
    const struct {
        const char* key;
        int tip;
        std::function<void()> act;
    } buttons[] = {
        {"O", 682, [this] { ShowTablePicker(); }},      {"S", 380, [this] { ShowSortBox(); }},
        {"D", 293, [this] { DeleteSelectedRecord(); }}, {"H", 234, [] { ShowHelp(HelpContext); }},
        {"X", 233, [this] { CloseBrowser(); }},
    };
    for (const auto& b : buttons) {
        QAction* action = m_toolbar->addAction(LoadResString(b.tip));
        action->setObjectName(QString("Toolbar1.%1").arg(b.key));
        action->setToolTip(LoadResString(b.tip));
        connect(action, &QAction::triggered, this, b.act);
    }
    // The toolbar, table heading, grid and sort box start hidden; only the picker is visible until
    // a table is shown.
    m_toolbar->hide();

    m_tablePanel = BulkControls::label(this, "SSPanel1", 0);
    m_tablePanel->setAlignment(Qt::AlignCenter);
    m_tablePanel->hide();

    m_picker = new QWidget(this);
    m_picker->setObjectName("Picture1");
    auto* pickerLayout = new QGridLayout(m_picker);
    auto* heading = BulkControls::label(m_picker, "SSPanel2", 676, title());
    heading->setAlignment(Qt::AlignCenter);
    pickerLayout->addWidget(heading, 0, 0, 1, 2);
    pickerLayout->addWidget(BulkControls::label(m_picker, "Label1", 603, LoadResString(603)), 1, 0);
    pickerLayout->addWidget(BulkControls::label(m_picker, "Label2", 604, LoadResString(604)), 1, 1);
    m_files = new QListWidget(m_picker);
    m_files->setObjectName("List1");
    m_files->addItems(BulkControls::dataFiles());
    m_tables = new QListWidget(m_picker);
    m_tables->setObjectName("List2");
    pickerLayout->addWidget(m_files, 2, 0);
    pickerLayout->addWidget(m_tables, 2, 1);
    m_accept = new QPushButton(LoadResString(108), m_picker);
    m_accept->setObjectName("AcceptButton");
    m_cancel = new QPushButton(LoadResString(109), m_picker);
    m_cancel->setObjectName("CancelButton");
    auto* pickerButtons = new QHBoxLayout;
    pickerButtons->addStretch();
    pickerButtons->addWidget(m_accept);
    pickerButtons->addWidget(m_cancel);
    pickerLayout->addLayout(pickerButtons, 3, 0, 1, 2);

    m_grid = new DataGrid(this);
    m_grid->setObjectName("DBGrid1");
    // Single cells can be selected, and DeleteSelectedRecord uses selectedRows, which finds a row
    // only when every cell of it is selected.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->hide();
    // Pages of 200 rows; showTable marks the query as paged.
    m_source = new RecordSource(Connection);
    m_source->setPageSize(200);

    m_sortBox = new QGroupBox(this);
    m_sortBox->setObjectName("SortBox");
    auto* sortLayout = new QVBoxLayout(m_sortBox);
    sortLayout->addWidget(BulkControls::label(m_sortBox, "Label3", 677, LoadResString(677)));
    m_sortFields = new QListWidget(m_sortBox);
    m_sortFields->setObjectName("lstFields");
    m_sortFields->setSortingEnabled(true);
    sortLayout->addWidget(m_sortFields);
    auto* order = new QGroupBox(LoadResString(409), m_sortBox);
    order->setObjectName("SSFrame1");
    auto* orderLayout = new QHBoxLayout(order);
    m_ascending = new QRadioButton(LoadResString(413), order);
    m_ascending->setObjectName("optOrder(0)");
    m_ascending->setChecked(true);
    m_descending = new QRadioButton(LoadResString(412), order);
    m_descending->setObjectName("optOrder(1)");
    orderLayout->addWidget(m_ascending);
    orderLayout->addWidget(m_descending);
    sortLayout->addWidget(order);
    m_sortAccept = new QPushButton(LoadResString(108), m_sortBox);
    m_sortAccept->setObjectName("SortAcceptButton");
    m_sortCancel = new QPushButton(LoadResString(109), m_sortBox);
    m_sortCancel->setObjectName("SortCancelButton");
    auto* sortButtons = new QHBoxLayout;
    sortButtons->addWidget(m_sortAccept);
    sortButtons->addWidget(m_sortCancel);
    sortLayout->addLayout(sortButtons);
    m_sortBox->hide();

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addWidget(m_sortBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_tablePanel);
    layout->addWidget(m_picker, 0, Qt::AlignCenter);
    layout->addLayout(middle, 1);
}

void TableBrowseForm::connectSignals()
{
    connect(m_files, &QListWidget::itemClicked, this, [this] { chooseFile(); });
    connect(m_tables, &QListWidget::itemClicked, this, [this] { showTable(); });
    connect(m_accept, &QPushButton::clicked, this, [this] { showTable(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CloseBrowser(); });
    // A heading click sorts by that column; headingClicked alternates the direction.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TableBrowseForm::headingClicked);
    connect(m_sortFields, &QListWidget::itemClicked, this, [this] { chooseSortField(); });
    connect(m_sortAccept, &QPushButton::clicked, this, [this] { chooseSortField(); });
    connect(m_sortCancel, &QPushButton::clicked, this, [this] { hideSortBox(); });
    // The radio buttons also set the direction that the next heading click will use.
    connect(m_ascending, &QRadioButton::clicked, this, [this] { m_sortOrder = "ASC"; });
    connect(m_descending, &QRadioButton::clicked, this, [this] { m_sortOrder = "DESC"; });
    connect(m_source, &RecordSource::writeFailed, this,
            [](const Error& error) { MsgBox(error.message(), vbOKOnly); });
}

// Returns true only for the keys this window handles itself, so every other key reaches the
// focused widget as usual.
bool TableBrowseForm::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (target->window() != window())
        return false; // a dialog opened from this one has keys of its own
    const bool enter = BulkControls::isEnter(key);
    const bool escape = key->key() == Qt::Key_Escape;
    // In the two picker lists Escape closes the browser and Enter acts like a click: a file opens,
    // a table is shown.
    if (target == m_files || target == m_tables) {
        if (escape)
            CloseBrowser();
        else if (enter)
            target == m_files ? chooseFile() : showTable();
        return enter || escape;
    }
    if (target == m_sortFields) {
        if (escape)
            hideSortBox();
        else if (enter)
            chooseSortField();
        return enter || escape;
    }
    // The grid gives up only Escape, Delete, F7 and F8; every other key, cell editing included,
    // stays with the grid.
    if (target == m_grid)
        return HandleGridKey(key->key());
    return false;
}

bool TableBrowseForm::HandleGridKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        CloseBrowser();
        return true;
    case Qt::Key_Delete:
        DeleteSelectedRecord();
        return true;
    case Qt::Key_F7:
        ShowTablePicker();
        return true;
    case Qt::Key_F8:
        ShowSortBox();
        return true;
    default:
        break;
    }
    return false;
}

// Opens the clicked file under Connection and fills the table list; on failure the message is
// shown and the table list keeps its old entries.
void TableBrowseForm::chooseFile()
{
    QListWidgetItem* item = m_files->currentItem();
    if (!item)
        return;
    auto db = BulkControls::openDataFile(item->text(), Connection);
    if (!db) {
        MsgBox(db.error().message(), vbCritical, "Table Browse");
        return;
    }
    // Stored only after the open has succeeded.
    m_file = item->text();
    m_tables->clear();
    m_tables->addItems(BulkStatements::tables(*db));
    m_tables->setFocus();
}

void TableBrowseForm::showTable()
{
    // The table is checked before the file, so with neither chosen the message asks for a table.
    if (!m_tables->currentItem()) {
        MsgBox(LoadResString(BulkText::SelectTableToBrowse), vbInformation, title());
        return;
    }
    if (!m_files->currentItem()) {
        MsgBox(LoadResString(BulkText::SelectAFile), vbInformation, title());
        return;
    }
    const QString table = m_tables->currentItem()->text();
    const QSqlDatabase db = database();
    // The name is quoted first; a name that cannot be quoted stops here, before m_table or the
    // grid change.
    auto quoted = Db::quoteTable(db, table);
    if (!quoted) {
        MsgBox(quoted.error().message(), vbOKOnly);
        return;
    }
    m_table = table;
    m_tablePanel->setText(table + " " + LoadResString(BulkText::Table));
    m_tablePanel->show();

    // Currency fields show as amounts and date-time fields as dates; other types keep the default
    // format.
    QVector<GridColumn> columns;
    for (const auto& field : FieldConversion::fields(db, table)) {
        GridColumn column{field.name, field.name};
        if (field.type == FieldConversion::FieldType::Currency)
            column.format = GridColumn::Amount;
        else if (field.type == FieldConversion::FieldType::DateTime)
            column.format = GridColumn::Date;
        columns.append(column);
    }
    ListQuery query;
    query.from = *quoted;
    query.rowKey = "rowid";
    query.paged = true;
    // Rows start in rowid order; sortBy later replaces this order.
    query.order = {SortKey{"rowid", false, true}};
    m_source->setQuery(query);
    // The writer reads m_table and the connection when a cell is saved, so each edit goes to the
    // table shown at that moment; the rowid key is passed as a 64-bit integer.
    m_source->setWriter([this](const QVariant& rowKey, const QString& field, const QVariant& value) {
        return BulkStatements::writeCell(database(), m_table, rowKey.toLongLong(), field, value.toString());
    });
    auto read = m_source->refresh();
    // The grid gets the new columns before the old ones are deleted, so it never holds a deleted
    // column object.
    GridColumns* old = m_columns;
    m_columns = new GridColumns(m_source, columns);
    m_grid->setColumns(m_columns);
    delete old;
    m_picker->hide();
    m_sortBox->hide();
    m_grid->show();
    m_toolbar->show();
    // The grid and toolbar are shown even when the read failed; the message is then the last step,
    // and the count and status stay as they were.
    if (!read) {
        MsgBox(read.error().message(), vbOKOnly);
        return;
    }
    // The total comes from a separate count over all rows, not from the pages read; e.g. 1500 rows
    // give "Records: 1,500", passed with the table name.
    auto count = BulkStatements::count(db, table, std::nullopt);
    if (!count) {
        MsgBox(count.error().message(), vbOKOnly);
        return;
    }
    m_count = *count;
    SetStatusText(LoadResString(BulkText::Records) + ": " + countText(m_count), table);
    m_grid->setFocus();
}

void TableBrowseForm::sortBy(const QString& field, bool descending)
{
    // The field is looked up in the table first; an unknown name sorts nothing, and the name
    // found, not the given text, is bracketed into the query.
    const auto checked = FieldConversion::field(database(), m_table, field);
    if (!checked)
        return;
    ListQuery query = m_source->query();
    // This single key replaces the whole order, rowid included.
    query.order = {SortKey{Db::bracket(checked->name), descending}};
    m_source->setQuery(query);
    if (auto read = m_source->refresh(); !read)
        MsgBox(read.error().message(), vbOKOnly);
}

// m_sortOrder starts as "ASC", so the first click sorts ascending and flips it to "DESC"; the
// second click sorts descending and flips it back, and so on.
void TableBrowseForm::headingClicked(int section)
{
    // Ignores clicks before any columns exist or outside the grid's column count.
    if (!m_columns || section < 0 || section >= m_columns->columnCountOfGrid())
        return;
    sortBy(m_columns->column(section).field, m_sortOrder == "DESC");
    m_sortOrder = m_sortOrder == "DESC" ? "ASC" : "DESC";
}

// Does nothing before a table is shown; otherwise the list is refilled from the source's current
// fields each time the box opens.
void TableBrowseForm::ShowSortBox()
{
    if (m_table.isEmpty())
        return;
    m_sortFields->clear();
    m_sortFields->addItems(m_source->fields());
    m_sortBox->show();
    m_sortFields->setFocus();
}

void TableBrowseForm::chooseSortField()
{
    QListWidgetItem* item = m_sortFields->currentItem();
    // A current item that is not selected counts as no choice.
    if (!item || !item->isSelected()) {
        MsgBox(LoadResString(BulkText::NoItemSelected), vbInformation, title());
        m_sortFields->setFocus();
        return;
    }
    // The sort box takes its direction from the radio buttons, not from m_sortOrder.
    sortBy(item->text(), !m_ascending->isChecked());
    hideSortBox();
}

void TableBrowseForm::hideSortBox()
{
    m_sortBox->hide();
    m_grid->setFocus();
}

void TableBrowseForm::DeleteSelectedRecord()
{
    // With no selection model the selection counts as empty.
    QModelIndexList selected =
        m_grid->selectionModel() ? m_grid->selectionModel()->selectedRows() : QModelIndexList{};
    if (selected.isEmpty()) {
        MsgBox(LoadResString(BulkText::NoRecordSelected), vbExclamation, title());
        return;
    }
    // Only the first selected row is deleted, and it is made current before the question.
    const int row = selected.first().row();
    m_source->setCurrentRow(row);
    // No is the default button, so Enter at the question keeps the row.
    if (MsgBox(LoadResString(BulkText::DeleteSelectedRecord), vbYesNo + vbQuestion + vbDefaultButton2,
               title())
        == vbYes) {
        auto deleted = BulkStatements::deleteRow(database(), m_table, m_source->rowKey(row).toLongLong());
        if (!deleted) {
            MsgBox(deleted.error().message(), vbCritical, title());
        } else {
            m_source->refresh();
            // After a delete the page is re-read and the total recounted; if the count fails, the
            // status keeps the old total.
            if (auto count = BulkStatements::count(database(), m_table, std::nullopt)) {
                m_count = *count;
                SetStatusText(LoadResString(BulkText::Records) + ": " + countText(m_count), m_table);
            }
        }
    }
    // The selection is cleared whether the row went, the delete failed or the answer was no.
    m_grid->clearSelection();
}

// Keeps the file and table lists as they were and puts the focus in the table list, so another
// table of the same file is one click away.
void TableBrowseForm::ShowTablePicker()
{
    m_grid->hide();
    m_toolbar->hide();
    m_sortBox->hide();
    m_picker->show();
    m_tables->setFocus();
}

// Inside the main window's area the sub-window is closed, and its WA_DeleteOnClose deletes it;
// standing alone, the browser closes itself and its own WA_DeleteOnClose deletes it.
void TableBrowseForm::CloseBrowser()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void openTableBrowser(QWidget* mainWindow)
{
    // Returns without a window when administratorMay refuses.
    if (!BulkControls::administratorMay("Browse a Table"))
        return;
    auto* main = qobject_cast<MDIForm1*>(mainWindow);
    auto* browser = new TableBrowseForm;
    // Without the main window the browser opens as a window of its own.
    if (!main) {
        browser->show();
        return;
    }
    QMdiSubWindow* sub = main->mdiArea()->addSubWindow(browser);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    main->hidePictureWhile(sub);
    // "List1" is the file list made in createControls.
    browser->findChild<QListWidget*>("List1")->setFocus();
}
