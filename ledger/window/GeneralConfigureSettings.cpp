#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/SettingsEntry.h"
#include "ledger/window/GeneralConfigureTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/BoxCaption.h"
#include "platform/DataCombo.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>

// Edit starts from the row as stored now: checks and invoices posted from other windows move its
// counters on while the window stays open.
void GeneralConfigureTab::editRecord()
{
    showStoredRow();
    if (openRecord(GeneralMode::Edit))
        m_dbComboSys[0]->setFocus(Qt::OtherFocusReason);
}

void GeneralConfigureTab::accept()
{
    saveSettings();
}

void GeneralConfigureTab::cancel()
{
    abandonSettings();
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

// What the controls read right after showing is what OK compares them with, so that a value
// shown in another form than stored (a rate) does not count as a change.
void GeneralConfigureTab::showStoredSettings(const IntegrationSettings& settings)
{
    m_heldSettings = settings;
    m_shownSettings = settings;
    showSettings(m_shownSettings);
    if (auto shown = settingsFromControls())
        m_shownSettings = shown.value();
}

void GeneralConfigureTab::showStoredRow()
{
    if (m_window.RecordMode == GeneralMode::Browse)
        readStoredSettings();
}

// A row that cannot be read leaves the settings shown: OK still writes only what was changed.
void GeneralConfigureTab::readStoredSettings()
{
    if (auto stored = IntegrationSettingsRow::read(QSqlDatabase::database(m_window.GeneralDb(), false)))
        showStoredSettings(stored.value());
}

void GeneralConfigureTab::showCheckNumber(const QString& next)
{
    m_heldSettings.checkNumber = next;
    m_shownSettings.checkNumber = next;
    m_txtCheckNo->setText(next);
}

void GeneralConfigureTab::showSettings(const IntegrationSettings& s)
{
    const QString accounts[7] = {
        s.bank,         s.payable,       s.receivable, s.retainedEarnings, s.currentEarnings,
        s.localAccount, s.federalAccount};
    for (int i = 0; i < 7; ++i)
        m_dbComboSys[i]->setBoundText(accounts[i].isEmpty() ? QVariant() : QVariant(accounts[i]));
    m_lblBank->setText(m_dbComboSys[0]->shownText());
    m_chkPrintCheck->setChecked(s.printChecks);
    m_chkCheckNumber->setChecked(s.printCheckNumber);
    m_chkPrePrintInv->setChecked(s.preprintedInvoice);
    m_txtCheckNo->setText(s.checkNumber);
    m_txtSystem[0]->setText(rateText(s.federalTax));
    m_txtSystem[1]->setText(rateText(s.localTax));
    m_txtSystem[2]->setText(s.invoiceNumber ? QString::number(*s.invoiceNumber) : QString());
}

// The settings as the tab shows them. A rate or invoice number the row cannot take is refused
// with the message the tab shows.
Result<IntegrationSettings> GeneralConfigureTab::settingsFromControls() const
{
    IntegrationSettings s = m_shownSettings;
    auto account = [this](int i) { return m_dbComboSys[i]->boundText().toString(); };
    s.bank = account(0);
    s.payable = account(1);
    s.receivable = account(2);
    s.retainedEarnings = account(3);
    s.currentEarnings = account(4);
    s.localAccount = account(5);
    s.federalAccount = account(6);
    s.printChecks = m_chkPrintCheck->isChecked();
    s.printCheckNumber = m_chkCheckNumber->isChecked();
    s.preprintedInvoice = m_chkPrePrintInv->isChecked();
    s.checkNumber = m_txtCheckNo->text();
    auto federal = readRate(m_txtSystem[0]->text());
    if (!federal)
        return federal.error();
    auto local = readRate(m_txtSystem[1]->text());
    if (!local)
        return local.error();
    auto invoice = readInvoiceNumber(m_txtSystem[2]->text());
    if (!invoice)
        return invoice.error();
    s.federalTax = federal.value();
    s.localTax = local.value();
    s.invoiceNumber = invoice.value();
    return s;
}

// OK: the settings the user changed are stored, and the window's own copy re-read, so that the
// journal uses the new settings at once. A value the row cannot take keeps the tab editing.
void GeneralConfigureTab::saveSettings()
{
    const QSqlDatabase db = QSqlDatabase::database(m_window.GeneralDb(), false);
    auto settings = settingsFromControls();
    Result<void> saved = settings ? IntegrationSettingsRow::save(db, m_heldSettings, m_shownSettings,
                                                                 settings.value(), fieldLabels())
                                  : Result<void>(settings.error());
    if (!saved) {
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            MsgBox(saved.error().message(), vbExclamation, LoadResString(LedgerText::GeneralTitle));
            m_window.AcceptCancelMode();
            readStoredSettings();
            m_window.focusHideCursor();
        } else if (saved.error().kind != ErrorKind::ReadOnly) {
            MsgBox(saved.error().message(), vbOKOnly);
        }
        return;
    }
    auto stored = IntegrationSettingsRow::read(db);
    if (!stored) {
        MsgBox(stored.error().message(), vbOKOnly);
        return;
    }
    m_window.setGeneralSystemRs(stored.value());
    showStoredSettings(stored.value());
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

// A rate is called by its tax account's label and its own ("GST Payable: Rate - %").
EditedRow::Labels GeneralConfigureTab::fieldLabels() const
{
    EditedRow::Labels labels = BoxCaption::labels({{"Bank", m_dbComboSys[0]},
                                                   {"Payable", m_dbComboSys[1]},
                                                   {"Receivable", m_dbComboSys[2]},
                                                   {"Retained Earnings", m_dbComboSys[3]},
                                                   {"Current Earnings", m_dbComboSys[4]},
                                                   {"Local Account", m_dbComboSys[5]},
                                                   {"Federal Account", m_dbComboSys[6]},
                                                   {"Print Checks", m_chkPrintCheck},
                                                   {"Print Check Number", m_chkCheckNumber},
                                                   {"Check Number", m_txtCheckNo},
                                                   {"Invoice Number", m_txtSystem[2]},
                                                   {"Preprinted Invoice", m_chkPrePrintInv}});
    labels.insert("Local Tax",
                  BoxCaption::of(m_dbComboSys[5]) + QLatin1Char(' ') + BoxCaption::of(m_txtSystem[1]));
    labels.insert("Federal Tax",
                  BoxCaption::of(m_dbComboSys[6]) + QLatin1Char(' ') + BoxCaption::of(m_txtSystem[0]));
    return labels;
}

void GeneralConfigureTab::abandonSettings()
{
    showSettings(m_shownSettings);
    readStoredSettings();
}
