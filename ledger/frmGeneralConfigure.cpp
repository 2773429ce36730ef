/*
 * Builds, fills and reads back the Configure tab, where the integration settings are kept: seven
 * account pickers, two tax rate boxes, an invoice number box and the check-printing panel.
 * createConfigureTab builds the controls once and locks them. prepareConfigureTab loads the
 * account lists and shows or hides the receivables part. showSettings fills the controls from a
 * settings value, and settingsFromControls reads them back into one, starting from the copy last
 * shown. saveSettings stores that value and re-reads it into both of the window's copies, while
 * abandonSettings re-reads and redisplays. configureEvent filters the tab's events: it starts
 * editing on a click or focus, moves the focus on arrow keys and filters typed characters.
 */
#include "ledger/GeneralDataSources.h"
#include "ledger/SettingsEntry.h"
#include "ledger/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlDatabase>

using namespace ControlBuilders;

namespace {

// True when the caret, or the start of a selection, is at position 0. With text selected from 0 to
// 3 it is true whatever the cursor position, so a typed character replaces the whole value.
bool caretAtStart(const QLineEdit* box)
{
    return (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == 0;
}

// A key that types a printable character or Backspace, seen as character 8; Enter, arrows and keys
// with no text give false.
bool isCharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    return !text.isEmpty() && (text[0].isPrint() || text[0].unicode() == 8);
}

} // namespace

void frmGeneral::createConfigureTab()
{
    QWidget* p = page(GeneralTab::Configure);

    m_fraSystem = new QGroupBox(p);
    m_fraSystem->setObjectName("fraSystem");
    m_fraSystem->setProperty("Tag", "332");
    placeOnTab(m_fraSystem, 360, 840, 4635, 2175);
    // String table ids for the five captions. Rows are 345 twips apart: for i = 2 the label's top
    // is 390 + 690 = 1080 and the picker's is 1050.
    const int captions[5] = {334, 335, 333, 336, 337};
    for (int i = 0; i < 5; ++i) {
        QLabel* caption = label(m_fraSystem, indexed("Label1", 10 + i), captions[i]);
        placeTwips(caption, 90, 390 + i * 345, 1830, 285);
        if (i == 2)
            m_lblReceivable = caption;
        // Pickers 0 to 4 sit in this frame and 5 and 6 in fraReceive, so the indices follow
        // showSettings: bank, payable, receivable, retained earnings, current earnings, local
        // account, federal account.
        m_dbComboSys[i] = new DataCombo(m_fraSystem);
        m_dbComboSys[i]->setObjectName(indexed("DBComboSys", i));
        placeTwips(m_dbComboSys[i], 1920, 360 + i * 345, 2595, 315);
    }

    m_fraReceive = new QGroupBox(p);
    m_fraReceive->setObjectName("fraReceive");
    m_fraReceive->setProperty("Tag", "333");
    placeOnTab(m_fraReceive, 5580, 840, 3615, 2385);
    m_lblLocalTax = label(m_fraReceive, "Label1(18)", 341);
    placeTwips(m_lblLocalTax, 120, 300, 2295, 255);
    m_dbComboSys[5] = new DataCombo(m_fraReceive);
    m_dbComboSys[5]->setObjectName("DBComboSys(5)");
    placeTwips(m_dbComboSys[5], 120, 555, 2295, 315);
    placeTwips(label(m_fraReceive, "Label1(20)", 345), 2520, 300, 975, 255);
    // As showSettings uses them, txtSystem 1 holds the local rate, 0 the federal rate and 2 the
    // invoice number.
    m_txtSystem[1] = box(m_fraReceive, "txtSystem(1)");
    placeTwips(m_txtSystem[1], 2520, 555, 975, 315);
    m_lblFederalTax = label(m_fraReceive, "Label1(19)", 342);
    placeTwips(m_lblFederalTax, 120, 930, 2295, 255);
    m_dbComboSys[6] = new DataCombo(m_fraReceive);
    m_dbComboSys[6]->setObjectName("DBComboSys(6)");
    placeTwips(m_dbComboSys[6], 120, 1185, 2295, 315);
    placeTwips(label(m_fraReceive, "Label1(21)", 345), 2520, 930, 975, 255);
    m_txtSystem[0] = box(m_fraReceive, "txtSystem(0)");
    placeTwips(m_txtSystem[0], 2520, 1185, 975, 315);
    placeTwips(label(m_fraReceive, "Label1(22)", 343), 120, 1605, 2295, 255);
    m_txtSystem[2] = box(m_fraReceive, "txtSystem(2)");
    placeTwips(m_txtSystem[2], 2520, 1575, 975, 315);
    m_chkPrePrintInv = checkBox(m_fraReceive, "chkPrePrintInv", 344);
    placeTwips(m_chkPrePrintInv, 120, 1980, 3375, 285);

    m_pnlBank = new QFrame(p);
    m_pnlBank->setObjectName("pnlBank");
    m_pnlBank->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeOnTab(m_pnlBank, 360, 3240, 4635, 1635);
    m_lblBank = label(m_pnlBank, "lblBank", 0);
    m_lblBank->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblBank->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_lblBank->setFont(bold);
    placeTwips(m_lblBank, 120, 120, 4395, 375);
    m_chkPrintCheck = checkBox(m_pnlBank, "chkPrintCheck", 338);
    placeTwips(m_chkPrintCheck, 240, 630, 2250, 285);
    m_chkCheckNumber = checkBox(m_pnlBank, "chkCheckNumber", 339);
    placeTwips(m_chkCheckNumber, 240, 990, 2250, 285);
    placeTwips(label(m_pnlBank, "LblCheckNo", 340), 2520, 630, 1500, 285);
    m_txtCheckNo = box(m_pnlBank, "txtCheckNo", 10);
    placeTwips(m_txtCheckNo, 2520, 960, 1500, 315);

    // The tab starts in browse mode, so nothing can be changed until editing begins.
    lockSettings(true);
    // A check number can only be chosen while checks are printed; turning printing off also
    // unticks and disables it.
    connect(m_chkPrintCheck, &QCheckBox::clicked, this, [this] {
        if (m_chkPrintCheck->isChecked()) {
            m_chkCheckNumber->setEnabled(true);
        } else {
            m_chkCheckNumber->setChecked(false);
            m_chkCheckNumber->setEnabled(false);
        }
    });
}

