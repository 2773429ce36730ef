/*
 * Builds a payment tab with date, amount and check-number boxes, a party list on the left of a
 * splitter, and two invoice grids on the right: outstanding (`m_grid1`) and to be paid
 * (`m_grid2`). `listParties` loads the parties into a `RecordSource` and makes a chosen party
 * current. Moving to another party goes through `mayShowParty`: while invoices are gathered or
 * unposted checks exist, it asks before that work is discarded, and otherwise puts the list back
 * on the party being paid (`m_payingRow`). `move` shifts the current invoice between the grids and
 * adds its balance to the amount box or takes it away. An empty grid keeps one blank row, tracked
 * by `OutstandingEmpty` and `ToPayEmpty`. Keys and focus changes of the boxes, list and grids are
 * routed through `eventFilter`.
 */
#include "openitems/window/OpenItemsPaymentTab.h"

#include "openitems/window/PartyListView.h"

#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/ErrorTitle.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/TabPath.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "startup/CUI.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

// Each grid row keeps its ID on the column-0 item and its raw balance on the column-2 item, so
// neither is read back from the displayed text.
constexpr int RowIdRole = Qt::UserRole;
constexpr int BalanceRole = Qt::UserRole + 1;
constexpr int EnterCurrencyValue = 482;
constexpr int EnterValidDate = 387;

// The list's title: the caption's text before the column names it was spaced out with; the
// columns are named by the grid's own header, which stands over them in any font.
QString listTitle(int caption)
{
    const QString text = LoadResString(caption);
    // When the column text is not found, `indexOf` gives -1 and `left(-1)` keeps the whole
    // caption.
    return text.left(text.indexOf(LoadResString(429))).trimmed();
}

