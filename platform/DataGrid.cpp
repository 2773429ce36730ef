#include "platform/DataGrid.h"

#include "platform/GridColumns.h"
#include "platform/GridTab.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace {

// Drops the characters a cell refuses while its editor is open.
class FilteringDelegate : public QStyledItemDelegate {
public:
    explicit FilteringDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->setProperty("gridColumn", index.column());
        return editor;
    }

    // An editor opened and left without a change stores nothing: the cell keeps its value with
    // every place it holds, not the value as its editor shows it. A text the data refuses (its
    // source has said why) comes back in the cell's editor, selected, to be mended.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (box && box->text() == index.data(Qt::EditRole).toString())
            return;
        const QByteArray property = editor->metaObject()->userProperty().name();
        if (!model->setData(index, editor->property(property.constData()), Qt::EditRole) && box)
            m_grid->editRefused(index, box->text());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const int column = object->property("gridColumn").toInt();
            if (!text.isEmpty() && (text[0].isPrint() || text[0].unicode() == 8)
                && !m_grid->accepts(column, text[0]))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid* m_grid;
};

// The most rows measured for a column's width.
constexpr int SampledRows = 64;

} // namespace

void applyGridLook(QTableView* grid)
{
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->verticalHeader()->setFixedWidth(14);
    grid->verticalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setHighlightSections(false);
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new FilteringDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    applyGridLook(this);
    horizontalHeader()->setStretchLastSection(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // A column's width is measured once the grid shows, on the rows in view: a list of a
    // million lines is never measured row by row, and a grid on a page not shown not at all.
    horizontalHeader()->setResizeContentsPrecision(SampledRows);
}

void DataGrid::setColumns(GridColumns* columns)
{
    m_columns = columns;
    setModel(columns);
    fitColumns();
    // New data is measured again; a further page read below the measured rows is not, and a
    // changed cell only widens its own column.
    connect(columns, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumns);
    connect(columns, &QAbstractItemModel::layoutChanged, this, &DataGrid::fitColumns);
    connect(columns, &QAbstractItemModel::headerDataChanged, this, &DataGrid::fitColumns);
    connect(columns, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
        if (first < SampledRows)
            fitColumns();
    });
    connect(columns, &QAbstractItemModel::dataChanged, this, &DataGrid::widenToCells);
}

// Each column is as wide as its design width, or wider where its heading or a measured cell
// needs more with the font in use: an amount is never cut to "1,250....".
void DataGrid::fitColumns()
{
    if (!m_columns)
        return;
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    for (int c = 0; c < m_columns->columnCountOfGrid(); ++c) {
        if (isColumnHidden(c))
            continue;
        const double design = m_columns->column(c).width;
        int width = design > 0 ? twipsToPixels(design) : horizontalHeader()->defaultSectionSize();
        width = qMax(width, horizontalHeader()->sectionSizeHint(c));
        width = qMax(width, sizeHintForColumn(c));
        if (columnWidth(c) != width)
            setColumnWidth(c, width);
    }
    fitGridWidth();
}

void DataGrid::widenToCells(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!m_columns || !topLeft.isValid() || !bottomRight.isValid() || m_fitPending)
        return;
    const int lastRow = qMin(bottomRight.row(), topLeft.row() + SampledRows - 1);
    const int lastColumn = qMin(bottomRight.column(), m_columns->columnCountOfGrid() - 1);
    bool widened = false;
    for (int c = topLeft.column(); c <= lastColumn; ++c) {
        if (isColumnHidden(c))
            continue;
        int width = columnWidth(c);
        for (int r = topLeft.row(); r <= lastRow; ++r)
            width = qMax(width, sizeHintForIndex(m_columns->index(r, c)).width() + (showGrid() ? 1 : 0));
        if (width != columnWidth(c)) {
            setColumnWidth(c, width);
            widened = true;
        }
    }
    if (widened)
        fitGridWidth();
}

void DataGrid::fitGridWidth()
{
    if (!m_widensToColumns)
        return;
    int needed = 2 * frameWidth() + verticalHeader()->width() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_columns->columnCountOfGrid(); ++c) {
        if (!isColumnHidden(c))
            needed += columnWidth(c);
    }
    setMinimumWidth(qMax(m_designMinimumWidth, needed));
}

void DataGrid::setWidensToColumns(bool widens)
{
    m_widensToColumns = widens;
    m_designMinimumWidth = minimumWidth();
    fitColumns();
}

void DataGrid::setCharFilter(CharFilter filter)
{
    m_filter = std::move(filter);
}

bool DataGrid::accepts(int column, QChar c) const
{
    return !m_filter || m_filter(column, c);
}

void DataGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (m_fitPending)
        fitColumns();
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = viewport()->rect().adjusted(1, 1, -2, -2);
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void DataGrid::editRefused(const QModelIndex& index, const QString& text)
{
    // The editor closes once its text is handed over; the cell is opened again after that.
    const QPersistentModelIndex cell(index);
    QMetaObject::invokeMethod(
        this,
        [this, cell, text] {
            if (!cell.isValid() || !isVisible())
                return;
            setCurrentIndex(cell);
            QAbstractItemView::edit(cell);
            for (auto* box : viewport()->findChildren<QLineEdit*>()) {
                if (!box->isVisible())
                    continue;
                box->setText(text);
                box->selectAll();
            }
        },
        Qt::QueuedConnection);
}

bool DataGrid::rowSelected() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()
           && selectionModel()->isRowSelected(current.row(), QModelIndex());
}

bool DataGrid::focusNextPrevChild(bool next)
{
    if (GridTab::leaves(this, next))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return m_clickEdit.hold(this, index, trigger, state() == EditingState)
           || QTableView::edit(index, trigger, event);
}

void DataGrid::timerEvent(QTimerEvent* event)
{
    if (!m_clickEdit.timedOut(this, event, state() == EditingState))
        QTableView::timerEvent(event);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const QModelIndex current = currentIndex();
    if (state() != QAbstractItemView::EditingState && current.isValid() && !text.isEmpty()
        && (text[0].isPrint() || text[0].unicode() == 8) && (model()->flags(current) & Qt::ItemIsEditable)
        && !accepts(current.column(), text[0])) {
        event->accept();
        return;
    }
    // Ctrl+End goes to the last record, not to the last row read so far: a list read a page at a
    // time reads the rest first.
    if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier) && model()) {
        while (model()->canFetchMore(QModelIndex()))
            model()->fetchMore(QModelIndex());
    }
    QTableView::keyPressEvent(event);
}