// Browse mode locks the boxes and pickers and disables the check panel and the invoice form
// option; editing unlocks and enables them.
void frmGeneral::lockSettings(bool locked)
{
    m_pnlBank->setEnabled(!locked);
    m_chkPrePrintInv->setEnabled(!locked);
    for (QLineEdit* b : m_txtSystem)
        b->setReadOnly(locked);
    for (DataCombo* c : m_dbComboSys)
        c->setLocked(locked);
}

void frmGeneral::prepareConfigureTab()
{
    m_cmdAccept->setEnabled(true);
    m_lblBank->setText(m_dbComboSys[0]->shownText());
    m_chkCheckNumber->setEnabled(m_chkPrintCheck->isChecked());
    const std::pair<RecordSource*, ListQuery> lists[3] = {
        {m_chart, GeneralSources::assetAccounts()},
        {m_liabilityAccounts, GeneralSources::liabilityAccounts()},
        {m_equityAccounts, GeneralSources::equityAccounts()}};
    // A list that fails to refresh ends the method here, so the receivables visibility and tax
    // captions stay as they were.
    for (const auto& [source, query] : lists) {
        source->setQuery(query);
        if (!source->refresh())
            return;
    }
    // The receivable picker, its caption and the whole receivables frame follow the Receivable
    // flag of the system row.
    const bool receivables = SystemRs().isYes("Receivable");
    m_dbComboSys[2]->setVisible(receivables);
    m_lblReceivable->setVisible(receivables);
    m_fraReceive->setVisible(receivables);
    // The tax captions are picked from the Version field of the system row.
    const SalesTaxCaptions wording = salesTaxCaptions(SystemRs().text("Version"));
    m_lblLocalTax->setText(LoadResString(wording.local));
    m_lblFederalTax->setText(LoadResString(wording.federal));
}

void frmGeneral::showSettings(const IntegrationSettings& s)
{
    // Order matches the picker indices. An empty account is passed as a null QVariant, so the
    // picker shows no choice.
    const QString accounts[7] = {
        s.bank,         s.payable,       s.receivable, s.retainedEarnings, s.currentEarnings,
        s.localAccount, s.federalAccount};
    for (int i = 0; i < 7; ++i)
        m_dbComboSys[i]->setBoundText(accounts[i].isEmpty() ? QVariant() : QVariant(accounts[i]));
    m_chkPrintCheck->setChecked(s.printChecks);
    m_chkCheckNumber->setChecked(s.printCheckNumber);
    m_chkPrePrintInv->setChecked(s.preprintedInvoice);
    m_txtCheckNo->setText(s.checkNumber);
    m_txtSystem[0]->setText(rateText(s.federalTax));
    m_txtSystem[1]->setText(rateText(s.localTax));
    // No invoice number shows as an empty box.
    m_txtSystem[2]->setText(s.invoiceNumber ? QString::number(*s.invoiceNumber) : QString());
}

