#include "ledger/window/GeneralConfigureTab.h"

#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/SettingsEntry.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace ControlBuilders;

namespace {

// The design width of the pickers: the integration accounts', then the sales taxes'.
double designWidth(int index)
{
    return index < 5 ? 2595 : 2295;
}

// At least its design width, and wide enough that an account's number and a name of common
// length show whole.
int leastWidth(const DataCombo* c, int index)
{
    return qMax(twipsToPixels(designWidth(index)), c->fontMetrics().averageCharWidth() * 26 + 40);
}

DataCombo* picker(QWidget* parent, int index)
{
    auto* c = new DataCombo(parent);
    c->setObjectName(indexed("DBComboSys", index));
    // An integration account left empty is a setting too: Enter moves on from it.
    c->setEmptyIsChoice(true);
    // Its lists are read each time the tab is shown; the tab has room to its right, where nothing
    // moves out of sight for it.
    c->keepWideAsList(leastWidth(c, index));
    return c;
}

} // namespace

GeneralConfigureTab::GeneralConfigureTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Configure)
{
    createControls();
}

// The integration accounts at the top left, the receivables' taxes beside them, the check
// printing below; all keep their design sizes at the top left of the tab.
void GeneralConfigureTab::createControls()
{
    m_fraSystem = new QGroupBox(this);
    m_fraSystem->setObjectName("fraSystem");
    m_fraSystem->setProperty("Tag", QString::number(LedgerText::GeneralIntegrationAccounts.value));
    auto* system = new QGridLayout(m_fraSystem);
    system->setColumnMinimumWidth(0, twipsToPixels(1830));
    const MessageNumber captions[5] = {LedgerText::BankAccount, LedgerText::AccountsPayable,
                                       LedgerText::AccountsReceivable, LedgerText::RetainedEarnings,
                                       LedgerText::CurrentEarnings};
    for (int i = 0; i < 5; ++i) {
        QLabel* caption = label(m_fraSystem, indexed("Label1", 10 + i), captions[i].value);
        system->addWidget(caption, i, 0);
        if (i == 2)
            m_lblReceivable = caption;
        m_dbComboSys[i] = picker(m_fraSystem, i);
        system->addWidget(m_dbComboSys[i], i, 1);
    }
    keepPlaceWhenHidden(m_lblReceivable);
    keepPlaceWhenHidden(m_dbComboSys[2]);

    m_fraReceive = new QGroupBox(this);
    m_fraReceive->setObjectName("fraReceive");
    m_fraReceive->setProperty("Tag", QString::number(LedgerText::AccountsReceivable.value));
    keepPlaceWhenHidden(m_fraReceive);
    auto* receive = new QGridLayout(m_fraReceive);
    receive->setVerticalSpacing(0);
    receive->setColumnMinimumWidth(0, twipsToPixels(2295));
    receive->setColumnMinimumWidth(1, twipsToPixels(975));
    m_lblLocalTax = label(m_fraReceive, "Label1(18)", LedgerText::StateSalesTaxPayable.value);
    receive->addWidget(m_lblLocalTax, 0, 0);
    receive->addWidget(label(m_fraReceive, "Label1(20)", LedgerText::RatePercent.value), 0, 1);
    m_dbComboSys[5] = picker(m_fraReceive, 5);
    receive->addWidget(m_dbComboSys[5], 1, 0);
    m_txtSystem[1] = box(m_fraReceive, "txtSystem(1)");
    receive->addWidget(m_txtSystem[1], 1, 1);
    receive->setRowMinimumHeight(2, twipsToPixels(60));
    m_lblFederalTax = label(m_fraReceive, "Label1(19)", LedgerText::FederalSalesTaxPayable.value);
    receive->addWidget(m_lblFederalTax, 3, 0);
    receive->addWidget(label(m_fraReceive, "Label1(21)", LedgerText::RatePercent.value), 3, 1);
    m_dbComboSys[6] = picker(m_fraReceive, 6);
    receive->addWidget(m_dbComboSys[6], 4, 0);
    m_txtSystem[0] = box(m_fraReceive, "txtSystem(0)");
    receive->addWidget(m_txtSystem[0], 4, 1);
    receive->setRowMinimumHeight(5, twipsToPixels(90));
    receive->addWidget(label(m_fraReceive, "Label1(22)", LedgerText::InvoiceStartingNumber.value), 6, 0);
    m_txtSystem[2] = box(m_fraReceive, "txtSystem(2)");
    receive->addWidget(m_txtSystem[2], 6, 1);
    receive->setRowMinimumHeight(7, twipsToPixels(90));
    m_chkPrePrintInv = checkBox(m_fraReceive, "chkPrePrintInv", LedgerText::UsePreprintedInvoiceForm.value);
    receive->addWidget(m_chkPrePrintInv, 8, 0, 1, 2);
    for (QLineEdit* b : m_txtSystem)
        b->setMinimumWidth(twipsToPixels(975));

    m_pnlBank = new QFrame(this);
    m_pnlBank->setObjectName("pnlBank");
    m_pnlBank->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* bank = new QGridLayout(m_pnlBank);
    bank->setContentsMargins(twipsToPixels(120), twipsToPixels(120), twipsToPixels(120), twipsToPixels(120));
    bank->setColumnMinimumWidth(0, twipsToPixels(2250));
    m_lblBank = label(m_pnlBank, "lblBank", 0);
    m_lblBank->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblBank->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_lblBank->setFont(bold);
    m_lblBank->setMinimumSize(twipsToPixels(4395), twipsToPixels(375));
    bank->addWidget(m_lblBank, 0, 0, 1, 2);
    m_chkPrintCheck = checkBox(m_pnlBank, "chkPrintCheck", LedgerText::PrintChecks.value);
    bank->addWidget(m_chkPrintCheck, 1, 0);
    bank->addWidget(label(m_pnlBank, "LblCheckNo", LedgerText::StartingNumber.value), 1, 1);
    m_chkCheckNumber = checkBox(m_pnlBank, "chkCheckNumber", LedgerText::PrintCheckNumber.value);
    bank->addWidget(m_chkCheckNumber, 2, 0);
    m_txtCheckNo = box(m_pnlBank, "txtCheckNo", 10);
    // Its design width, never stretched across the panel.
    m_txtCheckNo->setFixedWidth(twipsToPixels(1500));
    bank->addWidget(m_txtCheckNo, 2, 1);

    auto* page = new QGridLayout(this);
    page->setContentsMargins(twipsToPixels(240), twipsToPixels(360), twipsToPixels(120), twipsToPixels(120));
    page->setHorizontalSpacing(twipsToPixels(300));
    page->setVerticalSpacing(twipsToPixels(225));
    page->addWidget(m_fraSystem, 0, 0);
    page->addWidget(m_fraReceive, 0, 1);
    page->addWidget(m_pnlBank, 1, 0);
    page->setColumnStretch(2, 1);
    page->setRowStretch(2, 1);

    lockSettings(true);
    connect(m_chkPrintCheck, &QCheckBox::clicked, this, [this] {
        if (m_chkPrintCheck->isChecked()) {
            m_chkCheckNumber->setEnabled(true);
        } else {
            m_chkCheckNumber->setChecked(false);
            m_chkCheckNumber->setEnabled(false);
        }
    });
    QList<QWidget*> watched = {m_fraSystem, m_txtCheckNo, m_chkPrePrintInv, m_chkPrintCheck,
                               m_chkCheckNumber};
    for (QWidget* w : m_dbComboSys)
        watched << w;
    for (QWidget* w : m_txtSystem)
        watched << w;
    for (QWidget* w : watched)
        w->installEventFilter(this);
}

