#include "payables/window/PaymentTab.h"

#include "journal/CheckNumbers.h"
#include "payables/InvoiceEntry.h"
#include "payables/PayablesMessages.h"
#include "payables/PaymentSelection.h"
#include "payables/Vendors.h"
#include "payables/window/PayablesHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/TabPath.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "shell/frmPrintCheck.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

enum Box { PaymentDate = 0, CheckAmount = 2, CheckNumber = 3 };
constexpr int RowIdRole = Qt::UserRole;
constexpr int BalanceRole = Qt::UserRole + 1;

// The split view in twips: the vendor list stands 240 from the left and is 2275 wide, the bar
// is 50 wide and the invoices 6810.
constexpr int SplitterMinLeft = 240;
constexpr int SplitterBarWidth = 50;
constexpr int ListWidth = 2275;
constexpr int InvoicesWidth = 6810;

QString title()
{
    return LoadResString(335);
}

// The list's title: the caption's text before the column names it was spaced out with; the
// columns are named by the grid's own header, which stands over them in any font.
QString listTitle(int caption)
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
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

} // namespace

PaymentTab::PaymentTab(PayablesHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    connectSignals();
}

void PaymentTab::createControls()
{
    for (int i : {0, 2, 3}) {
        // The date and the check's amount as wide as their texts, never stretched across the
        // window beside the vendor box.
        m_txtPayment[i] = box(this, indexed("txtPayment", i),
                              i == PaymentDate   ? 10
                              : i == CheckNumber ? 10
                                                 : 20);
        if (i != CheckNumber)
            limitToLength(m_txtPayment[i]);
        m_txtPayment[i]->installEventFilter(this);
    }
    m_btn1 = pictureButton(this, indexed("Btn", 1), CalendarGlyph);
    m_amt2 = pictureButton(this, indexed("Amt", 2), CalculatorGlyph);
    m_combo = new QComboBox(this);
    m_combo->setObjectName("Combo1");
    m_combo->setEditable(true);
    // Wide enough for a vendor's name before any vendor is listed.
    m_combo->setMinimumContentsLength(24);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->installEventFilter(this);
    m_checkLabel = label(this, indexed("lblPayable", 26), 306);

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
    top->addWidget(label(this, indexed("lblPayable", 24), 438), 0, 0);
    top->addLayout(withButton(m_txtPayment[PaymentDate], m_btn1), 0, 1);
    top->addWidget(label(this, indexed("lblPayable", 28), 441), 0, 2);
    top->addWidget(m_combo, 0, 3);
    top->addWidget(label(this, indexed("lblPayable", 25), 204), 1, 0);
    top->addLayout(withButton(m_txtPayment[CheckAmount], m_amt2), 1, 1);
    top->addWidget(m_checkLabel, 1, 2);
    fitToLength(m_txtPayment[CheckNumber]);
    top->addWidget(m_txtPayment[CheckNumber], 1, 3);
    // The space left over stays right of the boxes.
    top->setColumnStretch(4, 1);

    auto* picture = new QWidget(this);
    picture->setObjectName("Picture1");
    m_splitter = new QSplitter(Qt::Horizontal, picture);
    m_splitter->setObjectName("Splitter");
    m_splitter->setHandleWidth(twipsToPixels(SplitterBarWidth));

    // The vendor list is never dragged narrower than its left margin; the invoices may be
    // dragged down to nothing.
    auto* left = new QWidget(m_splitter);
    left->setObjectName("VendorPane");
    left->setMinimumWidth(twipsToPixels(SplitterMinLeft));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* vendorLabel = label(left, "VendorLabel", 428);
    vendorLabel->setMinimumWidth(1);
    leftLayout->addWidget(vendorLabel);
    m_leftCtrl = new QListWidget(left);
    m_leftCtrl->setObjectName("LeftCtrl");
    m_leftCtrl->setMinimumWidth(1);
    m_leftCtrl->installEventFilter(this);
    leftLayout->addWidget(m_leftCtrl);

    auto* right = new QWidget(m_splitter);
    right->setObjectName("RightCtrl");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* outstanding = new QLabel(listTitle(445), right);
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
    auto* toPay = new QLabel(listTitle(446), right);
    toPay->setObjectName("SSPanel3");
    rightLayout->addWidget(toPay);
    m_grid2 = flexGrid(right, "MSFlexGrid2");
    m_grid2->installEventFilter(this);
    rightLayout->addWidget(m_grid2, 1);
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, true);
    // A larger window widens the invoices; the vendor list keeps its width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({twipsToPixels(ListWidth), twipsToPixels(InvoicesWidth)});
    (new QVBoxLayout(picture))->addWidget(m_splitter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(picture, 1);

    // Tab goes the way a payment is made: the date and the vendor, the vendor's invoices and
    // the buttons that move them, the invoices to be paid, then the check's amount and number.
    tabPath({m_txtPayment[PaymentDate], m_combo, m_leftCtrl, m_grid1, m_cmdRight, m_cmdPayAll, m_cmdLeft,
             m_cmdCancelAll, m_grid2, m_txtPayment[CheckAmount], m_txtPayment[CheckNumber]});
}

