#pragma once

#include "openitems/window/OpenItemsPaymentTab.h"
#include "receivables/Receipts.h"

class QLineEdit;
class ReceivablesHost;

namespace Receivables {

// The Payment tab of the receivables window: a customer's open invoices moved to the list to be
// paid, one receipt posted against them (Post), and the write-off of an outstanding invoice
// (Delete). The box beside the date shows the customer chosen in the list.
class PaymentTab : public OpenItemsPaymentTab {
    Q_OBJECT

public:
    explicit PaymentTab(ReceivablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("DM"); }
    // The tab is shown: the customers with open invoices are listed afresh, the first chosen.
    bool prepare() override;
    void postRecords() override { CheckPayment(); }
    void deleteRecord() override;
    // Accept and Cancel only return to browse mode here.
    void accept() override;
    void cancel() override;
    bool openToReadOnlyUser() const override { return false; }

    // Post: the checks of the receipt, then the posting.
    void CheckPayment();

private:
    void partyChosen() override;
    // The amount takes the focus after each move to the list to pay.
    void movedToPay() override;
    void toPayEntered() override;
    bool moduleEvent(QObject* watched, QEvent* event) override;

    void PostPayment();
    void listAsTheBooksStand() override;
    Receipts::Request request() const;
    void enableDelete(bool enabled);

    ReceivablesHost& m_host;
    QLineEdit* m_txtPayCustomer = nullptr;
};

} // namespace Receivables