// A list of invoices: number, date and balance, a quarter for the number and a third each for
// the date and the balance.
QTableWidget* flexGrid(QWidget* parent, const QString& name)
{
    // The grid starts with one row, the blank row an empty list shows (`setBlank`).
    auto* grid = new QTableWidget(1, 3, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({LoadResString(429), LoadResString(207), LoadResString(205)});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // All three columns share the grid's width, so they follow the splitter as it is dragged.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

QLabel* caption(QWidget* parent, const OpenItemsPaymentTab::Caption& c)
{
    return label(parent, c.name, c.text);
}

} // namespace

QStringList OpenItemsPaymentTab::rowCells(const QTableWidget* grid, int row)
{
    QStringList cells;
    // A missing item reads as an empty cell.
    for (int c = 0; c < 3; ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

namespace {

qint64 rowId(const QTableWidget* grid, int row)
{
    // Items of a blank row carry no data, and an invalid variant converts to 0, so a blank row has
    // ID 0.
    return grid->item(row, 0) ? grid->item(row, 0)->data(RowIdRole).toLongLong() : 0;
}

qint64 rowBalance(const QTableWidget* grid, int row)
{
    return grid->item(row, 2) ? grid->item(row, 2)->data(BalanceRole).toLongLong() : 0;
}

} // namespace

OpenItemsPaymentTab::OpenItemsPaymentTab(const Layout& layout, QWidget* partyBox, QWidget* parent)
    : ModuleTab(parent), m_layout(layout)
{
    // The controls must exist before their signals can be connected.
    createControls(partyBox);
    connectSignals();
}

QString OpenItemsPaymentTab::title() const
{
    return LoadResString(m_layout.title);
}

void OpenItemsPaymentTab::createControls(QWidget* partyBox)
{
    for (int i : {PaymentDate, Amount, CheckNumber}) {
        // The check number box is sized for 10 characters; the date and amount lengths come from
        // the layout.
        const int length = i == PaymentDate ? m_layout.lengths.date
                           : i == Amount    ? m_layout.lengths.amount
                                            : 10;
        m_txtPayment[i] = box(this, indexed("txtPayment", i), length);
        // A length of 0 puts no limit on the box; the check number box is never limited.
        if (i != CheckNumber && length > 0)
            limitToLength(m_txtPayment[i]);
        // Each box's focus, key and double-click events reach `boxEvent` through `eventFilter`.
        m_txtPayment[i]->installEventFilter(this);
    }
    m_calendar = pictureButton(this, m_layout.buttons.calendar, CalendarGlyph);
    m_calculator = pictureButton(this, m_layout.buttons.calculator, CalculatorGlyph);
    m_partyBox = partyBox;
    // The party box belongs to the tab from here on and takes part in the same event filtering as
    // the tab's own boxes.
    partyBox->setParent(this);
    partyBox->installEventFilter(this);
    m_checkLabel = caption(this, m_layout.labels.checkNumber);

    // The calendar and calculator buttons stand right beside their boxes, whatever the width of
    // the other box of the column.
    auto withButton = [](QLineEdit* b, QToolButton* button) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(b);
        pair->addWidget(button);
        pair->addStretch(1);
        return pair;
    };
    auto* top = new QGridLayout;
    top->addWidget(caption(this, m_layout.labels.date), 0, 0);
    top->addLayout(withButton(m_txtPayment[PaymentDate], m_calendar), 0, 1);
    top->addWidget(caption(this, m_layout.labels.party), 0, 2);
    top->addWidget(partyBox, 0, 3);
    top->addWidget(caption(this, m_layout.labels.amount), 1, 0);
    top->addLayout(withButton(m_txtPayment[Amount], m_calculator), 1, 1);
    top->addWidget(m_checkLabel, 1, 2);
    fitToLength(m_txtPayment[CheckNumber]);
    top->addWidget(m_txtPayment[CheckNumber], 1, 3);
    // Either the party box's column takes the spare width, or column 4, which holds nothing, takes
    // it so the boxes keep their widths.
    top->setColumnStretch(m_layout.partyStretches ? 3 : 4, 1);

    auto* picture = new QWidget(this);
    picture->setObjectName("Picture1");
    m_splitter = new QSplitter(Qt::Horizontal, picture);
    m_splitter->setObjectName("Splitter");
    m_splitter->setHandleWidth(twipsToPixels(m_layout.split.barWidth));
    m_splitter->setChildrenCollapsible(false);

    auto* left = new QWidget(m_splitter);
    left->setObjectName(m_layout.list.pane);
    left->setMinimumWidth(twipsToPixels(m_layout.split.listMinimum));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* listLabel = caption(left, m_layout.list.label);
    listLabel->setMinimumWidth(1);
    leftLayout->addWidget(listLabel);
    m_leftCtrl = new PartyListView(left);
    m_leftCtrl->setObjectName("LeftCtrl");
    // The list moves on to another party only once its question is answered Yes.
    m_leftCtrl->setMayMoveTo([this](int row) { return m_choosing || mayShowParty(row); });
    m_leftCtrl->setMinimumWidth(1);
    m_leftCtrl->installEventFilter(this);
    leftLayout->addWidget(m_leftCtrl);

    auto* right = new QWidget(m_splitter);
    right->setObjectName("RightCtrl");
    right->setMinimumWidth(twipsToPixels(m_layout.split.invoicesMinimum));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // A list of invoices under its title.
    auto addList = [this, right, rightLayout](int caption, const char* title, const char* name) {
        auto* label = new QLabel(listTitle(caption), right);
        label->setObjectName(title);
        rightLayout->addWidget(label);
        QTableWidget* grid = flexGrid(right, name);
        grid->installEventFilter(this);
        rightLayout->addWidget(grid, 1);
        return grid;
    };
    // The upper list holds the party's outstanding invoices; the lower one (`m_grid2`) holds those
    // gathered to be paid.
    m_grid1 = addList(445, "SSPanel1", "MSFlexGrid1");
    auto* buttons = new QHBoxLayout;
    auto button = [right, buttons](const char* text, const char* name) {
        auto* b = new QPushButton(text, right);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    m_cmdRight = button(">", "cmdRight");
    m_cmdPayAll = button(">>", "cmdPayAll");
    m_cmdLeft = button("<", "cmdLeft");
    m_cmdCancelAll = button("<<", "cmdCancelAll");
    rightLayout->addLayout(buttons);
    m_grid2 = addList(446, "SSPanel3", "MSFlexGrid2");
    // The list is never dragged narrower than its left margin; the invoices only where they
    // have a minimum.
    m_splitter->setCollapsible(1, m_layout.split.invoicesMinimum == 0);
    // A larger window widens the invoices; the list keeps its width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Initial widths in twips from the layout; after this the stretch factors decide who grows.
    m_splitter->setSizes(
        {twipsToPixels(m_layout.split.listWidth), twipsToPixels(m_layout.split.invoicesWidth)});
    (new QVBoxLayout(picture))->addWidget(m_splitter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(picture, 1);
    setBlank(m_grid1);
    setBlank(m_grid2);

    // Tab goes the way a payment is made: the date and the party, the party's invoices and the
    // buttons that move them, the invoices to be paid, then the amount and the check number.
    QList<QWidget*> path{m_txtPayment[PaymentDate]};
    // A party box that takes no focus is left out of the tab path.
    if (partyBox->focusPolicy() != Qt::NoFocus)
        path << partyBox;
    path << QList<QWidget*>{m_leftCtrl,
                            m_grid1,
                            m_cmdRight,
                            m_cmdPayAll,
                            m_cmdLeft,
                            m_cmdCancelAll,
                            m_grid2,
                            m_txtPayment[Amount],
                            m_txtPayment[CheckNumber]};
    tabPath(path);
}

void OpenItemsPaymentTab::connectSignals()
{
    connect(m_calendar, &QToolButton::clicked, this, [this] {
        // The calendar dialog is given the date box; the calculator below is given the amount box.
        BoxDialogs::openCalendar(m_txtPayment[PaymentDate], 980, 50, parentWidget(), nullptr);
    });
    connect(m_calculator, &QToolButton::clicked, this,
            [this] { BoxDialogs::openCalculator(m_txtPayment[Amount], 980, 50, parentWidget(), nullptr); });
    connect(m_cmdRight, &QPushButton::clicked, this, [this] { move(true); });
    connect(m_cmdLeft, &QPushButton::clicked, this, [this] { move(false); });
    connect(m_cmdPayAll, &QPushButton::clicked, this, [this] { payAll(); });
    connect(m_cmdCancelAll, &QPushButton::clicked, this, [this] { cancelAll(); });
}

Result<bool> OpenItemsPaymentTab::listParties(const QSqlDatabase& db, const ListQuery& list, qint32 chosen,
                                              WhenNone whenNone)
{
    // The new model belongs to the tab. It is deleted whenever it is not kept, so a failed or
    // empty read leaves the former list in place.
    auto* parties = new RecordSource(db.connectionName(), this);
    parties->setQuery(list);
    if (auto read = parties->refresh(); !read) {
        delete parties;
        return read.error();
    }
    // `KeepListed` makes an empty result change nothing and return false; otherwise an empty list
    // is shown.
    if (parties->rowCount() == 0 && whenNone == WhenNone::KeepListed) {
        delete parties;
        return false;
    }
    // For the rest of the method, swapping the model and selecting the chosen row neither ask
    // `mayShowParty` nor call `partyChosen`.
    const QScopedValueRollback<bool> quiet(m_choosing, true);
    // The view leaves its former selection model to its owner.
    QItemSelectionModel* selection = m_leftCtrl->selectionModel();
    m_leftCtrl->setModel(parties);
    // `setModel` creates a new selection model and does not delete the old one.
    delete selection;
    // The connection must be made again because the selection model is new.
    connect(m_leftCtrl->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_choosing && mayShowParty(partyRow()))
            partyChosen();
    });
    partiesListed(parties);
    fitPartyList();
    // Pages fetched later may hold longer names, so each one refits the list.
    connect(parties, &QAbstractItemModel::rowsInserted, this, &OpenItemsPaymentTab::fitPartyList);
    // The former model is deleted only once the view no longer shows it.
    delete m_parties;
    m_parties = parties;
    if (chosen == 0)
        return true;
    const int id = parties->fieldIndex("ID");
    // The scan fetches further pages as it reaches the rows read so far, and stops when
    // `fetchMore` adds none. For example, with 2 rows read, row 2 triggers a fetch and the scan
    // goes on if rows were added. An ID that is never found leaves the current row as
    // `partiesListed` left it.
    for (int row = 0;; ++row) {
        if (row == parties->rowCount()) {
            if (!parties->canFetchMore())
                break;
            parties->fetchMore();
            if (row == parties->rowCount())
                break;
        }
        if (parties->index(row, id).data().toInt() == chosen) {
            setPartyRow(row);
            break;
        }
    }
    return true;
}

void OpenItemsPaymentTab::listPartiesAgain(const QSqlDatabase& db, const ListQuery& list)
{
    // The paying party is remembered by ID because its row number may differ in the new list.
    const qint32 paying = ToPayEmpty ? 0 : partyIdAt(m_payingRow);
    // On a failed read or an empty result, the list and `m_payingRow` stay as they were.
    if (auto listed = listParties(db, list, partyId(), WhenNone::KeepListed); !listed || !listed.value())
        return;
    if (paying == 0)
        return;
    // If the paying party is no longer listed, `m_payingRow` stays -1.
    m_payingRow = -1;
    for (int row = 0; row < partyCount() && m_payingRow < 0; ++row) {
        if (partyIdAt(row) == paying)
            m_payingRow = row;
    }
}

// As wide as the longest name read, within reason (a name of 40 capitals): no name is cut and no
// scroll bar shows below. The split keeps the widths it gave its panes, so the list's pane is
// widened to hold it; a page read later only ever widens it.
void OpenItemsPaymentTab::fitPartyList()
{
    const int width = widthForItems(m_leftCtrl, 56);
    // The list's minimum width records the widest fit so far, so the list only ever grows.
    if (width <= m_leftCtrl->minimumWidth())
        return;
    m_leftCtrl->setMinimumWidth(width);
    widenFirstPane(m_splitter);
}

int OpenItemsPaymentTab::partyCount() const
{
    return m_parties ? m_parties->rowCount() : 0;
}

int OpenItemsPaymentTab::partyRow() const
{
    const QModelIndex current = m_leftCtrl->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void OpenItemsPaymentTab::setPartyRow(int row)
{
    // A row past the end is ignored; a negative row clears the current party.
    if (!m_parties || row >= m_parties->rowCount())
        return;
    if (row < 0) {
        m_leftCtrl->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    m_leftCtrl->selectionModel()->setCurrentIndex(m_parties->index(row, m_leftCtrl->modelColumn()),
                                                  QItemSelectionModel::ClearAndSelect);
}

qint32 OpenItemsPaymentTab::partyIdAt(int row) const
{
    return m_parties ? m_parties->value(row, "ID").toInt() : 0;
}

QString OpenItemsPaymentTab::unsavedWorkQuestion() const
{
    // The layout's `gatheredWork` text takes the party's name as its argument.
    return QString::fromUtf8(m_layout.gatheredWork).arg(partyName().trimmed())
           + QStringLiteral("\nClose the window and discard it?");
}

void OpenItemsPaymentTab::showStoredRow()
{
    // The lists are read again only when that cannot lose work: nothing gathered, the amount box
    // empty, and no party name being typed.
    if (!holdsUnsavedWork() && paymentBox(Amount)->text().isEmpty() && !partyBeingTyped())
        listAsTheBooksStand();
}

QString OpenItemsPaymentTab::partyName() const
{
    return m_parties ? m_parties->value(partyRow(), "Company Name").toString() : QString();
}

void OpenItemsPaymentTab::setBlank(QTableWidget* grid)
{
    // One row of empty items stays; the Empty flags tell it apart from a real invoice.
    grid->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        grid->setItem(0, c, new QTableWidgetItem);
    grid->clearSelection();
}

void OpenItemsPaymentTab::clearLists()
{
    clearOutstanding();
    clearToPay();
}

void OpenItemsPaymentTab::clearOutstanding()
{
    setBlank(m_grid1);
    OutstandingEmpty = true;
}

void OpenItemsPaymentTab::clearToPay()
{
    setBlank(m_grid2);
    ToPayEmpty = true;
}

// An invoice gathered to be paid stays there alone when the outstanding list is read again (after
// a write-off beside it), so it cannot be gathered twice.
void OpenItemsPaymentTab::appendOutstanding(const QStringList& cells, qint64 id, Currency balance)
{
    // The blank row of an empty to-pay list is not searched.
    for (int row = 0; !ToPayEmpty && row < m_grid2->rowCount(); ++row) {
        if (rowId(m_grid2, row) == id)
            return;
    }
    appendRow(m_grid1, OutstandingEmpty, cells, id, balance.raw());
}

QVector<OpenItemsPaymentTab::ListedRow> OpenItemsPaymentTab::toPay() const
{
    QVector<ListedRow> rows;
    if (ToPayEmpty)
        return rows;
    for (int row = 0; row < m_grid2->rowCount(); ++row)
        rows.append({rowId(m_grid2, row), rowCells(m_grid2, row).first(),
                     Currency::fromRaw(rowBalance(m_grid2, row))});
    return rows;
}

void OpenItemsPaymentTab::appendRow(QTableWidget* grid, bool& empty, const QStringList& cells, qint64 rowId,
                                    qint64 balance)
{
    int row = 0;
    // The first invoice fills the blank row instead of being added after it.
    if (empty) {
        empty = false;
    } else {
        row = grid->rowCount();
        grid->insertRow(row);
    }
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells.value(c));
        if (c == 0)
            item->setData(RowIdRole, rowId);
        if (c == 2) {
            item->setData(BalanceRole, balance);
            // The balance column is right-aligned; its item also carries the raw balance that
            // `move` adds or takes away.
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->setItem(row, c, item);
    }
}

// The row at `row` leaves the list; the row now at its place is current, and an emptied list
// shows its blank row with none selected.
void OpenItemsPaymentTab::takeRow(QTableWidget* grid, bool& empty, int row)
{
    // Removing the last row would leave the grid with no rows, so it becomes blank instead.
    if (grid->rowCount() == 1) {
        setBlank(grid);
        empty = true;
    } else {
        grid->removeRow(row);
        // For example, removing row 4 of 5 leaves 4 rows, and row qMin(4, 3) = 3 becomes current.
        grid->setCurrentCell(qMin(row, grid->rowCount() - 1), 0);
    }
}

// The amount box changes first: an amount refused stops the move with both lists as they were.
bool OpenItemsPaymentTab::move(bool toPay)
{
    QTableWidget* from = toPay ? m_grid1 : m_grid2;
    QTableWidget* to = toPay ? m_grid2 : m_grid1;
    bool& fromEmpty = toPay ? OutstandingEmpty : ToPayEmpty;
    bool& toEmpty = toPay ? ToPayEmpty : OutstandingEmpty;
    if (fromEmpty)
        return false;
    // The first invoice gathered makes the current party the one being paid.
    if (toPay && ToPayEmpty)
        m_payingRow = partyRow();
    if (toPay)
        movingToPay();
    // With no current row, `currentRow()` gives -1 and the first row is moved.
    const int row = qMax(0, from->currentRow());
    const qint64 balance = rowBalance(from, row);
    const QString text = m_txtPayment[Amount]->text();
    const auto rule = m_layout.unreadableAmount;
    // The current amount text changes by the invoice's balance. When the text cannot be read, the
    // layout's `unreadableAmount` rule decides what happens.
    auto amount = toPay ? OpenItems::addToAmount(text, Currency::fromRaw(balance), rule)
                        : OpenItems::takeFromAmount(text, Currency::fromRaw(balance), rule);
    if (!amount) {
        MsgBox(amount.error().message(), vbOKOnly, errorTitle(amount.error(), title()));
        return false;
    }
    m_txtPayment[Amount]->setText(amount.value());
    const QStringList cells = rowCells(from, row);
    const qint64 id = rowId(from, row);
    // The row is taken before it is added, so the source list's current row moves to the row now
    // at the same place.
    takeRow(from, fromEmpty, row);
    appendRow(to, toEmpty, cells, id, balance);
    if (toPay)
        movedToPay();
    return true;
}

// Pay All and Cancel All move the current row and those below it, then those above it from the
// bottom up, and stop at the first move that fails.
void OpenItemsPaymentTab::payAll()
{
    // Each move takes the current row, and `takeRow` makes the next one current. The loop ends
    // when the list is empty or a move is refused.
    while (!OutstandingEmpty) {
        if (!move(true))
            return;
    }
}

bool OpenItemsPaymentTab::mayShowParty(int row)
{
    // No question is needed when nothing is gathered and no unposted checks exist, or when the
    // paying party itself is chosen again.
    if ((ToPayEmpty && unpostedChecks().isEmpty()) || row == m_payingRow)
        return true;
    const QString payee =
        m_parties ? m_parties->value(m_payingRow, "Company Name").toString().trimmed() : QString();
    const QString question = QString::fromUtf8(m_layout.gatheredWork).arg(payee) + QChar(10)
                             + QString::fromUtf8(m_layout.showAnother);
    // No is the default button, so Enter keeps the gathered work.
    if (MsgBox(namingUnpostedChecks(question), vbYesNo + vbQuestion + vbDefaultButton2, title()) == vbYes) {
        discardUnsavedWork();
        return true;
    }
    keepPayingParty();
    // A list moves its selection on once its report returns (a key, a click): it goes back again
    // when the list is done.
    QTimer::singleShot(0, this, [this] {
        if (!ToPayEmpty || !unpostedChecks().isEmpty())
            keepPayingParty();
    });
    return false;
}

// The list's current row and its one highlighted row are the party being paid.
void OpenItemsPaymentTab::keepPayingParty()
{
    {
        const QScopedValueRollback<bool> quiet(m_choosing, true);
        const QModelIndexList highlighted = m_leftCtrl->selectionModel()->selectedIndexes();
        // The row is set again only when it or the highlight differs, and `m_choosing` keeps that
        // change from asking again.
        if (partyRow() != m_payingRow || highlighted.size() != 1 || highlighted.first().row() != m_payingRow)
            setPartyRow(m_payingRow);
    }
    payingPartyKept(m_payingRow);
}

void OpenItemsPaymentTab::cancelAll()
{
    if (ToPayEmpty)
        return;
    // The amount box is emptied before the invoices leave the to-pay list.
    m_txtPayment[Amount]->clear();
    while (!ToPayEmpty) {
        if (!move(false))
            return;
    }
}

// A date refused comes back as today's, selected with the focus.
void OpenItemsPaymentTab::paymentDateLeft()
{
    QLineEdit* b = m_txtPayment[PaymentDate];
    FocusHighlighter.onLostFocus(b);
    // An empty date is allowed; only a text that does not parse is refused.
    if (!b->text().trimmed().isEmpty() && !DateText::parse(b->text().trimmed())) {
        MsgBox(LoadResString(EnterValidDate), vbInformation, title());
        b->setText(DateText::formatShort(QDate::currentDate()));
        b->setFocus();
        b->selectAll();
    }
}

void OpenItemsPaymentTab::amountLeft()
{
    FocusHighlighter.onLostFocus(m_txtPayment[Amount]);
}

bool OpenItemsPaymentTab::eventFilter(QObject* watched, QEvent* event)
{
    if (moduleEvent(watched, event))
        return true;
    // For events other than key presses, `key` is 0 and no key check below matches.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter or Right on the party list moves focus to the outstanding invoices.
    if (watched == m_leftCtrl && (enter || key == Qt::Key_Right)) {
        m_grid1->setFocus();
        return true;
    }
    if (watched == m_grid1) {
        // Enter on an outstanding invoice gathers it to be paid, just like the > button.
        if (enter) {
            move(true);
            return true;
        }
        if (key == Qt::Key_Right) {
            m_grid2->setFocus();
            return true;
        }
        if (key == Qt::Key_Left) {
            m_leftCtrl->setFocus();
            return true;
        }
    }
    if (watched == m_grid2) {
        if (key == Qt::Key_Left) {
            m_grid1->setFocus();
            return true;
        }
        if (enter) {
            toPayEntered();
            return true;
        }
    }
    // A box's events are handled by `boxEvent`, and its return decides whether the event is
    // consumed.
    for (int i : {PaymentDate, Amount, CheckNumber}) {
        if (watched == m_txtPayment[i])
            return boxEvent(i, event);
    }
    return ModuleTab::eventFilter(watched, event);
}

bool OpenItemsPaymentTab::boxEvent(int i, QEvent* event)
{
    QLineEdit* b = m_txtPayment[i];
    const QEvent::Type type = event->type();
    const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    QToolButton* dialog = i == PaymentDate ? m_calendar : i == Amount ? m_calculator : nullptr;
    // Focus changes that `focusMoved` does not accept are ignored, so the highlight and the date
    // check run only on real moves.
    if (type == QEvent::FocusIn && focusMoved(event)) {
        FocusHighlighter.onGotFocus();
        if (i == CheckNumber)
            checkNumberEntered();
    } else if (type == QEvent::FocusOut && focusMoved(event)) {
        if (i == PaymentDate)
            paymentDateLeft();
        else if (i == Amount)
            amountLeft();
        else
            FocusHighlighter.onLostFocus(b);
    } else if (type == QEvent::MouseButtonDblClick && dialog) {
        // A double-click opens the box's dialog, as F2 does; the check number box has no dialog.
        dialog->click();
        return true;
    } else if (type == QEvent::KeyPress) {
        if (key == Qt::Key_F2 && dialog) {
            dialog->click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (i == PaymentDate)
                dateEntered();
            else if (i == Amount) {
                // With `figuresOnly`, an amount that does not parse is refused with a message and
                // focus stays in the box.
                if (m_layout.figuresOnly && !Currency::parse(b->text()))
                    MsgBox(LoadResString(EnterCurrencyValue), vbInformation, title());
                else if (m_txtPayment[CheckNumber]->isVisible())
                    m_txtPayment[CheckNumber]->setFocus();
            }
            // Enter is always consumed in these boxes, whatever it did.
            return true;
        }
        if (i == Amount && m_layout.figuresOnly) {
            // Figures, signs, brackets and separators only (characters 40 to 57).
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys without printable text, such as arrows or Backspace, pass. A printable
            // character outside 40 to 57 is swallowed: 'a' (97) is dropped, while '(' (40) and '9'
            // (57) get through.
            if (!text.isEmpty() && text.at(0).isPrint()
                && (text.at(0).unicode() < 40 || text.at(0).unicode() > 57))
                return true;
        }
    }
    return false;
}