void PaymentTab::connectSignals()
{
    connect(m_btn1, &QToolButton::clicked, this, [this] {
        BoxDialogs::openCalendar(m_txtPayment[PaymentDate], 980, 50, parentWidget(), nullptr);
    });
    connect(m_amt2, &QToolButton::clicked, this, [this] {
        BoxDialogs::openCalculator(m_txtPayment[CheckAmount], 980, 50, parentWidget(), nullptr);
    });
    connect(m_leftCtrl, &QListWidget::currentRowChanged, this, [this] { vendorChosen(true); });
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this] { vendorChosen(false); });
    connect(m_cmdRight, &QPushButton::clicked, this, [this] { moveRight(); });
    connect(m_cmdLeft, &QPushButton::clicked, this, [this] { moveLeft(); });
    connect(m_cmdPayAll, &QPushButton::clicked, this, [this] { payAll(); });
    connect(m_cmdCancelAll, &QPushButton::clicked, this, [this] { cancelAll(); });
    connect(m_txtPayment[CheckNumber], &QLineEdit::textChanged, this,
            [this](const QString& text) { m_host.CurrentCheckNo = text; });
}

void PaymentTab::setBlank(QTableWidget* grid)
{
    grid->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        grid->setItem(0, c, new QTableWidgetItem);
    grid->clearSelection();
}

// After a move the list's row at `row` is current; an emptied list shows no row selected.
void PaymentTab::selectRow(QTableWidget* grid, bool empty, int row)
{
    if (empty)
        grid->clearSelection();
    else
        grid->setCurrentCell(qMin(row, grid->rowCount() - 1), 0);
}

bool PaymentTab::prepare()
{
    m_host.CheckPrinted = false;
    m_txtPayment[PaymentDate]->setText(DateText::formatShort(QDate::currentDate()));
    const bool printChecks = m_host.settings().printChecks;
    m_checkLabel->setVisible(!printChecks);
    m_txtPayment[CheckNumber]->setVisible(!printChecks);
    auto vendors = PaymentSelection::vendorsWithOpenItems(m_host.othersDb());
    if (!vendors) {
        MsgBox(vendors.error().message(), vbInformation, title());
        return false;
    }
    m_choosing = true;
    if (!vendors.value().isEmpty()) {
        m_leftCtrl->clear();
        m_combo->clear();
        for (const auto& v : vendors.value()) {
            auto* item = new QListWidgetItem(v.name, m_leftCtrl);
            item->setData(Qt::UserRole, v.id);
            m_combo->addItem(v.name, v.id);
        }
        setBlank(m_grid1);
        setBlank(m_grid2);
    }
    m_choosing = false;
    OutstandingEmpty = m_grid1->item(0, 0) == nullptr || m_grid1->item(0, 0)->text().isEmpty();
    ToPayEmpty = m_grid2->item(0, 0) == nullptr || m_grid2->item(0, 0)->text().isEmpty();
    if (m_leftCtrl->count() > 0) {
        m_leftCtrl->setCurrentRow(-1);
        m_leftCtrl->setCurrentRow(0);
    }
    return true;
}

