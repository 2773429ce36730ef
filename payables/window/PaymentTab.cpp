#include "payables/window/PaymentTab.h"

#include "journal/CheckNumbers.h"
#include "journal/PostingNotice.h"
#include "journal/PrintedChecks.h"
#include "openitems/ChangedItems.h"
#include "payables/InvoiceEntry.h"
#include "payables/PayablesMessages.h"
#include "payables/PaymentSelection.h"
#include "payables/Vendors.h"
#include "payables/window/PayablesHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/PickerCombo.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/CheckInUse.h"
#include "shell/frmPrintCheck.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace {

// The names, captions and sizes of the tab. The split view in twips: the vendor list stands
// 240 from the left and is 2275 wide, the bar is 50 wide and the invoices 6810, which may be
// dragged down to nothing. The date and the check's amount are as wide as their texts, never
// stretched across the window beside the vendor box; the amount takes figures only.
OpenItemsPaymentTab::Layout paymentLayout()
{
    return {.title = 335,
            .labels = {{"lblPayable(24)", 438},
                       {"lblPayable(28)", 441},
                       {"lblPayable(25)", 204},
                       {"lblPayable(26)", 306}},
            .buttons = {"Btn(1)", "Amt(2)"},
            .lengths = {10, 20},
            .list = {"VendorPane", {"VendorLabel", 428}},
            .split = {240, 50, 2275, 6810, 0},
            .figuresOnly = true,
            .unreadableAmount = OpenItems::UnreadableAmount::CountsAsZero,
            .gatheredWork = "The payment to %1 gathered on the Payment tab has not been posted."};
}

// The vendor box: editable, and wide enough for a vendor's name of 40 capitals before any vendor
// is listed.
QComboBox* vendorBox()
{
    auto* combo = new PickerCombo;
    combo->setObjectName("Combo1");
    combo->setEditable(true);
    ControlBuilders::fitToUpperCase(combo, 40);
    return combo;
}

} // namespace

PaymentTab::PaymentTab(PayablesHost& host, QWidget* parent)
    : OpenItemsPaymentTab(paymentLayout(), vendorBox(), parent), m_host(host),
      m_combo(static_cast<QComboBox*>(partyBox()))
{
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this] { vendorChosen(false); });
    // The box names a vendor with open invoices: keys that would begin no such vendor's name are
    // refused in words, the vendors read again first (another copy may have billed a new one).
    auto* vendors = static_cast<PickerCombo*>(m_combo);
    vendors->setTakesListedTextOnly();
    vendors->setListReader(
        [this] { listPartiesAgain(m_host.othersDb(), PaymentSelection::vendorsWithOpenItemsList()); });
    connect(checkNumberBox(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_host.CurrentCheckNo = text; });
    connect(paymentBox(Amount), &QLineEdit::textChanged, this, [this] { m_weighedAmount.clear(); });
    // A check posted or printed by any window moves the stored number on: the box follows at once,
    // unless it holds the number of an invoice's check being keyed on the Invoice tab.
    connect(&PostingNotice::instance(), &PostingNotice::checkUsed, this, [this] {
        if (m_host.recordMode() == 0 && !m_host.CheckPrinted)
            showStoredCheckNumber();
    });
}

bool PaymentTab::prepare()
{
    m_host.CheckPrinted = false;
    paymentBox(PaymentDate)->setText(DateText::formatShort(QDate::currentDate()));
    const bool printChecks = m_host.settings().printChecks;
    checkNumberLabel()->setVisible(!printChecks);
    checkNumberBox()->setVisible(!printChecks);
    // The list and the vendor box read the vendors' first page; the rest follows as the user
    // goes down either. With no vendor to list, the lists stay as they were.
    auto listed =
        listParties(m_host.othersDb(), PaymentSelection::vendorsWithOpenItemsList(), 0, WhenNone::KeepListed);
    if (!listed) {
        MsgBox(listed.error().message(), vbInformation, title());
        return false;
    }
    if (listed.value())
        clearLists();
    if (partyCount() > 0) {
        setPartyRow(-1);
        setPartyRow(0);
    }
    showStoredCheckNumber();
    return true;
}