void GeneralConfigureTab::bindSources()
{
    RecordSource* const lists[7] = {m_window.chart(),
                                    m_window.liabilityAccounts(),
                                    m_window.chart(),
                                    m_window.equityAccounts(),
                                    m_window.equityAccounts(),
                                    m_window.liabilityAccounts(),
                                    m_window.liabilityAccounts()};
    for (int i = 0; i < 7; ++i) {
        m_dbComboSys[i]->setListSource(lists[i], "Number/Name", "Account Number");
        // A click on a locked picker opens the settings for editing.
        connect(m_dbComboSys[i], &DataCombo::clicked, this, [this, i] {
            if (m_window.currentTab() == GeneralTab::Configure && m_dbComboSys[i]->isLocked())
                editRecord();
        });
    }
}

// The pickers list the asset, liability and equity accounts and show the row as stored now; the
// receivable account and the taxes are offered only with receivables, and the taxes are worded
// after the version.
bool GeneralConfigureTab::prepare()
{
    if (!GeneralTabPage::prepare())
        return false;
    m_window.acceptButton()->setEnabled(true);
    const std::pair<RecordSource*, ListQuery> lists[3] = {
        {m_window.chart(), GeneralSources::assetAccounts()},
        {m_window.liabilityAccounts(), GeneralSources::liabilityAccounts()},
        {m_window.equityAccounts(), GeneralSources::equityAccounts()}};
    for (const auto& [source, query] : lists) {
        source->setQuery(query);
        if (!source->refresh())
            return true;
    }
    showStoredRow();
    m_chkCheckNumber->setEnabled(m_chkPrintCheck->isChecked());
    m_lblBank->setText(m_dbComboSys[0]->shownText());
    const bool receivables = SystemRs().isYes("Receivable");
    m_dbComboSys[2]->setVisible(receivables);
    m_lblReceivable->setVisible(receivables);
    m_fraReceive->setVisible(receivables);
    const SalesTaxCaptions wording = salesTaxCaptions(SystemRs().text("Version"));
    m_lblLocalTax->setText(LoadResString(wording.local));
    m_lblFederalTax->setText(LoadResString(wording.federal));
    return true;
}

// Browse mode locks the boxes and pickers and disables the check panel and the invoice form
// option; editing unlocks and enables them.
void GeneralConfigureTab::lockSettings(bool locked)
{
    m_pnlBank->setEnabled(!locked);
    m_chkPrePrintInv->setEnabled(!locked);
    for (QLineEdit* b : m_txtSystem)
        b->setReadOnly(locked);
    for (DataCombo* c : m_dbComboSys)
        c->setLocked(locked);
}

void GeneralConfigureTab::addEditMode()
{
    lockSettings(false);
}

void GeneralConfigureTab::acceptCancelMode()
{
    lockSettings(true);
}
