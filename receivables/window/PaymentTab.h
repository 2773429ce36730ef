#pragma once

#include "receivables/Receipts.h"
#include "shell/ModuleTab.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;
class ReceivablesHost;

namespace Receivables {

// The Payment tab of the receivables window: a customer's open invoices moved to the list to be
// paid, one receipt posted against them (Post), and the write-off of an outstanding invoice
// (Delete).
class PaymentTab : public ModuleTab {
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

    QSplitter* splitter() const { return m_splitter; }

    bool OutstandingEmpty = true;
    bool ToPayEmpty = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();

    void customerChosen();
    bool moveRight();
    bool moveLeft();
    void payAll();
    void cancelAll();
    void PostPayment();
    void showBooksAfterPosting();
    Receipts::Request request() const;
    qint32 customerId() const;
    void setBlank(QTableWidget* grid);
    void appendRow(QTableWidget* grid, bool& empty, const QStringList& cells, qint64 balance);
    void takeRow(QTableWidget* grid, bool& empty, int row);
    void paymentDateLeft();
    void enableDelete(bool enabled);

    ReceivablesHost& m_host;
    QLineEdit* m_txtPayment[4] = {};
    QLineEdit* m_txtPayCustomer = nullptr;
    QToolButton* m_btn0 = nullptr;
    QToolButton* m_amt = nullptr;
    QListWidget* m_leftCtrl = nullptr;
    QSplitter* m_splitter = nullptr;
    QTableWidget* m_grid1 = nullptr;
    QTableWidget* m_grid2 = nullptr;
    QPushButton* m_cmdRight = nullptr;
    QPushButton* m_cmdPayAll = nullptr;
    QPushButton* m_cmdLeft = nullptr;
    QPushButton* m_cmdCancelAll = nullptr;
    bool m_choosing = false;
};

} // namespace Receivables
