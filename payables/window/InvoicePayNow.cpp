#include "payables/window/InvoiceTab.h"

#include "journal/PrintedChecks.h"
#include "payables/InvoiceEntry.h"
#include "payables/Vendors.h"
#include "payables/window/InvoiceControls.h"
#include "payables/window/PayablesHost.h"
#include "platform/DataCombo.h"
#include "platform/MessageBox.h"
#include "shell/CheckInUse.h"
#include "shell/frmPrintCheck.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The Invoice tab's payment options: paid later, or paid now by a check printed or numbered for
// the invoice.

using namespace InvoiceControls;

void InvoiceTab::optionClicked(int index)
{
    // Paid now, the invoice takes its amount from the bank: the warning weighs it whenever Pay Now
    // is chosen, the amount keyed or not yet charged. No leaves the invoice to be paid later.
    if (index == 1 && adding() && !bankAllows()) {
        m_optPayment[0]->setChecked(true);
        if (!m_batch.isEmpty())
            optionClicked(0);
        return;
    }
    if (!adding() || m_batch.isEmpty())
        return;
    // Paid later, the invoice no longer carries the check printed for it: the user says so first,
    // and the check is given up (Pay Now prints another).
    if (index == 0 && !unpostedChecks().isEmpty()) {
        if (MsgBox(namingUnpostedChecks(QStringLiteral("Pay the invoice later?")),
                   vbYesNo + vbQuestion + vbDefaultButton2, title())
            != vbYes) {
            m_optPayment[1]->setChecked(true);
            return;
        }
        m_host.CheckPrinted = false;
        m_checkHolder->clear();
    }
    const IntegrationSettings settings = m_host.settings();
    const QString target = index == 1 ? settings.bank : settings.payable;
    if (index == 0) {
        // A bill paid later is no check: no line keeps the number proposed under Pay Now.
        if (auto unnumbered = m_batch.setCheckNumber(SystemDb(), settings.bank, QString()); !unnumbered) {
            showError(unnumbered.error());
            return;
        }
        const bool keyingCheck = m_pnlCheckNo->isAncestorOf(QApplication::focusWidget());
        m_pnlCheckNo->hide();
        if (keyingCheck && m_host.acceptButton()->isEnabled())
            m_host.acceptButton()->setFocus();
    }
    if (auto moved = m_batch.moveCounterRows(SystemDb(), target, accountName(target)); !moved) {
        showError(moved.error());
        return;
    }
    CounterAccount = target;
    if (index == 1)
        PayNowCheck();
    refreshStaged();
}

void InvoiceTab::PayNowCheck()
{
    if (m_batch.isEmpty())
        return;
    const IntegrationSettings settings = m_host.settings();
    if (auto moved = m_batch.moveCounterRows(SystemDb(), settings.bank, accountName(settings.bank)); !moved) {
        showError(moved.error());
        return;
    }
    if (settings.printChecks) {
        m_pnlCheckNo->hide();
        if (!m_host.CheckPrinted) {
            const auto used = printInvoiceCheck();
            if (!used)
                return;
            m_host.CheckPrinted = !used->isEmpty();
            if (m_host.CheckPrinted) {
                if (m_checkHolder)
                    m_checkHolder->setText(*used);
            } else {
                m_optPayment[0]->setChecked(true);
                if (auto back =
                        m_batch.moveCounterRows(SystemDb(), settings.payable, accountName(settings.payable));
                    !back) {
                    showError(back.error());
                    return;
                }
                CounterAccount = settings.payable;
                if (m_checkHolder)
                    m_checkHolder->clear();
            }
        }
    } else {
        m_pnlCheckNo->show();
    }
    const QString check = m_checkHolder ? m_checkHolder->text() : QString();
    m_batch.setDateAndDescription(SystemDb(), postingDate(), description());
    if (auto numbered = m_batch.setCheckNumber(SystemDb(), settings.bank, check); !numbered)
        showError(numbered.error());
    refreshStaged();
    if (m_pnlCheckNo->isVisible()) {
        m_txtCheckNo->setFocus();
    } else {
        m_host.acceptButton()->setEnabled(true);
        m_host.acceptButton()->setFocus();
    }
}