void PaymentTab::vendorChosen(bool fromList)
{
    if (m_choosing)
        return;
    m_txtPayment[CheckAmount]->clear();
    const int index = fromList ? m_leftCtrl->currentRow() : m_combo->currentIndex();
    if (index < 0)
        return;
    m_choosing = true;
    if (fromList)
        m_combo->setCurrentIndex(index);
    else
        m_leftCtrl->setCurrentRow(index);
    m_choosing = false;
    const qint32 id =
        fromList ? m_leftCtrl->item(index)->data(Qt::UserRole).toInt() : m_combo->itemData(index).toInt();
    auto rows = PaymentSelection::invoices(m_host.othersDb(), id,
                                           fromList ? PaymentSelection::ChosenFrom::VendorList
                                                    : PaymentSelection::ChosenFrom::VendorBox);
    if (!rows) {
        MsgBox(rows.error().message());
        return;
    }
    setBlank(m_grid1);
    setBlank(m_grid2);
    ToPayEmpty = true;
    OutstandingEmpty = true;
    for (const auto& invoice : rows.value())
        appendRow(m_grid1, OutstandingEmpty, invoice.cells(), invoice.rowId, invoice.balance.raw());
    m_grid1->setCurrentCell(0, 0);
}

void PaymentTab::appendRow(QTableWidget* grid, bool& empty, const QStringList& cells, qint64 rowId,
                           qint64 balance)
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
        if (c == 0)
            item->setData(RowIdRole, rowId);
        if (c == 2) {
            item->setData(BalanceRole, balance);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->setItem(row, c, item);
    }
}