void PaymentTab::vendorChosen(bool fromList)
{
    if (m_choosing)
        return;
    // The list asked already as its row changed.
    if (!fromList && !mayShowParty(m_combo->currentIndex()))
        return;
    paymentBox(Amount)->clear();
    const int index = fromList ? partyRow() : m_combo->currentIndex();
    if (index < 0)
        return;
    m_choosing = true;
    if (fromList)
        m_combo->setCurrentIndex(index);
    else
        setPartyRow(index);
    m_choosing = false;
    const qint32 id = partyIdAt(index);
    auto rows = PaymentSelection::invoices(m_host.othersDb(), id);
    if (!rows) {
        MsgBox(rows.error().message());
        return;
    }
    clearLists();
    for (const auto& invoice : rows.value())
        appendOutstanding(invoice.cells(), invoice.rowId, invoice.balance);
    outstandingGrid()->setCurrentCell(0, 0);
}

void PaymentTab::payingPartyKept(int row)
{
    const QScopedValueRollback<bool> quiet(m_choosing, true);
    m_combo->setCurrentIndex(row);
}

// The vendor box lists the same vendors as the list, read by the same pages.
void PaymentTab::partiesListed(QAbstractItemModel* parties)
{
    m_combo->setModel(parties);
}

void PaymentTab::setNextCheckNumber()
{
    const QString next = m_host.settings().checkNumber;
    checkNumberBox()->setText(next.isEmpty() ? QStringLiteral("1") : next);
}

void PaymentTab::showStoredRow()
{
    OpenItemsPaymentTab::showStoredRow();
    showStoredCheckNumber();
}

// The tab or its window comes back: checks printed or posted meanwhile, by another window or
// copy (the Invoice tab's Pay Now among them, which numbers its check in this box), have moved
// the stored number on, and the box shows where it stands now. A number the user typed stays,
// and so does the number of a check printed for the payment.
void PaymentTab::showStoredCheckNumber()
{
    if (!checkNumberBox()->text().isEmpty() && !checkNumberBox()->isModified() && m_printed.isEmpty())
        setNextCheckNumber();
}

bool PaymentTab::holdsUnsavedWork() const
{
    return OpenItemsPaymentTab::holdsUnsavedWork() || (isShownTab() && !m_printed.isEmpty());
}

QStringList PaymentTab::unpostedChecks() const
{
    return m_printed.isEmpty() ? QStringList() : QStringList{m_printed};
}

void PaymentTab::discardUnsavedWork()
{
    m_printed.clear();
    OpenItemsPaymentTab::discardUnsavedWork();
}

void PaymentTab::checkNumberEntered()
{
    if (checkNumberBox()->text().isEmpty())
        setNextCheckNumber();
}

// A check number refused because another entry used it: the stored next number has likely moved
// on meanwhile, so it is proposed again, selected so that typing replaces it.
void PaymentTab::proposeStoredCheckNumber()
{
    QLineEdit* number = checkNumberBox();
    setNextCheckNumber();
    if (number->isVisible())
        number->setFocus();
    number->selectAll();
}

PaymentPosting::Request PaymentTab::request() const
{
    PaymentPosting::Request r;
    r.othersDb = m_host.othersDb();
    r.generalDbPath = GeneralDbPath();
    r.vendorId = partyId();
    for (const ListedRow& row : toPay())
        r.invoices.append({row.rowId, row.number, row.balance});
    r.checkAmountText = paymentBox(Amount)->text();
    r.paymentDateText = paymentBox(PaymentDate)->text();
    r.checkNumber = m_host.CurrentCheckNo;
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
            paymentBox(Amount)->setFocus();
        return;
    }
    // The amount the moves of invoices set is weighed before any check comes out.
    if (paymentBox(Amount)->text() != m_weighedAmount && !bankAllows())
        return;
    if (!m_host.settings().printChecks) {
        if (MsgBox(LoadResString(471) + "?", vbYesNo + vbQuestion + vbDefaultButton2, title()) == vbYes)
            PostPayment();
        return;
    }
    // The check printed for this payment is posted, not printed again; a payment changed since
    // its check was printed gets another check only when the user gives the first one up.
    QString givenUp;
    if (!m_printed.isEmpty()) {
        PaymentPosting::Request printed = r;
        printed.checkNumber = m_printed;
        auto same = PaymentPosting::printedFor(printed);
        if (!same) {
            refused(same.error());
            return;
        }
        if (same.value()) {
            if (MsgBox(QStringLiteral("Check %1 was printed for this payment.\nPost Payment?").arg(m_printed),
                       vbYesNo + vbQuestion, "Payment")
                == vbYes)
                PostPayment();
            return;
        }
        if (!askPrintAnotherCheck(unpostedChecks(), unpostedWork(), "Payment"))
            return;
        givenUp = m_printed;
        m_printed.clear();
    }
    if (printPaymentCheck(r, givenUp) && MsgBox("Post Payment?", vbYesNo + vbQuestion, "Payment") == vbYes)
        PostPayment();
}