std::optional<QString> InvoiceTab::printInvoiceCheck(const QString& givenUp)
{
    // No check comes out for an invoice its saving would refuse paid now: Accept's refusal is
    // told, and the invoice stays to be paid later until it is mended. The dialog tries again at
    // its Print.
    InvoiceSaving::Request trial = saveRequest(QString());
    trial.payNow = true;
    trial.trial = true;
    auto tried = InvoiceSaving::save(trial);
    if (!tried) {
        showPrintRefusal(tried.error(), title());
        if (isVendorGone(tried.error()))
            vendorGone();
        return QString();
    }
    // A number the vendor has now is paid only once the user has agreed, before anything prints:
    // here, and at each Print, as another copy may record the number while the dialog is open. No
    // there closes the dialog and gives the entry up.
    if (tried->numberRecorded && !keepRecordedNumber())
        return std::nullopt;
    frmPrintCheck* dialog = nullptr;
    bool givenUpEntry = false;
    const auto printable = [this, trial, &dialog, &givenUpEntry] {
        InvoiceSaving::Request asked = trial;
        asked.numberConfirmed = numberConfirmed();
        auto tried = InvoiceSaving::save(asked);
        if (tried && tried->numberRecorded) {
            if (!askRecordedNumber()) {
                givenUpEntry = true;
                dialog->reject();
                return false;
            }
            asked.numberConfirmed = true;
            tried = InvoiceSaving::save(asked);
        }
        return trialPassed(tried, title());
    };
    const qint32 vendorId = m_dbcInvoice[VendorList]->boundText().toInt();
    auto vendor = Vendors::find(m_host.othersDb(), vendorId);
    if (!vendor || !vendor.value()) {
        showError(vendor ? Error::fromText("No current record.") : vendor.error());
        return std::nullopt;
    }
    const QString stored = m_host.settings().checkNumber;
    const QString next = stored.isEmpty() ? QStringLiteral("1") : stored;
    dialog = new frmPrintCheck(window());
    auto opened = dialog->OpenCheck(
        InvoiceEntry::checkHeader(box(PostingDate)->text(), box(Amount)->text(), next, *vendor.value()),
        InvoiceEntry::checkItems({{box(Number)->text(), box(Amount)->text()}}),
        PrintedChecks::ledgerNumbering(m_host.generalDb()), printable, givenUp);
    if (!opened) {
        delete dialog;
        showError(opened.error());
        return std::nullopt;
    }
    dialog->exec();
    const bool printed = dialog->Tag() == "True";
    const QString used = printed && dialog->Text1(0) ? dialog->Text1(0)->text() : QString();
    delete dialog;
    if (givenUpEntry) {
        dropRecordedNumber();
        return std::nullopt;
    }
    return used;
}

bool InvoiceTab::printPayNowCheck()
{
    const auto used = printInvoiceCheck(m_checkHolder ? m_checkHolder->text() : QString());
    if (!used || used->isEmpty() || !m_checkHolder)
        return false;
    m_checkHolder->setText(*used);
    auto numbered = m_batch.setCheckNumber(SystemDb(), m_host.settings().bank, *used);
    refreshStaged();
    if (!numbered) {
        showError(numbered.error());
        return false;
    }
    return true;
}

void InvoiceTab::checkNoLeft()
{
    FocusHighlighter.onLostFocus(m_txtCheckNo);
    const QString text = m_txtCheckNo->text();
    if (!text.isEmpty() && !m_batch.isEmpty() && m_optPayment[1]->isChecked()) {
        if (auto numbered = m_batch.setCheckNumber(SystemDb(), m_host.settings().bank, text); !numbered)
            showError(numbered.error());
        refreshStaged();
    }
    if (m_checkHolder)
        m_checkHolder->setText(text);
}
