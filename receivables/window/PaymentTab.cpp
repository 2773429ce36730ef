#include "receivables/window/PaymentTab.h"

#include "openitems/ChangedItems.h"
#include "openitems/window/PartyListView.h"
#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"
#include "receivables/WriteOff.h"
#include "receivables/window/ReceivablesHost.h"
#include "receivables/window/frmWriteOff.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

using namespace ControlBuilders;

namespace Receivables {

namespace {

// The names, captions and sizes of the tab. The split panel in twips: the customer list stands
// 210 from the left and the right panel ends at 9360; the bar between them is 50 wide, and
// neither side is ever dragged past its limit: the list keeps at least its left margin's width,
// the right panel enough to show its grids. A move refuses an amount that is no number.
OpenItemsPaymentTab::Layout paymentLayout()
{
    constexpr int LeftPaneLeft = 210;
    constexpr int RightPaneEdge = 9360;
    constexpr int SplitterWidth = 50;
    constexpr int ListWidth = 2500;
    return {
        .title = ReceivablesText::Receivables.value,
        .labels = {{"lblPostingDate", 438}, {"lblPayCustomer", 559}, {"lblAmount", 205}, {"lblCheckNo", 306}},
        .partyStretches = false,
        .buttons = {"btn(0)", "Amt"},
        .lengths = {},
        .list = {"CustomerPane", {"CustomerLabel", ReceivablesText::Customers.value}},
        .split = {LeftPaneLeft, SplitterWidth, ListWidth,
                  RightPaneEdge - LeftPaneLeft - ListWidth - SplitterWidth, 1500},
        .figuresOnly = false,
        .unreadableAmount = OpenItems::UnreadableAmount::Refused,
        .gatheredWork = "The receipt from %1 gathered on the Payment tab has not been posted.",
        .showAnother = "Show another customer and discard it?"};
}

// The payer box shows the customer chosen in the list, as wide as a company name of 40 capitals;
// Tab passes over it.
QLineEdit* payerBox()
{
    auto* b = box(nullptr, "txtPayCustomer", 40);
    fitToUpperCase(b);
    lockedBox(b);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

PaymentTab::PaymentTab(ReceivablesHost& host, QWidget* parent)
    : OpenItemsPaymentTab(paymentLayout(), payerBox(), parent), m_host(host),
      m_txtPayCustomer(static_cast<QLineEdit*>(partyBox()))
{
    setObjectName("PaymentTab");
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
    paymentBox(PaymentDate)->setText(DateText::formatShort(QDate::currentDate()));
    enableDelete(false);
    // The list reads its first page; the rest follows as the user goes down it.
    auto listed = listParties(m_host.othersDb(), Receipts::customersWithOpenInvoicesList());
    if (!listed) {
        MsgBox(listed.error().message(), vbInformation, title());
        return false;
    }
    // With no open invoice at all the list and both grids are emptied too.
    clearLists();
    m_txtPayCustomer->clear();
    paymentBox(Amount)->clear();
    if (partyCount() > 0)
        setPartyRow(0);
    // The window puts the focus on its hidden box after a tab switch; the list takes it then.
    QMetaObject::invokeMethod(partyList(), "setFocus", Qt::QueuedConnection);
    return true;
}

void PaymentTab::partyChosen()
{
    paymentBox(Amount)->clear();
    if (partyRow() < 0)
        return;
    m_txtPayCustomer->setText(partyName());
    clearLists();
    auto rows = Receipts::openInvoices(m_host.othersDb(), partyId());
    if (!rows) {
        MsgBox(rows.error().message());
        return;
    }
    for (const auto& invoice : rows.value())
        appendOutstanding(invoice.cells(), invoice.rowId, invoice.balance);
    if (!OutstandingEmpty) {
        outstandingGrid()->setCurrentCell(0, 0);
        enableDelete(true);
    }
}

void PaymentTab::movedToPay()
{
    paymentBox(Amount)->setFocus();
}

void PaymentTab::toPayEntered()
{
    if (moduleWindow())
        moduleWindow()->focusHideCursor();
}

Receipts::Request PaymentTab::request() const
{
    Receipts::Request r;
    r.othersDb = m_host.othersDb();
    r.generalPath = m_host.generalPath();
    r.customerId = partyId();
    for (const ListedRow& row : toPay())
        r.invoices.append({row.number.toInt(), row.balance});
    r.amountText = paymentBox(Amount)->text();
    r.dateText = paymentBox(PaymentDate)->text();
    r.checkNumber = checkNumberBox()->text();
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
            paymentBox(Amount)->setFocus();
            paymentBox(Amount)->selectAll();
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
        if (n != 0) {
            MsgBox(posted.error().message(), vbInformation, title());
        } else if (posted.error().kind == ErrorKind::Conflict) {
            MsgBox(posted.error().message(), vbExclamation, title());
            // Another copy received, wrote off or changed an invoice listed: the receipt gathered
            // is given up and the lists show the invoices as the books hold them now.
            if (OpenItems::isChangedItem(posted.error())) {
                paymentBox(Amount)->clear();
                clearToPay();
                listAsTheBooksStand();
            }
        } else {
            MsgBox(posted.error().message());
        }
        return;
    }
    paymentBox(Amount)->clear();
    checkNumberBox()->clear();
    clearToPay();
    listAsTheBooksStand();
}

// The customer list and the outstanding grid are read again, so that an invoice paid in part
// shows what remains of it and a customer paid in full leaves the list. The customer stays
// chosen, and named in the payer box, while an invoice of theirs is open.
void PaymentTab::listAsTheBooksStand()
{
    const qint32 chosen = partyId();
    auto listed = listParties(m_host.othersDb(), Receipts::customersWithOpenInvoicesList(), chosen);
    if (!listed) {
        MsgBox(listed.error().message(), vbInformation, title());
        return;
    }
    m_txtPayCustomer->setText(partyName());
    clearOutstanding();
    if (partyRow() >= 0) {
        auto rows = Receipts::openInvoices(m_host.othersDb(), chosen);
        if (!rows) {
            MsgBox(rows.error().message());
            return;
        }
        for (const auto& invoice : rows.value())
            appendOutstanding(invoice.cells(), invoice.rowId, invoice.balance);
    }
    if (!OutstandingEmpty)
        outstandingGrid()->setCurrentCell(0, 0);
    enableDelete(!OutstandingEmpty);
}

void PaymentTab::deleteRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    const int row = outstandingGrid()->currentRow();
    // The blank row offers nothing to write off.
    if (OutstandingEmpty || row < 0 || rowCells(outstandingGrid(), row).first().isEmpty())
        return;
    const QStringList cells = rowCells(outstandingGrid(), row);
    const QString customer = partyName();
    if (MsgBox(WriteOff::question(customer, cells[2], cells[0]), vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
        return;
    WriteOff::Request r{m_host.othersDb(),   m_host.generalPath(), partyId(), cells[0], cells[2], {},
                        QDate::currentDate()};
    frmWriteOff dialog(r, m_host.generalDb(), window());
    dialog.exec();
    // Written off here, or refused because another copy settled or changed the invoice
    // meanwhile: the lists show the books as they stand.
    if (!dialog.writtenOff() && !dialog.refusedAsChanged())
        return;
    listAsTheBooksStand();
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

// Esc closes the window from every control of the tab; Del is the window's Delete key on the
// list and the grids, as F5 is (a text box keeps Del for its text).
bool PaymentTab::moduleEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !moduleWindow())
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    if (press->key() == Qt::Key_Escape) {
        moduleWindow()->DataKeyPress(VbKey::Escape, 0);
        return true;
    }
    if (press->key() == Qt::Key_Delete && isBareKey(press->modifiers())
        && (watched == partyList() || watched == outstandingGrid() || watched == toPayGrid())) {
        moduleWindow()->DataKeyPress(VbKey::Delete, 0);
        return true;
    }
    return false;
}

} // namespace Receivables
