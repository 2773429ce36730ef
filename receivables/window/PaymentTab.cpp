#include "receivables/window/PaymentTab.h"

#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/TabPath.h"
#include "platform/Twips.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"
#include "receivables/WriteOff.h"
#include "receivables/window/ReceivablesHost.h"
#include "receivables/window/frmWriteOff.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace Receivables {

namespace {

enum Box { PostingDate = 0, Amount = 2, CheckNumber = 3 };
constexpr int BalanceRole = Qt::UserRole;

// The split panel in twips: the customer list stands 210 from the left and the right panel ends
// at 9360; the bar between them is 50 wide.
constexpr int LeftPaneLeft = 210;
constexpr int RightPaneEdge = 9360;
constexpr int SplitterWidth = 50;
constexpr int ListWidth = 2500;
constexpr int RightMinimum = 1500;

QString title()
{
    return LoadResString(ReceivablesText::Receivables);
}

// A panel's caption without the column names it was spaced out with; the grids' own headers
// name the columns.
QString panelTitle(int caption)
{
    const QString text = LoadResString(caption);
    return text.left(text.indexOf(LoadResString(429))).trimmed();
}

QTableWidget* flexGrid(QWidget* parent, const QString& name)
{
    auto* grid = new QTableWidget(1, 3, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({LoadResString(429), LoadResString(207), LoadResString(205)});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A quarter for the number, a third each for the date and the balance.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

} // namespace

PaymentTab::PaymentTab(ReceivablesHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    setObjectName("PaymentTab");
    createControls();
    connectSignals();
}

void PaymentTab::createControls()
{
    for (int i : {0, 2, 3}) {
        m_txtPayment[i] = box(this, indexed("txtPayment", i), i == CheckNumber ? 10 : 0);
        m_txtPayment[i]->installEventFilter(this);
    }
    m_txtPayCustomer = box(this, "txtPayCustomer");
    lockedBox(m_txtPayCustomer);
    // It shows the customer chosen in the list; Tab passes over it.
    m_txtPayCustomer->setFocusPolicy(Qt::NoFocus);
    m_btn0 = pictureButton(this, indexed("btn", 0), CalendarGlyph);
    m_amt = pictureButton(this, "Amt", CalculatorGlyph);

    auto* top = new QGridLayout;
    top->addWidget(label(this, "lblPostingDate", 438), 0, 0);
    top->addWidget(m_txtPayment[PostingDate], 0, 1);
    top->addWidget(m_btn0, 0, 2);
    top->addWidget(label(this, "lblPayCustomer", 559), 0, 3);
    top->addWidget(m_txtPayCustomer, 0, 4);
    top->addWidget(label(this, "lblAmount", 205), 1, 0);
    top->addWidget(m_txtPayment[Amount], 1, 1);
    top->addWidget(m_amt, 1, 2);
    top->addWidget(label(this, "lblCheckNo", 306), 1, 3);
    fitToLength(m_txtPayment[CheckNumber]);
    top->addWidget(m_txtPayment[CheckNumber], 1, 4);
    top->setColumnStretch(4, 1);

    auto* picture = new QWidget(this);
    picture->setObjectName("Picture1");
    m_splitter = new QSplitter(Qt::Horizontal, picture);
    m_splitter->setObjectName("Splitter");
    m_splitter->setHandleWidth(twipsToPixels(SplitterWidth));
    m_splitter->setChildrenCollapsible(false);

    // Neither side is ever dragged past its limit: the list keeps at least its left margin's
    // width, the right panel enough to show its grids.
    auto* left = new QWidget(m_splitter);
    left->setObjectName("CustomerPane");
    left->setMinimumWidth(twipsToPixels(LeftPaneLeft));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* customerLabel = label(left, "CustomerLabel", 557);
    customerLabel->setMinimumWidth(1);
    leftLayout->addWidget(customerLabel);
    m_leftCtrl = new QListWidget(left);
    m_leftCtrl->setObjectName("LeftCtrl");
    m_leftCtrl->setMinimumWidth(1);
    m_leftCtrl->installEventFilter(this);
    leftLayout->addWidget(m_leftCtrl);

    auto* right = new QWidget(m_splitter);
    right->setObjectName("RightCtrl");
    right->setMinimumWidth(twipsToPixels(RightMinimum));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* outstanding = new QLabel(panelTitle(445), right);
    outstanding->setObjectName("SSPanel1");
    rightLayout->addWidget(outstanding);
    m_grid1 = flexGrid(right, "MSFlexGrid1");
    m_grid1->installEventFilter(this);
    rightLayout->addWidget(m_grid1, 1);
    auto* buttons = new QHBoxLayout;
    m_cmdRight = new QPushButton(">", right);
    m_cmdRight->setObjectName("cmdRight");
    m_cmdPayAll = new QPushButton(">>", right);
    m_cmdPayAll->setObjectName("cmdPayAll");
    m_cmdLeft = new QPushButton("<", right);
    m_cmdLeft->setObjectName("cmdLeft");
    m_cmdCancelAll = new QPushButton("<<", right);
    m_cmdCancelAll->setObjectName("cmdCancelAll");
    for (QPushButton* b : {m_cmdRight, m_cmdPayAll, m_cmdLeft, m_cmdCancelAll})
        buttons->addWidget(b);
    rightLayout->addLayout(buttons);
    auto* toPay = new QLabel(panelTitle(446), right);
    toPay->setObjectName("SSPanel3");
    rightLayout->addWidget(toPay);
    m_grid2 = flexGrid(right, "MSFlexGrid2");
    m_grid2->installEventFilter(this);
    rightLayout->addWidget(m_grid2, 1);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes(
        {twipsToPixels(ListWidth), twipsToPixels(RightPaneEdge - LeftPaneLeft - ListWidth - SplitterWidth)});
    (new QVBoxLayout(picture))->addWidget(m_splitter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(picture, 1);
    setBlank(m_grid1);
    setBlank(m_grid2);

    // Tab goes the way a receipt is keyed: the posting date, the customers, the customer's
    // invoices and the buttons that move them, the invoices to be paid, then the amount and the
    // check number.
    tabPath({m_txtPayment[PostingDate], m_leftCtrl, m_grid1, m_cmdRight, m_cmdPayAll, m_cmdLeft, m_cmdCancelAll,
             m_grid2, m_txtPayment[Amount], m_txtPayment[CheckNumber]});
}

void PaymentTab::connectSignals()
{
    connect(m_btn0, &QToolButton::clicked, this, [this] {
        BoxDialogs::openCalendar(m_txtPayment[PostingDate], 980, 50, parentWidget(), nullptr);
    });
    connect(m_amt, &QToolButton::clicked, this,
            [this] { BoxDialogs::openCalculator(m_txtPayment[Amount], 980, 50, parentWidget(), nullptr); });
    connect(m_leftCtrl, &QListWidget::currentRowChanged, this, [this] { customerChosen(); });
    connect(m_cmdRight, &QPushButton::clicked, this, [this] { moveRight(); });
    connect(m_cmdLeft, &QPushButton::clicked, this, [this] { moveLeft(); });
    connect(m_cmdPayAll, &QPushButton::clicked, this, [this] { payAll(); });
    connect(m_cmdCancelAll, &QPushButton::clicked, this, [this] { cancelAll(); });
}

void PaymentTab::setBlank(QTableWidget* grid)
{
    grid->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        grid->setItem(0, c, new QTableWidgetItem);
    grid->clearSelection();
}

void PaymentTab::enableDelete(bool enabled)
{
    if (ModuleWindow* w = moduleWindow()) {
        if (QAction* d = w->button(QChar('D')))
            d->setEnabled(enabled);
    }
}

bool PaymentTab::prepare()
{
    m_txtPayment[PostingDate]->setText(DateText::formatShort(QDate::currentDate()));
    enableDelete(false);
    auto customers = Receipts::customersWithOpenInvoices(m_host.othersDb());
    if (!customers) {
        MsgBox(customers.error().message(), vbInformation, title());
        return false;
    }
    // With no open invoice at all the list and both grids are emptied too.
    m_choosing = true;
    m_leftCtrl->clear();
    for (const auto& c : customers.value()) {
        auto* item = new QListWidgetItem(c.name, m_leftCtrl);
        item->setData(Qt::UserRole, c.id);
    }
    m_choosing = false;
    setBlank(m_grid1);
    setBlank(m_grid2);
    OutstandingEmpty = true;
    ToPayEmpty = true;
    m_txtPayCustomer->clear();
    m_txtPayment[Amount]->clear();
    if (m_leftCtrl->count() > 0)
        m_leftCtrl->setCurrentRow(0);
    // The window puts the focus on its hidden box after a tab switch; the list takes it then.
    QMetaObject::invokeMethod(m_leftCtrl, "setFocus", Qt::QueuedConnection);
    return true;
}

qint32 PaymentTab::customerId() const
{
    const QListWidgetItem* item = m_leftCtrl->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void PaymentTab::customerChosen()
{
    if (m_choosing)
        return;
    m_txtPayment[Amount]->clear();
    if (!m_leftCtrl->currentItem())
        return;
    m_txtPayCustomer->setText(m_leftCtrl->currentItem()->text());
    setBlank(m_grid1);
    setBlank(m_grid2);
    ToPayEmpty = true;
    OutstandingEmpty = true;
    auto rows = Receipts::openInvoices(m_host.othersDb(), customerId());
    if (!rows) {
        MsgBox(rows.error().message());
        return;
    }
    for (const auto& invoice : rows.value())
        appendRow(m_grid1, OutstandingEmpty, invoice.cells(), invoice.balance.raw());
    if (!OutstandingEmpty) {
        m_grid1->setCurrentCell(0, 0);
        enableDelete(true);
    }
}

void PaymentTab::appendRow(QTableWidget* grid, bool& empty, const QStringList& cells, qint64 balance)
{
    int row = 0;
    if (empty) {
        empty = false;
    } else {
        row = grid->rowCount();
        grid->insertRow(row);
    }
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells.value(c));
        if (c == 2) {
            item->setData(BalanceRole, balance);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->setItem(row, c, item);
    }
}

void PaymentTab::takeRow(QTableWidget* grid, bool& empty, int row)
{
    if (grid->rowCount() == 1) {
        setBlank(grid);
        empty = true;
    } else {
        grid->removeRow(row);
        grid->setCurrentCell(qMin(row, grid->rowCount() - 1), 0);
    }
}

namespace {

QStringList rowCells(const QTableWidget* grid, int row)
{
    QStringList cells;
    for (int c = 0; c < 3; ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

qint64 rowBalance(const QTableWidget* grid, int row)
{
    return grid->item(row, 2) ? grid->item(row, 2)->data(BalanceRole).toLongLong() : 0;
}

} // namespace

// The amount box changes first: a box that holds no number stops the move with both grids as
// they were.
bool PaymentTab::moveRight()
{
    if (OutstandingEmpty)
        return false;
    const int row = qMax(0, m_grid1->currentRow());
    const qint64 balance = rowBalance(m_grid1, row);
    auto amount = Receipts::addToAmount(m_txtPayment[Amount]->text(), Currency::fromRaw(balance));
    if (!amount) {
        MsgBox(amount.error().message());
        return false;
    }
    m_txtPayment[Amount]->setText(amount.value());
    const QStringList cells = rowCells(m_grid1, row);
    takeRow(m_grid1, OutstandingEmpty, row);
    appendRow(m_grid2, ToPayEmpty, cells, balance);
    m_txtPayment[Amount]->setFocus();
    return true;
}

bool PaymentTab::moveLeft()
{
    if (ToPayEmpty)
        return false;
    const int row = qMax(0, m_grid2->currentRow());
    const qint64 balance = rowBalance(m_grid2, row);
    auto amount = Receipts::takeFromAmount(m_txtPayment[Amount]->text(), Currency::fromRaw(balance));
    if (!amount) {
        MsgBox(amount.error().message());
        return false;
    }
    m_txtPayment[Amount]->setText(amount.value());
    const QStringList cells = rowCells(m_grid2, row);
    takeRow(m_grid2, ToPayEmpty, row);
    appendRow(m_grid1, OutstandingEmpty, cells, balance);
    return true;
}

// Pay All and Cancel All stop at the first move that fails.
void PaymentTab::payAll()
{
    while (!OutstandingEmpty) {
        if (!moveRight())
            return;
    }
}

void PaymentTab::cancelAll()
{
    if (ToPayEmpty)
        return;
    m_txtPayment[Amount]->clear();
    while (!ToPayEmpty) {
        if (!moveLeft())
            return;
    }
}

Receipts::Request PaymentTab::request() const
{
    Receipts::Request r;
    r.othersDb = m_host.othersDb();
    r.generalPath = m_host.generalPath();
    r.customerId = customerId();
    if (!ToPayEmpty) {
        for (int row = 0; row < m_grid2->rowCount(); ++row)
            r.invoices.append(
                {m_grid2->item(row, 0)->text().toInt(), Currency::fromRaw(rowBalance(m_grid2, row))});
    }
    r.amountText = m_txtPayment[Amount]->text();
    r.dateText = m_txtPayment[PostingDate]->text();
    r.checkNumber = m_txtPayment[CheckNumber]->text();
    return r;
}

void PaymentTab::CheckPayment()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    auto checked = Receipts::check(request());
    if (!checked) {
        const int n = checked.error().number.value;
        MsgBox(checked.error().message(),
               n == ReceivablesText::TotalInvoiceAmountOf.value ? vbCritical : vbInformation, title());
        if (n != ReceivablesText::NoPaidInvoices.value) {
            m_txtPayment[Amount]->setFocus();
            m_txtPayment[Amount]->selectAll();
        }
        return;
    }
    PostPayment();
}

void PaymentTab::PostPayment()
{
    auto posted = Receipts::post(request());
    if (!posted) {
        if (posted.error().kind == ErrorKind::ReadOnly)
            return;
        const int n = posted.error().number.value;
        if (n != 0)
            MsgBox(posted.error().message(), vbInformation, title());
        else if (posted.error().kind == ErrorKind::Conflict)
            MsgBox(posted.error().message(), vbExclamation, title());
        else
            MsgBox(posted.error().message());
        return;
    }
    m_txtPayCustomer->clear();
    m_txtPayment[Amount]->clear();
    m_txtPayment[CheckNumber]->clear();
    setBlank(m_grid2);
    ToPayEmpty = true;
    showBooksAfterPosting();
}

// The customer list and the outstanding grid are read again, so that an invoice paid in part
// shows what remains of it and a customer paid in full leaves the list. The customer stays
// chosen while an invoice of theirs is open; the payer box stays as the posting left it.
void PaymentTab::showBooksAfterPosting()
{
    const qint32 chosen = customerId();
    auto customers = Receipts::customersWithOpenInvoices(m_host.othersDb());
    if (!customers) {
        MsgBox(customers.error().message(), vbInformation, title());
        return;
    }
    {
        const QScopedValueRollback<bool> quiet(m_choosing, true);
        m_leftCtrl->clear();
        for (const auto& c : customers.value()) {
            auto* item = new QListWidgetItem(c.name, m_leftCtrl);
            item->setData(Qt::UserRole, c.id);
            if (c.id == chosen)
                m_leftCtrl->setCurrentItem(item);
        }
    }
    setBlank(m_grid1);
    OutstandingEmpty = true;
    if (m_leftCtrl->currentItem()) {
        auto rows = Receipts::openInvoices(m_host.othersDb(), chosen);
        if (!rows) {
            MsgBox(rows.error().message());
            return;
        }
        for (const auto& invoice : rows.value())
            appendRow(m_grid1, OutstandingEmpty, invoice.cells(), invoice.balance.raw());
    }
    if (!OutstandingEmpty)
        m_grid1->setCurrentCell(0, 0);
    enableDelete(!OutstandingEmpty);
}

void PaymentTab::deleteRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    const int row = m_grid1->currentRow();
    // The blank row offers nothing to write off.
    if (OutstandingEmpty || row < 0 || rowCells(m_grid1, row).first().isEmpty())
        return;
    const QStringList cells = rowCells(m_grid1, row);
    const QString customer = m_leftCtrl->currentItem() ? m_leftCtrl->currentItem()->text() : QString();
    if (MsgBox(WriteOff::question(customer, cells[2], cells[0]), vbYesNo + vbQuestion) != vbYes)
        return;
    WriteOff::Request r{m_host.othersDb(),   m_host.generalPath(), customerId(), cells[0], cells[2], {},
                        QDate::currentDate()};
    frmWriteOff dialog(r, m_host.generalDb(), window());
    dialog.exec();
    if (!dialog.writtenOff())
        return;
    showBooksAfterPosting();
}

void PaymentTab::accept()
{
    if (ModuleWindow* w = moduleWindow())
        w->AcceptCancelMode();
}

void PaymentTab::cancel()
{
    accept();
}

void PaymentTab::paymentDateLeft()
{
    QLineEdit* b = m_txtPayment[PostingDate];
    FocusHighlighter.onLostFocus(b);
    if (!b->text().trimmed().isEmpty() && !DateText::parse(b->text().trimmed())) {
        MsgBox(LoadResString(ReceivablesText::EnterValidDate), vbInformation, title());
        b->setText(DateText::formatShort(QDate::currentDate()));
        b->setFocus();
        b->selectAll();
    }
}

bool PaymentTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape && moduleWindow()) {
        // Esc closes the window from every control of the tab.
        moduleWindow()->DataKeyPress(VbKey::Escape, 0);
        return true;
    }
    // Del is the window's Delete key on the list and the grids, as F5 is (a text box keeps Del
    // for its text).
    if (key == Qt::Key_Delete && (watched == m_leftCtrl || watched == m_grid1 || watched == m_grid2)
        && moduleWindow()) {
        moduleWindow()->DataKeyPress(VbKey::Delete, int(static_cast<QKeyEvent*>(event)->modifiers().toInt() >> 25));
        return true;
    }
    if (watched == m_leftCtrl && (enter || key == Qt::Key_Right)) {
        m_grid1->setFocus();
        return true;
    }
    if (watched == m_grid1) {
        if (enter) {
            moveRight();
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
        return ModuleTab::eventFilter(watched, event);
    }
    if (watched == m_grid2) {
        if (key == Qt::Key_Left) {
            m_grid1->setFocus();
            return true;
        }
        if (enter) {
            if (moduleWindow())
                moduleWindow()->focusHideCursor();
            return true;
        }
        return ModuleTab::eventFilter(watched, event);
    }
    for (int i : {0, 2, 3}) {
        if (watched != m_txtPayment[i])
            continue;
        QLineEdit* b = m_txtPayment[i];
        if (type == QEvent::FocusIn && focusMoved(event)) {
            FocusHighlighter.onGotFocus();
        } else if (type == QEvent::FocusOut && focusMoved(event)) {
            if (i == PostingDate)
                paymentDateLeft();
            else
                FocusHighlighter.onLostFocus(b);
        } else if (type == QEvent::MouseButtonDblClick && i != CheckNumber) {
            (i == PostingDate ? m_btn0 : m_amt)->click();
            return true;
        } else if (type == QEvent::KeyPress) {
            if (key == Qt::Key_F2 && i != CheckNumber) {
                (i == PostingDate ? m_btn0 : m_amt)->click();
                return true;
            }
            if (enter) {
                if (i == Amount && m_txtPayment[CheckNumber]->isVisible())
                    m_txtPayment[CheckNumber]->setFocus();
                return true;
            }
        }
        return false;
    }
    return ModuleTab::eventFilter(watched, event);
}

} // namespace Receivables