// The check is out: Yes, the default, to "Post Payment?" puts it in the books; No keeps it with
// the payment.
bool PaymentTab::printPaymentCheck(const PaymentPosting::Request& r, const QString& givenUp)
{
    auto checked = PaymentPosting::check(r);
    if (!checked)
        return false;
    auto vendor = Vendors::find(m_host.othersDb(), r.vendorId);
    if (!vendor || !vendor.value()) {
        MsgBox(vendor ? QStringLiteral("No current record.") : vendor.error().message());
        return false;
    }
    // No check comes out for a payment its posting would refuse: Pay's refusal is told, before
    // the dialog opens and at its Print.
    PaymentPosting::Request trial = r;
    trial.trial = true;
    if (auto tried = PaymentPosting::post(trial); !tried) {
        if (OpenItems::isChangedItem(tried.error()))
            refused(tried.error());
        else
            showPrintRefusal(tried.error(), title());
        return false;
    }
    const auto printable = [this, trial] { return trialPassed(PaymentPosting::post(trial), title()); };
    const QVector<std::pair<QString, QString>> stub =
        PaymentSelection::stubLines(r.invoices, checked.value());
    // The check gets the stored next number as it stands now: a number printed before (on a check
    // whose payment was not posted, or by another window) is not proposed again.
    setNextCheckNumber();
    const QString proposed = m_host.CurrentCheckNo;
    auto* dialog = new frmPrintCheck(window());
    QVariantList header =
        InvoiceEntry::checkHeader(r.paymentDateText, r.checkAmountText, proposed, *vendor.value());
    header[3] = proposed;
    auto opened = dialog->OpenCheck(header, InvoiceEntry::checkItems(stub),
                                    PrintedChecks::ledgerNumbering(m_host.generalDb()), printable, givenUp);
    if (!opened) {
        delete dialog;
        MsgBox(opened.error().message());
        return false;
    }
    dialog->exec();
    const bool printed = dialog->Tag() == "True";
    const QString used = dialog->Text1(0) ? dialog->Text1(0)->text() : QString();
    delete dialog;
    if (!printed)
        return false;
    checkNumberBox()->setText(used);
    m_host.CurrentCheckNo = used;
    m_printed = used;
    return true;
}

void PaymentTab::PostPayment()
{
    // A check number used on the bank account by another entry is posted only when the user
    // says so, as on the general ledger's Journal tab.
    PaymentPosting::Request payment = request();
    if (!m_printed.isEmpty())
        payment.checkNumber = m_printed;
    auto posted = PaymentPosting::post(payment);
    // The check printed for the payment no longer matches what would be posted (its payee was
    // renamed, or another window printed that number for other work): another one is printed for
    // the payment as it stands and posted, or nothing is posted.
    while (posted && !posted->changedChecks.isEmpty()) {
        if (!printAnotherCheck(posted->changedChecks, unpostedWork(), "Payment",
                               [&] { return printPaymentCheck(payment, m_printed); }))
            return;
        payment.checkNumber = m_printed;
        posted = PaymentPosting::post(payment);
    }
    while (posted && !posted->written()) {
        if (!askPostCheckInUse(posted->bankAccount, posted->checksInUse, title())) {
            proposeStoredCheckNumber();
            return;
        }
        payment.confirmedChecks << posted->checksInUse;
        posted = PaymentPosting::post(payment);
    }
    if (!posted) {
        refused(posted.error());
        return;
    }
    m_printed.clear();
    emit paymentPosted();
    m_combo->setEditText(QString());
    paymentBox(Amount)->clear();
    clearToPay();
    // The check number just used is not shown as if it were the next one.
    setNextCheckNumber();
}

