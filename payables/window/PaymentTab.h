#pragma once

#include "openitems/window/OpenItemsPaymentTab.h"
#include "payables/PaymentPosting.h"

class PayablesHost;
class QComboBox;

// The Payment tab of the payables window: a vendor's open invoices moved to the list to pay, and
// one check for up to twelve of them posted by Pay. The vendor is chosen in the list or in the
// vendor box beside the date, which lists the vendor's open invoices only.
class PaymentTab : public OpenItemsPaymentTab {
    Q_OBJECT

public:
    PaymentTab(PayablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("M"); }
    // The tab is shown: the vendors with open items are listed afresh.
    bool prepare() override;
    void postRecords() override { PayInvoices(); }
    void showStoredRow() override;
    bool openToReadOnlyUser() const override { return false; }
    // Pay (the toolbar's Post button).
    void PayInvoices();

signals:
    // A payment was posted: the lists of payables are out of date.
    void paymentPosted();

private:
    // The check number the tab last proposed: the box is brought up to date while it still
    // holds it, never over a number the user typed.
    QString m_proposedCheck;
    void partyChosen() override { vendorChosen(true); }
    void partiesListed(QAbstractItemModel* parties) override;
    // The check number is proposed as the first invoice moves, as the focus enters its box, once
    // a payment is made and before a check is printed: always the stored next number.
    void movingToPay() override { setNextCheckNumber(); }
    void checkNumberEntered() override;
    void dateEntered() override;
    void amountLeft() override;
    bool moduleEvent(QObject* watched, QEvent* event) override;

    void vendorChosen(bool fromList);
    void setNextCheckNumber();
    void proposeStoredCheckNumber();
    void PostPayment();
    PaymentPosting::Request request() const;

    PayablesHost& m_host;
    QComboBox* m_combo = nullptr;
};
