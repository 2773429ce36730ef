#pragma once

#include "payables/PaymentPosting.h"

#include "shell/ModuleTab.h"

class PayablesHost;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;

// The Payment tab of the payables window: a vendor's open invoices moved to the list to pay, and
// one check for up to twelve of them posted by Pay.
class PaymentTab : public ModuleTab {
    Q_OBJECT

public:
    PaymentTab(PayablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("M"); }
    // The tab is shown: the vendors with open items are listed afresh.
    bool prepare() override;
    void postRecords() override { PayInvoices(); }
    bool openToReadOnlyUser() const override { return false; }
    // Pay (the toolbar's Post button).
    void PayInvoices();

    // The check number box, which also holds the check number of an invoice paid at once.
    QLineEdit* checkNumberBox() const { return m_txtPayment[3]; }

    bool OutstandingEmpty = true;
    bool ToPayEmpty = true;

signals:
    // A payment was posted: the lists of payables are out of date.
    void paymentPosted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();

    void vendorChosen(bool fromList);
    void moveRight();
    void moveLeft();
    void payAll();
    void cancelAll();
    void setNextCheckNumber();
    void proposeStoredCheckNumber();
    void checkAmountLeft();
    void paymentDateLeft();
    void PostPayment();
    PaymentPosting::Request request() const;
    void setBlank(QTableWidget* grid);
    void selectRow(QTableWidget* grid, bool empty, int row);
    void appendRow(QTableWidget* grid, bool& empty, const QStringList& cells, qint64 rowId, qint64 balance);
    void takeRow(QTableWidget* grid, bool& empty, int row, QStringList& cells, qint64& rowId,
                 qint64& balance);

    PayablesHost& m_host;
    QLineEdit* m_txtPayment[4] = {};
    QLabel* m_checkLabel = nullptr;
    QToolButton* m_btn1 = nullptr;
    QToolButton* m_amt2 = nullptr;
    QComboBox* m_combo = nullptr;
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