void PaymentTab::takeRow(QTableWidget* grid, bool& empty, int row, QStringList& cells, qint64& rowId,
                         qint64& balance)
{
    cells.clear();
    for (int c = 0; c < 3; ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    rowId = grid->item(row, 0) ? grid->item(row, 0)->data(RowIdRole).toLongLong() : 0;
    balance = grid->item(row, 2) ? grid->item(row, 2)->data(BalanceRole).toLongLong() : 0;
    if (grid->rowCount() == 1) {
        setBlank(grid);
        empty = true;
    } else {
        grid->removeRow(row);
    }
}

void PaymentTab::setNextCheckNumber()
{
    const QString next = m_host.settings().checkNumber;
    m_txtPayment[CheckNumber]->setText(next.isEmpty() ? QStringLiteral("1") : next);
}

// A check number refused because another entry used it: the stored next number has likely moved
// on meanwhile, so it is proposed again, selected so that typing replaces it.
void PaymentTab::proposeStoredCheckNumber()
{
    QLineEdit* number = m_txtPayment[CheckNumber];
    setNextCheckNumber();
    if (number->isVisible())
        number->setFocus();
    number->selectAll();
}

void PaymentTab::moveRight()
{
    if (OutstandingEmpty)
        return;
    setNextCheckNumber();
    const int row = qMax(0, m_grid1->currentRow());
    QStringList cells;
    qint64 rowId = 0;
    qint64 balance = 0;
    takeRow(m_grid1, OutstandingEmpty, row, cells, rowId, balance);
    m_txtPayment[CheckAmount]->setText(
        PaymentSelection::addToCheck(m_txtPayment[CheckAmount]->text(), Currency::fromRaw(balance)));
    appendRow(m_grid2, ToPayEmpty, cells, rowId, balance);
    selectRow(m_grid1, OutstandingEmpty, row);
}

void PaymentTab::moveLeft()
{
    if (ToPayEmpty)
        return;
    const int row = qMax(0, m_grid2->currentRow());
    QStringList cells;
    qint64 rowId = 0;
    qint64 balance = 0;
    takeRow(m_grid2, ToPayEmpty, row, cells, rowId, balance);
    m_txtPayment[CheckAmount]->setText(
        PaymentSelection::takeFromCheck(m_txtPayment[CheckAmount]->text(), Currency::fromRaw(balance)));
    appendRow(m_grid1, OutstandingEmpty, cells, rowId, balance);
    selectRow(m_grid2, ToPayEmpty, row);
}

void PaymentTab::payAll()
{
    if (OutstandingEmpty)
        return;
    int current = qMax(0, m_grid1->currentRow());
    while (!OutstandingEmpty) {
        m_grid1->setCurrentCell(qMin(current, m_grid1->rowCount() - 1), 0);
        moveRight();
        current = qMin(current, m_grid1->rowCount() - 1);
    }
}

void PaymentTab::cancelAll()
{
    if (ToPayEmpty)
        return;
    m_txtPayment[CheckAmount]->clear();
    int current = qMax(0, m_grid2->currentRow());
    while (!ToPayEmpty) {
        m_grid2->setCurrentCell(qMin(current, m_grid2->rowCount() - 1), 0);
        moveLeft();
        current = qMin(current, m_grid2->rowCount() - 1);
    }
    m_txtPayment[CheckAmount]->clear();
}

PaymentPosting::Request PaymentTab::request() const
{
    PaymentPosting::Request r;
    r.othersDb = m_host.othersDb();
    r.generalDbPath = GeneralDbPath();
    const int vendor = m_leftCtrl->currentRow();
    r.vendorId = vendor >= 0 ? m_leftCtrl->item(vendor)->data(Qt::UserRole).toInt() : 0;
    if (!ToPayEmpty) {
        for (int row = 0; row < m_grid2->rowCount(); ++row)
            r.invoices.append({m_grid2->item(row, 0)->data(RowIdRole).toLongLong(),
                               m_grid2->item(row, 0)->text(),
                               Currency::fromRaw(m_grid2->item(row, 2)->data(BalanceRole).toLongLong())});
    }
    r.checkAmountText = m_txtPayment[CheckAmount]->text();
    r.paymentDateText = m_txtPayment[PaymentDate]->text();
    r.checkNumber = m_host.CurrentCheckNo;
    r.description = m_combo->currentText();
    const IntegrationSettings settings = m_host.settings();
    r.payableAccount = settings.payable;
    r.bankAccount = settings.bank;
    return r;
}

void PaymentTab::PayInvoices()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    const PaymentPosting::Request r = request();
    auto checked = PaymentPosting::check(r);
    if (!checked) {
        const int n = checked.error().number.value;
        MsgBox(checked.error().message(), n == 469 ? vbCritical : vbInformation, title());
        if (n != 467 && n != 468)
            m_txtPayment[CheckAmount]->setFocus();
        return;
    }
    if (!m_host.settings().printChecks) {
        if (MsgBox(LoadResString(471) + "?", vbYesNo + vbQuestion, title()) == vbYes)
            PostPayment();
        return;
    }
    auto vendor = Vendors::find(m_host.othersDb(), r.vendorId);
    if (!vendor || !vendor.value()) {
        MsgBox(vendor ? QStringLiteral("No current record.") : vendor.error().message());
        return;
    }
    const QVector<std::pair<QString, QString>> stub =
        PaymentSelection::stubLines(r.invoices, checked.value());
    auto* dialog = new frmPrintCheck(window());
    QVariantList header =
        InvoiceEntry::checkHeader(r.paymentDateText, r.checkAmountText, r.checkNumber, *vendor.value());
    header[3] = r.checkNumber;
    auto opened = dialog->OpenCheck(header, InvoiceEntry::checkItems(stub));
    if (!opened) {
        delete dialog;
        MsgBox(opened.error().message());
        return;
    }
    dialog->exec();
    const bool printed = dialog->Tag() == "True";
    const QString used = dialog->Text1(0) ? dialog->Text1(0)->text() : QString();
    delete dialog;
    if (!printed)
        return;
    m_txtPayment[CheckNumber]->setText(used);
    m_host.CurrentCheckNo = used;
    if (MsgBox("Post Payment?", vbYesNo + vbQuestion, "Payment") == vbYes)
        PostPayment();
}

