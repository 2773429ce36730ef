#pragma once

#include "openitems/window/OpenItemsPaymentTab.h"
#include "payables/PaymentPosting.h"
#include "platform/Currency.h"

#include <QDate>
#include <QVector>
#include <optional>

class PayablesHost;
class QComboBox;

// The Payment tab of the payables window: a vendor's open invoices moved to the list to pay, and
// one check for up to twelve of them posted by Pay. The vendor is chosen in the list or in the
// vendor box beside the date; either lists the vendor's invoices and credit notes.
class PaymentTab : public OpenItemsPaymentTab {
    Q_OBJECT

public:
    PaymentTab(PayablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("M"); }
    // The tab is shown: the vendors with open items are listed afresh.
    bool prepare() override;
    void postRecords() override { PayInvoices(); }
    // Shown again: the lists as the books hold them (unless a payment is gathered) and the check
    // number as it stands.
    void showStoredRow() override;
    bool openToReadOnlyUser() const override { return false; }
    // A check printed for the payment and not posted is work, also once its invoices left the list
    // to pay; it is given up with the payment.
    bool holdsUnsavedWork() const override;
    QStringList unpostedChecks() const override;
    QString unpostedWork() const override { return QStringLiteral("payment"); }
    void discardUnsavedWork() override;
    // Pay (the toolbar's Post button).
    void PayInvoices();

signals:
    // A payment was posted: the lists of payables are out of date.
    void paymentPosted();

private:
    // The number of the check printed for the payment gathered and not posted: Pay posts that
    // payment under it, and prints no second check for it. What the check was printed for is kept
    // once, where the journal writer looks (PrintedChecks), and asked there
    // (PaymentPosting::printedFor).
    QString m_printed;
    void partyChosen() override { vendorChosen(true); }
    void payingPartyKept(int row) override;
    void partiesListed(QAbstractItemModel* parties) override;
    // The check number is proposed as the first invoice moves, as the focus enters its box, once
    // a payment is made and before a check is printed: always the stored next number.
    void movingToPay() override { setNextCheckNumber(); }
    void checkNumberEntered() override;
    void dateEntered() override;
    void amountLeft() override;
    // The bank warning on the payment's amount as the box shows it: true when it is paid all the
    // same (no warning, or Yes). No empties the amount box and gives it the focus.
    bool bankAllows();
    bool moduleEvent(QObject* watched, QEvent* event) override;

    void vendorChosen(bool fromList);
    void vendorTypedLeft();
    void setNextCheckNumber();
    void proposeStoredCheckNumber();
    void PostPayment();
    // A refusal of Pay told; where the books no longer hold a listed invoice as listed (another
    // copy paid, changed or deleted it), the payment gathered is given up and the lists show the
    // books as they stand.
    void refused(const Error& error);
    void listAsTheBooksStand() override;
    bool partyBeingTyped() const override;
    // Checks printed or posted meanwhile have moved the stored number on: the box shows where it
    // stands, unless it holds a number the user typed or the check printed for the payment.
    void showStoredCheckNumber();
    // Prints the check of payment `r`, already checked, in place of check `givenUp` when one is
    // named; true when it came out of the printer: it is then the payment's printed check.
    bool printPaymentCheck(const PaymentPosting::Request& r, const QString& givenUp = {});
    PaymentPosting::Request request() const;

    PayablesHost& m_host;
    QComboBox* m_combo = nullptr;
    // The amount box's text as the bank warning last let it pass; empty once the box changed
    // since. The invoices moved to the list to pay set the amount without the box being left,
    // so Pay weighs an amount not weighed yet.
    QString m_weighedAmount;
};
