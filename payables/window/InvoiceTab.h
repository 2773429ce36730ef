#pragma once

#include <optional>

#include "payables/InvoiceBatch.h"
#include "payables/InvoiceSaving.h"
#include "platform/Currency.h"

#include "shell/ModuleTab.h"

class DataCombo;
class DataGrid;
class GridColumns;
class PayablesHost;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class RecordSource;

// The Invoice tab of the payables window: a vendor invoice keyed as staged journal lines, charged
// to accounts and cost centers, paid later or at once, and saved by Accept.
class InvoiceTab : public ModuleTab {
    Q_OBJECT

public:
    InvoiceTab(PayablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("A"); }
    // The tab is shown: nothing remains to be charged.
    bool prepare() override;
    void newRecord() override { addRecord(); }
    void accept() override;
    void cancel() override;
    // The window closes on an invoice being keyed: its staged lines go with it.
    void discardUnsavedWork() override;
    bool holdsStagedLines() const override;
    // The check printed for the invoice being keyed, paid now.
    QStringList unpostedChecks() const override;
    QString unpostedWork() const override { return QStringLiteral("invoice"); }
    int acceptCaption() const override { return 300; }
    void addEditMode() override;
    void acceptCancelMode() override;
    bool openToReadOnlyUser() const override { return false; }
    // PageDown accepts the invoice also while Accept is disabled.
    bool keyPress(int keyCode, int shift) override;

    // New on the tab; Accept returns whether the invoice was saved.
    void addRecord();
    bool acceptInvoice();
    // The invoice as Accept saves it, paid now by check `checkNumber` or later.
    InvoiceSaving::Request saveRequest(const QString& checkNumber) const;
    // Cancel of the invoice entry, which leaves browse mode to the caller.
    void cancelEntry();

    // The check number of the invoice, kept by the Payment tab's check number box.
    void setCheckNumberHolder(QLineEdit* box) { m_checkHolder = box; }

    Currency RemainingAmount;
    QString ChargeAccount;
    QString CounterAccount;

    RecordSource* stagedLines() const { return m_staged; }
    const InvoiceBatch& batch() const { return m_batch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void refreshStaged();
    void showGrid(bool shown);

    bool adding() const;
    QLineEdit* box(int index) const { return m_txtInvoice[index]; }
    // The rules of box `index` on being left; false when it refused what the box holds (a date
    // that is no date), which keeps the keys.
    bool leaveBox(int index);
    bool enterChargeBox();
    void leaveInvoiceAmount();
    void leaveCharge();
    void refuseAmountText(QLineEdit* b);
    void afterCharge();
    // False when the user abandoned the invoice rather than keep a number the vendor has.
    bool checkDuplicateNumber();
    // The number box's question for a number the vendor has, asked by the box or by the saving
    // (another copy recorded the number meanwhile): Yes keeps the number for this invoice, No
    // cancels the entry and gives false.
    bool keepRecordedNumber();
    // The question alone: true for Yes, which keeps the number for this invoice.
    bool askRecordedNumber();
    // No to it: the entry is cancelled.
    void dropRecordedNumber();
    bool numberConfirmed() const;
    // The vendor chosen was deleted by another copy: the list shows the vendors as they stand.
    bool isVendorGone(const Error& error) const;
    void vendorGone();
    // A refusal of the saving told, the vendor list read again where the vendor is gone.
    void refuse(const Error& error);
    void rewriteDateAndDescription();
    // The vendor list left (or the invoice accepted from it): empty remarks, and remarks as the
    // vendor list filled them, take the name of the vendor chosen now, and so do the staged lines'
    // descriptions; remarks the user typed stay as typed.
    void remarksFollowVendor();
    void optionClicked(int index);
    // The bank warning on the invoice amount, when the invoice is paid now: true when it is paid
    // now all the same (no warning, or Yes to it).
    bool bankAllows();
    void PayNowCheck();
    // The check dialog for the invoice as it stands, in place of check `givenUp` when one is
    // named: the number the check came out under, empty when none was printed; none when the
    // dialog could not be opened (the error is shown).
    std::optional<QString> printInvoiceCheck(const QString& givenUp = {});
    // Another check for the invoice paid now, which its lines then carry; true when it came out.
    bool printPayNowCheck();
    void checkNoLeft();
    void costCenterChosen();
    void moveFocus(int index, bool down);
    QString description() const;
    QDate postingDate() const;
    void clearBoxes();
    void showError(const Error& error);
    QString accountName(const QString& account) const;

    PayablesHost& m_host;
    InvoiceBatch m_batch;
    QLineEdit* m_checkHolder = nullptr;
    // The charge box shows the charge staged last, untouched since: leaving it again stages nothing
    // and refuses nothing.
    bool m_chargeStaged = false;
    // The vendor and number the user agreed to record although the vendor has that number.
    qint32 m_confirmedVendor = 0;
    QString m_confirmedNumber;
    // The remarks as the vendor list last filled them with the vendor's name.
    QString m_vendorRemarks;

    QLineEdit* m_txtInvoice[6] = {};
    QToolButton* m_btn[2] = {};
    QToolButton* m_amt[2] = {};
    DataCombo* m_dbcInvoice[3] = {};
    QLabel* m_costCenterLabel = nullptr;
    QRadioButton* m_optPayment[2] = {};
    QGroupBox* m_pnlCheckNo = nullptr;
    QLineEdit* m_txtCheckNo = nullptr;
    DataGrid* m_grid = nullptr;
    QLabel* m_gridCaption = nullptr;
    GridColumns* m_gridColumns = nullptr;
    QGroupBox* m_frames[3] = {};

    RecordSource* m_vendors = nullptr;     // Data9
    RecordSource* m_accounts = nullptr;    // Data2
    RecordSource* m_costCenters = nullptr; // Data3
    RecordSource* m_staged = nullptr;      // Data4
};