void PaymentTab::PostPayment()
{
    // A check number used on the bank account by another entry is posted only when the user
    // says so, as on the general ledger's Journal tab.
    PaymentPosting::Request payment = request();
    auto posted = PaymentPosting::post(payment);
    while (posted && !posted->written()) {
        const QString question = CheckNumbers::inUseQuestion(posted->bankAccount, posted->checksInUse);
        if (MsgBox(question, vbYesNo + vbQuestion, title()) != vbYes) {
            proposeStoredCheckNumber();
            return;
        }
        payment.confirmedChecks << posted->checksInUse;
        posted = PaymentPosting::post(payment);
    }
    if (!posted) {
        if (isReadOnly(posted.error()))
            return;
        if (posted.error().number.value == 0 && posted.error().text.startsWith("Invoice "))
            MsgBox(posted.error().message(), vbExclamation, title());
        else if (posted.error().number.value != 0)
            MsgBox(posted.error().message(), vbInformation, title());
        else
            MsgBox(posted.error().message());
        return;
    }
    emit paymentPosted();
    m_combo->setEditText(QString());
    m_txtPayment[CheckAmount]->clear();
    setBlank(m_grid2);
    ToPayEmpty = true;
}

void PaymentTab::paymentDateLeft()
{
    QLineEdit* b = m_txtPayment[PaymentDate];
    FocusHighlighter.onLostFocus(b);
    if (!b->text().trimmed().isEmpty() && !DateText::parse(b->text().trimmed())) {
        MsgBox(LoadResString(387), vbInformation, title());
        b->setText(DateText::formatShort(QDate::currentDate()));
        b->setFocus();
    }
}

void PaymentTab::checkAmountLeft()
{
    QLineEdit* b = m_txtPayment[CheckAmount];
    const auto amount = Currency::parse(b->text());
    if (amount) {
        b->setText(amount->format());
        auto warned = InvoiceEntry::bankWarning(m_host.generalDb(), m_host.settings().bank, b->text());
        if (warned && warned.value()
            && MsgBox(warned.value()->text, vbYesNo + vbInformation, warned.value()->title) == vbNo) {
            b->clear();
            b->setFocus();
        }
    }
    FocusHighlighter.onLostFocus(b);
}

bool PaymentTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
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
    }
    if (watched == m_grid2) {
        if (key == Qt::Key_Left) {
            m_grid1->setFocus();
            return true;
        }
        if (enter)
            return true;
    }
    if (watched == m_combo) {
        if (type == QEvent::FocusIn && focusMoved(event) && m_combo->count() == 0) {
            if (parentWidget())
                parentWidget()->setFocus();
        } else if (enter) {
            m_txtPayment[CheckAmount]->setFocus();
            return true;
        }
        return false;
    }
    for (int i : {0, 2, 3}) {
        if (watched != m_txtPayment[i])
            continue;
        QLineEdit* b = m_txtPayment[i];
        if (type == QEvent::FocusIn && focusMoved(event)) {
            FocusHighlighter.onGotFocus();
            if (i == CheckNumber && b->text().isEmpty())
                setNextCheckNumber();
        } else if (type == QEvent::FocusOut && focusMoved(event)) {
            if (i == PaymentDate)
                paymentDateLeft();
            else if (i == CheckAmount)
                checkAmountLeft();
            else
                FocusHighlighter.onLostFocus(b);
        } else if (type == QEvent::MouseButtonDblClick && i != CheckNumber) {
            (i == PaymentDate ? m_btn1 : m_amt2)->click();
            return true;
        } else if (type == QEvent::KeyPress) {
            if (key == Qt::Key_F2 && i != CheckNumber) {
                (i == PaymentDate ? m_btn1 : m_amt2)->click();
                return true;
            }
            if (enter) {
                if (i == PaymentDate)
                    m_combo->setFocus();
                else if (i == CheckAmount) {
                    if (!Currency::parse(b->text()))
                        MsgBox(LoadResString(482), vbInformation, title());
                    else if (m_txtPayment[CheckNumber]->isVisible())
                        m_txtPayment[CheckNumber]->setFocus();
                }
                return true;
            }
            if (i == CheckAmount) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                if (!text.isEmpty() && text.at(0).isPrint()
                    && (text.at(0).unicode() < 40 || text.at(0).unicode() > 57))
                    return true;
            }
        }
        return false;
    }
    return ModuleTab::eventFilter(watched, event);
}