// The settings as the tab shows them. A rate or invoice number the row cannot take is refused
// with the message the window shows.
Result<IntegrationSettings> frmGeneral::settingsFromControls() const
{
    // Starting from the shown copy keeps every field the tab does not show at its stored value.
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
    // The three texts are parsed before any is assigned; the first failure, in the order federal,
    // local, invoice, is the one returned.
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

// OK on the Configure tab: the row is stored and the window's own copy re-read, so that the
// journal uses the new settings at once. A value the row cannot take keeps the window editing.
void frmGeneral::saveSettings()
{
    const QSqlDatabase db = QSqlDatabase::database(m_generalDb, false);
    auto settings = settingsFromControls();
    // A refusal from reading the controls takes the same path as a refused save.
    Result<void> saved =
        settings ? IntegrationSettingsRow::save(db, settings.value()) : Result<void>(settings.error());
    if (!saved) {
        // A read-only refusal is answered with no message, and both kinds of refusal leave the
        // window editing.
        if (saved.error().kind != ErrorKind::ReadOnly)
            MsgBox(saved.error().message(), vbOKOnly);
        return;
    }
    auto stored = IntegrationSettingsRow::read(db);
    if (!stored) {
        MsgBox(stored.error().message(), vbOKOnly);
        return;
    }
    // Both copies are replaced: m_generalSystemRs is the one the journal reads for the bank
    // account and check printing.
    m_shownSettings = stored.value();
    m_generalSystemRs = stored.value();
    showSettings(m_shownSettings);
    AcceptCancelMode();
    focusHideCursor();
}

void frmGeneral::abandonSettings()
{
    // If the re-read fails, the copy last shown is displayed again.
    if (auto stored = IntegrationSettingsRow::read(QSqlDatabase::database(m_generalDb, false)))
        m_shownSettings = stored.value();
    showSettings(m_shownSettings);
}

// Returning true swallows the event; every path that only reacts returns false so the control
// still gets it.
bool frmGeneral::configureEvent(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // A mouse press on the system frame starts editing, and the press still reaches the frame.
    if (watched == m_fraSystem) {
        if (type == QEvent::MouseButtonPress)
            EditGeneralRecord();
        return false;
    }
    for (int i = 0; i < 7; ++i) {
        if (watched != m_dbComboSys[i])
            continue;
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            // Focus changes that focusMoved rejects run none of the rules below.
            if (!focusMoved(event))
                return false;
            if (type == QEvent::FocusIn && !m_dbComboSys[i]->isLocked())
                m_dbComboSys[i]->showPopup();
            // Leaving the receivable picker with no text hides the receivables frame.
            if (type == QEvent::FocusOut && i == 2)
                m_fraReceive->setVisible(!m_dbComboSys[2]->shownText().isEmpty());
        }
        return false;
    }
    if (watched == m_txtCheckNo) {
        if (type == QEvent::FocusIn) {
            FocusHighlighter.onGotFocus();
        } else if (type == QEvent::FocusOut) {
            FocusHighlighter.onLostFocus(m_txtCheckNo);
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter in the check number box moves to OK and is not passed on.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_cmdAccept->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (isCharacter(key))
                return RecordMode == GeneralMode::Browse || !checkNumberAccepts(key->text()[0]);
        }
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        QLineEdit* b = m_txtSystem[i];
        if (watched != b)
            continue;
        if (type == QEvent::FocusIn) {
            // Moving into a locked rate box starts editing.
            if (b->isReadOnly() && focusMoved(event))
                EditGeneralRecord();
            return false;
        }
        if (type == QEvent::FocusOut) {
            FocusHighlighter.onLostFocus(b);
            return false;
        }
        if (type != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int k = key->key();
        if (k == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
        // While editing, Enter acts as Down.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && RecordMode != GeneralMode::Browse)
            k = Qt::Key_Down;
        if (k == Qt::Key_Down || k == Qt::Key_Up) {
            // Moves indexed by box number: Down from box 0 goes to box 1, from box 2 to the
            // print-check option; Up from box 0 goes to picker 4.
            QWidget* down[3] = {m_txtSystem[1], m_txtSystem[2], m_chkPrintCheck};
            QWidget* up[3] = {m_dbComboSys[4], m_txtSystem[0], m_txtSystem[1]};
            (k == Qt::Key_Down ? down[i] : up[i])->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (!isCharacter(key))
            return false;
        // In browse mode characters are swallowed so the read-only box stays unchanged.
        if (RecordMode == GeneralMode::Browse)
            return true;
        const QChar c = key->text()[0].toUpper();
        // The box is emptied before the character is checked, so the first keystroke at the start
        // replaces the value. The event is then always swallowed; the box gets only what
        // rateBoxAccepts allows, inserted here.
        if (caretAtStart(b))
            b->clear();
        if (rateBoxAccepts(c)) {
            if (c.unicode() == 8)
                b->backspace();
            else
                b->insert(QString(c));
        }
        return true;
    }
    return false;
}