void PaymentTab::refused(const Error& error)
{
    if (isReadOnly(error))
        return;
    if (OpenItems::isChangedItem(error)) {
        // A check printed for the payment goes with it: the notice names it.
        MsgBox(namingUnpostedChecks(error.message()), vbExclamation, title());
        listAsTheBooksStand();
    } else if (error.number.value != 0) {
        MsgBox(error.message(), vbInformation, title());
    } else {
        MsgBox(error.message());
    }
}

// The vendor shown stays chosen while an invoice of theirs is open.
void PaymentTab::listAsTheBooksStand()
{
    const qint32 chosen = partyId();
    discardUnsavedWork();
    auto listed = listParties(m_host.othersDb(), PaymentSelection::vendorsWithOpenItemsList(), chosen);
    if (!listed) {
        MsgBox(listed.error().message(), vbInformation, title());
        return;
    }
    clearLists();
    if (partyRow() >= 0) {
        vendorChosen(true);
    } else {
        const QScopedValueRollback<bool> quiet(m_choosing, true);
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(QString());
    }
    // The other copy's check has moved the stored number on.
    showStoredCheckNumber();
}

bool PaymentTab::partyBeingTyped() const
{
    return m_combo->currentText().trimmed() != partyName().trimmed();
}

void PaymentTab::dateEntered()
{
    m_combo->setFocus();
}

// The amount is written as money, and an amount above the bank's balance is kept only when the
// user says so.
void PaymentTab::amountLeft()
{
    QLineEdit* b = paymentBox(Amount);
    const auto amount = Currency::parse(b->text());
    if (amount) {
        b->setText(amount->format());
        bankAllows();
    }
    FocusHighlighter.onLostFocus(b);
}

bool PaymentTab::bankAllows()
{
    QLineEdit* b = paymentBox(Amount);
    auto warned = InvoiceEntry::bankWarning(m_host.generalDb(), m_host.settings().bank, b->text());
    if (warned && warned.value()
        && MsgBox(warned.value()->text, vbYesNo + vbInformation, warned.value()->title) == vbNo) {
        b->clear();
        b->setFocus();
        return false;
    }
    m_weighedAmount = b->text();
    return true;
}

// The vendor box: entered, it opens its list, or with no vendor listed passes the focus on;
// Enter goes to the amount.
bool PaymentTab::moduleEvent(QObject* watched, QEvent* event)
{
    if (watched != m_combo)
        return false;
    if (event->type() == QEvent::FocusIn && ControlBuilders::focusMoved(event)) {
        if (m_combo->count() > 0)
            OpenList::dropDown(m_combo);
        else if (parentWidget())
            parentWidget()->setFocus();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            paymentBox(Amount)->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && focusMovedWithin(event) && partyBeingTyped())
        vendorTypedLeft();
    return false;
}

// The box left within the window with a name typed over the vendor listed: the vendor it names,
// the first whose name it begins, is chosen as a click on it chooses it; a box left empty names
// the vendor listed again. The box never names another vendor than the one the lists are of.
void PaymentTab::vendorTypedLeft()
{
    const QString typed = m_combo->currentText().trimmed();
    const int row = typed.isEmpty() ? -1 : static_cast<PickerCombo*>(m_combo)->findRow(typed);
    if (row >= 0 && row != partyRow()) {
        {
            const QScopedValueRollback<bool> quiet(m_choosing, true);
            m_combo->setCurrentIndex(row);
        }
        vendorChosen(false);
        return;
    }
    const QScopedValueRollback<bool> quiet(m_choosing, true);
    m_combo->setCurrentIndex(partyRow());
}
