#pragma once

#include "payables/window/PayablesHost.h"
#include "shell/ModuleWindow.h"

class InvoiceTab;
class PaymentTab;
class ReportsTab;
class VendorsTab;

// The payables module window: vendors, invoices, payments and the payables reports on four tabs
// of the module-window base.
class frmPayable : public ModuleWindow, public PayablesHost {
    Q_OBJECT

public:
    explicit frmPayable(QWidget* parent = nullptr);
    ~frmPayable() override;

    // Makes the window and runs its load. Null when the load cannot go on (the error was shown
    // and the window is gone again).
    static frmPayable* open();

    VendorsTab* vendorsTab() const { return m_vendors; }
    InvoiceTab* invoiceTab() const { return m_invoice; }
    PaymentTab* paymentTab() const { return m_payment; }
    ReportsTab* reportsTab() const { return m_reports; }

    // PayablesHost
    QSqlDatabase othersDb() const override;
    QSqlDatabase generalDb() const override;
    IntegrationSettings settings() const override;
    qint16 recordMode() const override { return RecordMode; }
    void enterEntryMode(qint16 mode) override;
    void leaveEntryMode() override;
    void focusHideCursor() override { ModuleWindow::focusHideCursor(); }
    QPushButton* acceptButton() const override;

    // The connection names of the window's Others.mdb and General.mdb.
    static const QString OthersConnection;
    static const QString GeneralConnection;

private:
    bool Load();
    void showVendorCount();

    VendorsTab* m_vendors = nullptr;
    InvoiceTab* m_invoice = nullptr;
    PaymentTab* m_payment = nullptr;
    ReportsTab* m_reports = nullptr;
};
