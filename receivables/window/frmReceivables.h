#pragma once

#include "receivables/window/ReceivablesHost.h"
#include "shell/ModuleWindow.h"

#include <memory>

namespace InvoiceDrafts {
class WindowLock;
}
namespace Receivables {
class CustomersTab;
class InvoiceTab;
class ItemsTab;
class PaymentTab;
class ReportsTab;
} // namespace Receivables

// The receivables module window: customers, sales invoices, payments, the receivables reports
// and the sales items on five tabs of the module-window base.
class frmReceivables : public ModuleWindow, public ReceivablesHost {
    Q_OBJECT

public:
    explicit frmReceivables(QWidget* parent = nullptr);
    ~frmReceivables() override;

    // Makes the window and runs its load. Null when the load cannot go on (the error was shown
    // and the window is gone again).
    static frmReceivables* open();

    Receivables::CustomersTab* customersTab() const { return m_customers; }
    Receivables::InvoiceTab* invoiceTab() const { return m_invoice; }
    Receivables::ItemsTab* itemsTab() const { return m_items; }
    Receivables::PaymentTab* paymentTab() const { return m_payment; }
    Receivables::ReportsTab* reportsTab() const { return m_reports; }

    // ReceivablesHost
    QSqlDatabase othersDb() const override;
    QSqlDatabase generalDb() const override;
    QString generalPath() const override;
    std::optional<qint32> currentCustomer() const override;
    qint16 recordMode() const override { return RecordMode; }
    void enterEntryMode(qint16 mode) override;
    void leaveEntryMode() override;
    QPushButton* acceptButton() const override;
    bool customersSortedDescending() const override;
    QString itemOrder() const override;
    void showItems() override;
    void showError(const QString& text) override;

    static const QString OthersConnection;
    static const QString GeneralConnection;

protected:
    void closing() override;

private:
    bool Load();
    void showCustomerCount();

    std::unique_ptr<InvoiceDrafts::WindowLock> m_windowLock;
    Receivables::CustomersTab* m_customers = nullptr;
    Receivables::InvoiceTab* m_invoice = nullptr;
    Receivables::PaymentTab* m_payment = nullptr;
    Receivables::ReportsTab* m_reports = nullptr;
    Receivables::ItemsTab* m_items = nullptr;
};
