/*
 * Runs the payables invoice-entry tab: it builds the boxes, lists, payment options and a grid of
 * staged lines, then steers every focus, key and mouse event on them through eventFilter. Nearly
 * all rules act only in adding mode, which addRecord enters after starting m_batch. While in that
 * mode, each charge the user leaves in the Charge box is staged in m_batch and subtracted from
 * RemainingAmount. accept first runs the leave rules of the focused box, then acceptInvoice checks
 * the invoice and retries InvoiceSaving::save while the user settles each question it raises.
 * m_batch, RemainingAmount, ChargeAccount, m_chargeStaged and the confirmed vendor and number are
 * the state these methods share.
 */
#include "payables/window/InvoiceTab.h"

#include "ledger/GeneralDataSources.h"
#include "payables/InvoiceEntry.h"
#include "payables/InvoiceSaving.h"
#include "payables/PayablesMessages.h"
#include "payables/PayablesSources.h"
#include "payables/window/InvoiceControls.h"
#include "payables/window/PayablesHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/RecordSource.h"
#include "platform/TabPath.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/CheckInUse.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

using namespace InvoiceControls;

namespace {

const QString Title = QStringLiteral("335");

// Picks out the two date boxes, which get a narrower width, F2 opening a calendar and filtering of
// typed characters.
bool isDateBox(int i)
{
    return i == PostingDate || i == InvoiceDate;
}

// Picks out the two currency boxes, which get reformatting on leave, a parse check on Enter and
// Down, and a calculator on F2.
bool isAmountBox(int i)
{
    return i == Amount || i == Charge;
}

} // namespace

// Controls are built before signals are connected, so every pointer connectSignals uses already
// exists.
InvoiceTab::InvoiceTab(PayablesHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    connectSignals();
}

// Four record sources feed the tab: vendors from the others database, postable accounts and cost
// centers from the general database, and the lines staged for this module from the system
// database.
void InvoiceTab::createControls()
{
    const QString others = m_host.othersDb().connectionName();
    const QString general = m_host.generalDb().connectionName();
    m_vendors = new RecordSource(others, this);
    m_vendors->setQuery(PayablesSources::vendorsByName());
    m_accounts = new RecordSource(general, this);
    m_accounts->setQuery(GeneralSources::postableAccounts());
    m_costCenters = new RecordSource(general, this);
    m_costCenters->setQuery(GeneralSources::costCenters());
    m_staged = new RecordSource(SystemDbConnection, this);
    m_staged->setQuery(GeneralSources::stagedLines(InvoiceBatch::Module));

    // Fills the six boxes indexed by the InvoiceControls constants. For example, Remarks gets 60
    // characters, each date box 10, and Number and the other boxes 20.
    for (int i = 0; i < 6; ++i) {
        // Each box as wide as its longest text (a date, an amount, a number, the remarks),
        // never stretched across a large window.
        const int length = i == Number ? 20 : i == Remarks ? 60 : isDateBox(i) ? 10 : 20;
        m_txtInvoice[i] = ControlBuilders::box(this, indexed("txtInvoice", i), length);
        ControlBuilders::limitToLength(m_txtInvoice[i]);
        // Each widget filtered here sends its focus, key and mouse events to eventFilter, which
        // applies every per-box rule.
        m_txtInvoice[i]->installEventFilter(this);
    }
    // An invoice number is mostly capitals and figures, wider than the font's average letter: the
    // box shows the longest whole.
    ControlBuilders::fitToUpperCase(m_txtInvoice[Number]);
    // The object names keep the indexes 0 and 2 (and 3 and 4 below), while the arrays use slots 0
    // and 1. Slot 0 is the posting date or invoice amount, and slot 1 is the invoice date or
    // charge, as connectSignals pairs them.
    m_btn[0] = pictureButton(this, indexed("Btn", 0), CalendarGlyph);
    m_btn[1] = pictureButton(this, indexed("Btn", 2), CalendarGlyph);
    m_amt[0] = pictureButton(this, indexed("Amt", 3), CalculatorGlyph);
    m_amt[1] = pictureButton(this, indexed("Amt", 4), CalculatorGlyph);
    for (int i = 0; i < 3; ++i) {
        m_dbcInvoice[i] = new DataCombo(this);
        m_dbcInvoice[i]->setObjectName(indexed("dbcInvoice", i));
        m_dbcInvoice[i]->installEventFilter(this);
        // Wide enough for a name of the books, never stretched across a large window.
        m_dbcInvoice[i]->setMaximumWidth(m_dbcInvoice[i]->fontMetrics().averageCharWidth() * 40 + 30);
    }
    // The vendor's company name, often typed in capitals, shows whole.
    ControlBuilders::fitToUpperCase(m_dbcInvoice[VendorList], 40);
    // Caps the vendor list at its size hint after fitToUpperCase, replacing the 40-character cap
    // the loop above set.
    m_dbcInvoice[VendorList]->setMaximumWidth(m_dbcInvoice[VendorList]->sizeHint().width());
    // Each list shows one column and is bound to another. boundText later yields the vendor ID,
    // the cost center ID or the account number.
    m_dbcInvoice[VendorList]->setListSource(m_vendors, "Company Name", "ID");
    m_dbcInvoice[CostCenterList]->setListSource(m_costCenters, "Name", "ID");
    m_dbcInvoice[AccountList]->setListSource(m_accounts, "Number/Name", "Account Number");
    // The accounts are read as an invoice starts and as a cost center is chosen.
    m_dbcInvoice[AccountList]->keepWideAsList(0);

    // Places a box and its optional picture button on one line, with a trailing stretch so both
    // keep their natural width.
    auto row = [](QWidget* a, QWidget* b = nullptr) {
        auto* l = new QHBoxLayout;
        l->addWidget(a);
        if (b)
            l->addWidget(b);
        l->addStretch(1);
        return l;
    };

    auto* top = new QHBoxLayout;
    top->addWidget(label(this, indexed("lblPayable", 16), 438));
    top->addWidget(m_txtInvoice[PostingDate]);
    top->addWidget(m_btn[0]);
    top->addStretch(1);

    m_frames[0] = new QGroupBox(this);
    m_frames[0]->setObjectName("SSFrame4");
    m_frames[0]->setProperty("Tag", "429");
    auto* invoice = new QFormLayout(m_frames[0]);
    invoice->addRow(label(this, indexed("lblPayable", 17), 441), m_dbcInvoice[VendorList]);
    invoice->addRow(label(this, indexed("lblPayable", 18), 322), m_txtInvoice[Number]);
    invoice->addRow(label(this, indexed("lblPayable", 19), 207), row(m_txtInvoice[InvoiceDate], m_btn[1]));
    invoice->addRow(label(this, indexed("lblPayable", 20), 205), row(m_txtInvoice[Amount], m_amt[0]));
    invoice->addRow(label(this, indexed("lblPayable", 4), 268), m_txtInvoice[Remarks]);

    m_frames[1] = new QGroupBox(this);
    m_frames[1]->setObjectName("SSFrame5");
    m_frames[1]->setProperty("Tag", "442");
    auto* charge = new QFormLayout(m_frames[1]);
    m_costCenterLabel = label(this, indexed("lblPayable", 23), 242);
    charge->addRow(m_costCenterLabel, m_dbcInvoice[CostCenterList]);
    charge->addRow(label(this, indexed("lblPayable", 21), 251), m_dbcInvoice[AccountList]);
    charge->addRow(label(this, indexed("lblPayable", 22), 205), row(m_txtInvoice[Charge], m_amt[1]));

    m_frames[2] = new QGroupBox(this);
    m_frames[2]->setObjectName("SSFrame6");
    m_frames[2]->setProperty("Tag", "430");
    auto* payment = new QVBoxLayout(m_frames[2]);
    m_optPayment[0] = option(this, indexed("optPayment", 0), 443);
    m_optPayment[1] = option(this, indexed("optPayment", 1), 444);
    // Option 1 starts checked. When it is checked, charges are countered by the bank account and
    // the amount is checked against the bank; otherwise they are countered by the payable account.
    m_optPayment[1]->setChecked(true);
    m_optPayment[0]->installEventFilter(this);
    m_optPayment[1]->installEventFilter(this);
    payment->addWidget(m_optPayment[0]);
    payment->addWidget(m_optPayment[1]);
    // The check number panel starts hidden; cancelEntry and a saved invoice hide it again.
    m_pnlCheckNo = new QGroupBox(this);
    m_pnlCheckNo->setObjectName("pnlCheckNo");
    m_pnlCheckNo->setProperty("Tag", "306");
    m_txtCheckNo = ControlBuilders::box(this, "txtCheckNo", 10);
    m_txtCheckNo->installEventFilter(this);
    (new QVBoxLayout(m_pnlCheckNo))->addWidget(m_txtCheckNo);
    m_pnlCheckNo->hide();
    payment->addWidget(m_pnlCheckNo);
    // The options stand at the top of their frame; a stretch here would make the row of frames
    // take the height the hidden grid leaves while browsing.
    payment->setAlignment(Qt::AlignTop);

    auto* frames = new QHBoxLayout;
    frames->addWidget(m_frames[0], 5);
    frames->addWidget(m_frames[1], 4);
    frames->addWidget(m_frames[2], 2);

    m_gridColumns = new GridColumns(m_staged,
                                    {{"Account Name", LoadResString(251), true, GridColumn::Plain, 3600},
                                     {"Debit", LoadResString(304), false, GridColumn::Amount, 1500},
                                     {"Credit", LoadResString(305), true, GridColumn::Amount, 1500},
                                     {"Costcenter", LoadResString(242), false, GridColumn::Plain, 1200}},
                                    this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName("DBGrid1");
    m_grid->setColumns(m_gridColumns);
    // The staged lines are only shown, never edited in the grid.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridCaption = label(this, "lblDBGrid1", 307);
    // Hidden until addRecord or addEditMode shows it.
    showGrid(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(frames);
    layout->addWidget(m_gridCaption);
    layout->addWidget(m_grid, 1);
    layout->addStretch(0);

    // Cost center controls appear only when the system setting CostCenter is yes. prepare re-reads
    // the setting, and moveFocus skips the hidden list.
    const bool centers = SystemRs().isYes("CostCenter");
    m_costCenterLabel->setVisible(centers);
    m_dbcInvoice[CostCenterList]->setVisible(centers);

    // Tab follows the boxes in the order they stand: the posting date, the invoice frame from
    // the vendor down, the charge frame, then the payment frame beside it.
    tabPath({box(PostingDate), m_dbcInvoice[VendorList], box(Number), box(InvoiceDate), box(Amount),
             box(Remarks), m_dbcInvoice[CostCenterList], m_dbcInvoice[AccountList], box(Charge),
             m_optPayment[0], m_optPayment[1], m_txtCheckNo});
}

void InvoiceTab::connectSignals()
{
    // Each picture button acts only while adding; while browsing it sends the focus back to the
    // host's hidden cursor box.
    connect(m_btn[0], &QToolButton::clicked, this, [this] {
        if (adding())
            BoxDialogs::openCalendar(box(PostingDate), 980, 50, parentWidget(), nullptr);
        else
            m_host.focusHideCursor();
    });
    connect(m_btn[1], &QToolButton::clicked, this, [this] {
        if (adding())
            BoxDialogs::openCalendar(box(InvoiceDate), 980, 50, parentWidget(), m_frames[0]);
        else
            m_host.focusHideCursor();
    });
    connect(m_amt[0], &QToolButton::clicked, this, [this] {
        if (adding())
            BoxDialogs::openCalculator(box(Amount), 980, 50, parentWidget(), m_frames[0]);
        else
            m_host.focusHideCursor();
    });
    connect(m_amt[1], &QToolButton::clicked, this, [this] {
        if (adding())
            BoxDialogs::openCalculator(box(Charge), 980, 50, parentWidget(), m_frames[1]);
        else
            m_host.focusHideCursor();
    });
    // Each option passes its own index to optionClicked.
    for (int i = 0; i < 2; ++i)
        connect(m_optPayment[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    connect(m_dbcInvoice[CostCenterList], &DataCombo::chosen, this, [this] { costCenterChosen(); });
    // ChargeAccount follows the bound account number on every text change and every choice, so
    // leaveCharge stages the account the list currently shows.
    connect(m_dbcInvoice[AccountList], &DataCombo::currentTextChanged, this,
            [this] { ChargeAccount = m_dbcInvoice[AccountList]->boundText().toString(); });
    connect(m_dbcInvoice[AccountList], &DataCombo::chosen, this,
            [this] { ChargeAccount = m_dbcInvoice[AccountList]->boundText().toString(); });
    // Any edit to the charge clears the staged flag. Without this, leaveCharge would skip the new
    // amount as already staged.
    connect(m_txtInvoice[Charge], &QLineEdit::textChanged, this, [this] { m_chargeStaged = false; });
    // The host's CurrentCheckNo mirrors the box on every keystroke, not only when the box is left.
    connect(m_txtCheckNo, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_host.CurrentCheckNo = text; });
}

// The staged lines and their caption are shown only while an invoice is entered.
void InvoiceTab::showGrid(bool shown)
{
    m_gridCaption->setVisible(shown);
    m_grid->setVisible(shown);
}

// Mode 2 is the one addRecord enters through enterEntryMode(2). Every edit rule in the tab is
// gated on it.
bool InvoiceTab::adding() const
{
    return m_host.recordMode() == 2;
}

// Resets the remainder to an empty Currency and re-reads the cost center setting before the tab is
// shown; it always reports success.
bool InvoiceTab::prepare()
{
    RemainingAmount = Currency();
    const bool centers = SystemRs().isYes("CostCenter");
    m_costCenterLabel->setVisible(centers);
    m_dbcInvoice[CostCenterList]->setVisible(centers);
    return true;
}

void InvoiceTab::addEditMode()
{
    showGrid(true);
}

void InvoiceTab::acceptCancelMode()
{
    showGrid(false);
}

// Handles only PageDown while adding; returning true tells the caller the key was consumed. The
// focused line edit's highlight is removed first, because PageDown does not move the focus and so
// no FocusOut follows.
bool InvoiceTab::keyPress(int keyCode, int)
{
    if (keyCode != VbKey::PageDown || !adding())
        return false;
    if (auto* b = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        FocusHighlighter.onLostFocus(b);
    accept();
    // A refused invoice keeps the focus where the refusal put it: the box to correct.
    if (!adding())
        m_host.focusHideCursor();
    return true;
}

// PageDown accepts without the focus leaving its box, so the FocusOut rules never fire; accept
// replays the ones that matter before saving.
void InvoiceTab::accept()
{
    // Accepted straight from the check number box (PageDown there), the number typed numbers the
    // check as leaving the box does.
    if (m_txtCheckNo->hasFocus())
        checkNoLeft();
    // So is the invoice number asked about, as leaving its box asks, and a date typed into a date
    // box refused or taken as leaving it does: the bill is posted on the date the box shows.
    if (box(Number)->hasFocus() && !checkDuplicateNumber())
        return;
    // leaveBox refuses unparsable date text: it puts today's date in the box, keeps the focus
    // there and stops the save.
    for (int index : {PostingDate, InvoiceDate}) {
        if (box(index)->hasFocus() && !leaveBox(index))
            return;
    }
    // The host leaves entry mode only after a successful save; a refused invoice stays open for
    // correction.
    if (acceptInvoice())
        m_host.leaveEntryMode();
}

void InvoiceTab::cancel()
{
    cancelEntry();
    m_host.leaveEntryMode();
}

// Cancel leaves the staged lines for the next New; an invoice given up as its window closes
// removes them at once, as no New on this window follows.
void InvoiceTab::discardUnsavedWork()
{
    // A failed discard is reported, but the entry is still cancelled.
    if (auto discarded = m_batch.discard(SystemDb()); !discarded)
        showError(discarded.error());
    cancel();
}

// True as soon as the staged source holds any row.
bool InvoiceTab::holdsStagedLines() const
{
    return m_staged->rowCount() > 0;
}

// Returns the one check number held for this invoice, but only while adding, after the host marks
// a check printed, and when a holder exists with non-empty text; otherwise it returns an empty
// list.
QStringList InvoiceTab::unpostedChecks() const
{
    if (!adding() || !m_host.CheckPrinted || !m_checkHolder || m_checkHolder->text().isEmpty())
        return {};
    return {m_checkHolder->text()};
}

// Read-only errors are silent. Error number 790 gets a critical box, and a conflict or the batch's
// changed-elsewhere text gets an exclamation box; anything else gets a plain box.
void InvoiceTab::showError(const Error& error)
{
    if (isReadOnly(error))
        return;
    if (error.number.value == 790)
        MsgBox(error.message(), vbCritical, title());
    else if (error.text == InvoiceBatch::changedElsewhere().text || error.kind == ErrorKind::Conflict)
        MsgBox(error.message(), vbExclamation, title());
    else
        MsgBox(error.message());
}

// Yields an empty string when the query returns no value; addRecord reads that as a missing
// account.
QString InvoiceTab::accountName(const QString& account) const
{
    auto name =
        Db::scalar(m_host.generalDb(),
                   "SELECT [Number/Name] FROM [PostableAccounts] WHERE [Account Number] = ?", {account});
    return name ? name.value().toString() : QString();
}

// Falls back to today when the box does not parse; for example, an empty box posts on the current
// date.
QDate InvoiceTab::postingDate() const
{
    return DateText::parse(box(PostingDate)->text().trimmed()).value_or(QDate::currentDate());
}

QString InvoiceTab::description() const
{
    return InvoiceEntry::description(box(Remarks)->text(), m_dbcInvoice[VendorList]->currentText());
}

void InvoiceTab::refreshStaged()
{
    m_staged->refresh();
}

// Order matters: write access is checked, mode 2 is entered, Post is disabled until the charges
// cover the amount, the confirmation state is reset, and the batch is started before any box
// default or charge. The payable account from the settings must exist, or the entry is cancelled
// at once.
void InvoiceTab::addRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    m_host.enterEntryMode(2);
    auto* accept = m_host.acceptButton();
    accept->setText(LoadResString(300));
    accept->setEnabled(false);
    m_host.CheckPrinted = false;
    m_confirmedVendor = 0;
    m_confirmedNumber.clear();
    if (auto started = m_batch.start(SystemDb(), m_host.generalDb()); !started) {
        showError(started.error());
        return;
    }
    if (box(PostingDate)->text().trimmed().isEmpty())
        box(PostingDate)->setText(DateText::formatShort(QDate::currentDate()));
    const IntegrationSettings settings = m_host.settings();
    if (m_checkHolder)
        m_checkHolder->setText(settings.checkNumber.isEmpty() ? QStringLiteral("1") : settings.checkNumber);
    showGrid(true);
    refreshStaged();
    // Resetting the query drops any cost center filter left by the previous invoice before the
    // accounts are read again.
    m_accounts->setQuery(GeneralSources::postableAccounts());
    m_accounts->refresh();
    m_vendors->refresh();
    m_costCenters->refresh();
    if (accountName(settings.payable).isEmpty()) {
        MsgBox("Account " + settings.payable + " is missing!");
        cancel();
        return;
    }
    box(PostingDate)->setFocus();
}

// Starts at index 1, so the box at index 0 keeps its text between invoices. Every list loses its
// choice, and the charge account and the remembered vendor remarks are emptied.
void InvoiceTab::clearBoxes()
{
    for (int i = 1; i < 6; ++i)
        box(i)->clear();
    for (DataCombo* list : m_dbcInvoice)
        list->clearChoice();
    ChargeAccount.clear();
    m_vendorRemarks.clear();
}

// Restores the Post button's browsing caption (resource 108) and enables it, then empties the form
// and hides the check number panel and the grid.
void InvoiceTab::cancelEntry()
{
    auto* accept = m_host.acceptButton();
    accept->setText(LoadResString(108));
    accept->setEnabled(true);
    clearBoxes();
    m_pnlCheckNo->hide();
    showGrid(false);
}

// Checks run in a fixed order: vendor, invoice date, a zero remainder, a non-zero charged total.
// Each failure shows a message, moves the focus to the box at fault and returns false.
bool InvoiceTab::acceptInvoice()
{
    // A refused invoice keeps its Post button, caption and Alt key alike, for the next try.
    auto* acceptButton = m_host.acceptButton();
    acceptButton->setEnabled(true);
    if (box(PostingDate)->text().trimmed().isEmpty())
        box(PostingDate)->setText(DateText::formatShort(QDate::currentDate()));
    if (m_dbcInvoice[VendorList]->currentText().isEmpty()) {
        MsgBox(LoadResString(459), vbInformation, title());
        m_dbcInvoice[VendorList]->setFocus();
        return false;
    }
    // A vendor chosen again in the list and accepted from it (PageDown) is named as when the list
    // is left.
    remarksFollowVendor();
    if (box(InvoiceDate)->text().trimmed().isEmpty()) {
        MsgBox(LoadResString(PayablesText::EnterValidDate), vbInformation, title());
        box(InvoiceDate)->setFocus();
        return false;
    }
    // A non-zero remainder means the staged charges do not yet add up to the invoice amount.
    if (!RemainingAmount.isZero()) {
        MsgBox(LoadResString(460), vbCritical, title());
        return false;
    }
    // A bill of 0.00 records nothing: the amount typed is what is wrong.
    if (m_batch.charged().isZero()) {
        MsgBox(LoadResString(PayablesText::ValueAboveZero), vbInformation, title());
        box(Amount)->setFocus();
        box(Amount)->selectAll();
        return false;
    }
    InvoiceSaving::Request request = saveRequest(m_checkHolder ? m_checkHolder->text() : QString());
    auto saved = InvoiceSaving::save(request);
    // Each unwritten result names one obstacle: a number the vendor already has, printed checks
    // that no longer match, or check numbers in use. The user settles it, the request is adjusted
    // and saved again. The loop ends on a written save, an error or a refusal by the user.
    while (saved && !saved->written()) {
        if (saved->numberRecorded) {
            // The vendor has the number now (another copy recorded it since the box was left).
            if (!keepRecordedNumber())
                return false;
            request.numberConfirmed = true;
        } else if (!saved->changedChecks.isEmpty()) {
            // The check printed under Pay Now no longer matches the invoice: another one is printed
            // for the invoice as it stands and saved with it, or nothing is saved.
            if (!printAnotherCheck(saved->changedChecks, unpostedWork(), title(),
                                   [this] { return printPayNowCheck(); }))
                return false;
            request.checkNumber = m_checkHolder ? m_checkHolder->text() : QString();
        } else {
            // A check number used on the bank account by another entry is used only when the user
            // says so.
            if (!askPostCheckInUse(saved->bankAccount, saved->checksInUse, title())) {
                // A keyed check number is changed in its box, which proposes the stored next number.
                if (m_pnlCheckNo->isVisible())
                    m_txtCheckNo->setFocus();
                return false;
            }
            // The confirmed numbers build up across the passes, so a later save does not ask about
            // them again.
            request.confirmedChecks << saved->checksInUse;
        }
        saved = InvoiceSaving::save(request);
    }
    // refuse also resets the vendor list when the error says the vendor no longer exists.
    if (!saved) {
        refuse(saved.error());
        return false;
    }
    // On success the Post button gets its browsing caption back and the form is emptied for the
    // next invoice.
    acceptButton->setText(LoadResString(108));
    clearBoxes();
    m_pnlCheckNo->hide();
    showGrid(false);
    refreshStaged();
    return true;
}

// The vendor ID comes from the list's bound column. An unparsable invoice date becomes a null
// QDate. Pay Now is option 1, and numberConfirmed holds only while the vendor and number still
// match the confirmed ones.
InvoiceSaving::Request InvoiceTab::saveRequest(const QString& checkNumber) const
{
    InvoiceSaving::Request request;
    request.othersDb = m_host.othersDb();
    request.paths = {GeneralDbPath(), SystemDbPath()};
    request.batch = &m_batch;
    request.vendorId = m_dbcInvoice[VendorList]->boundText().toInt();
    request.invoiceNumber = box(Number)->text();
    request.invoiceDate = DateText::parse(box(InvoiceDate)->text().trimmed()).value_or(QDate());
    request.postingDate = postingDate();
    request.payNow = m_optPayment[1]->isChecked();
    request.checkNumber = checkNumber;
    request.payee = m_dbcInvoice[VendorList]->currentText();
    request.numberConfirmed = numberConfirmed();
    return request;
}

// Moves the focus for Enter, Down, Tab and Up. Up from the posting date goes nowhere; a leave rule
// still runs later, through the FocusOut the move causes.
void InvoiceTab::moveFocus(int index, bool down)
{
    QWidget* next = nullptr;
    switch (index) {
    case PostingDate:
        next = down ? static_cast<QWidget*>(m_dbcInvoice[VendorList]) : nullptr;
        break;
    case Number:
        next = down ? static_cast<QWidget*>(box(InvoiceDate)) : m_dbcInvoice[VendorList];
        break;
    case InvoiceDate:
        next = down ? box(Amount) : box(Number);
        break;
    case Amount:
        next = down ? box(Remarks) : box(InvoiceDate);
        break;
    case Remarks:
        next = down ? (m_dbcInvoice[CostCenterList]->isVisible() ? m_dbcInvoice[CostCenterList]
                                                                 : m_dbcInvoice[AccountList])
                    : static_cast<QWidget*>(box(Amount));
        break;
    case Charge:
        if (down) {
            // For example, with a remainder of 100.00, typing 100 or more enables Post and focuses
            // it, while typing 40 goes back to the account list so the next charge can follow.
            const Currency a = Currency::parse(box(Charge)->text()).value_or(Currency()).roundedToCents();
            if (a >= RemainingAmount) {
                m_host.acceptButton()->setEnabled(true);
                next = m_host.acceptButton();
            } else {
                // Below the remainder: leaving the box stages the charge, and the account list
                // takes the next one.
                next = m_dbcInvoice[AccountList];
            }
        } else {
            next = m_dbcInvoice[AccountList];
        }
        break;
    default:
        break;
    }
    if (next)
        next->setFocus();
}

// A charge needs an invoice amount and an account first; either missing moves the focus back to
// it. An empty charge box is pre-filled with the remainder, for example 60 when 40 of 100 is
// staged.
bool InvoiceTab::enterChargeBox()
{
    if (box(Amount)->text().isEmpty()) {
        MsgBox(LoadResString(477), vbInformation, title());
        box(Amount)->setFocus();
        return false;
    }
    if (m_dbcInvoice[AccountList]->currentText().isEmpty()) {
        MsgBox(LoadResString(478), vbInformation, title());
        m_dbcInvoice[AccountList]->setFocus();
        return false;
    }
    FocusHighlighter.onGotFocus();
    if (box(Charge)->text().isEmpty())
        box(Charge)->setText(RemainingAmount.formatGeneral());
    return true;
}

// An empty box passes with no rule at all. Amount boxes are reformatted first, then the per-box
// rule runs. Leaving the posting date or the remarks rewrites the staged lines.
bool InvoiceTab::leaveBox(int index)
{
    QLineEdit* b = box(index);
    FocusHighlighter.onLostFocus(b);
    if (b->text().isEmpty())
        return true;
    if (isAmountBox(index)) {
        if (const auto amount = Currency::parse(b->text()))
            b->setText(amount->format());
    }
    switch (index) {
    case PostingDate:
    case InvoiceDate:
        if (!b->text().trimmed().isEmpty() && !DateText::parse(b->text().trimmed())) {
            MsgBox(LoadResString(387), vbInformation, title());
            b->setText(DateText::formatShort(QDate::currentDate()));
            b->setFocus();
            return false;
        }
        break;
    case Number:
        checkDuplicateNumber();
        break;
    case Amount:
        leaveInvoiceAmount();
        break;
    case Charge:
        leaveCharge();
        break;
    default:
        break;
    }
    if (index == PostingDate || index == Remarks)
        rewriteDateAndDescription();
    return true;
}

// Copies the vendor name into the remarks only when they are blank, or still hold the name copied
// last time (m_vendorRemarks). For example, the remarks follow a change from one vendor to
// another, but text typed as Rent stays.
void InvoiceTab::remarksFollowVendor()
{
    const QString vendor = m_dbcInvoice[VendorList]->currentText();
    const QString remarks = box(Remarks)->text();
    if (remarks == vendor || (!remarks.trimmed().isEmpty() && remarks != m_vendorRemarks))
        return;
    box(Remarks)->setText(vendor);
    m_vendorRemarks = vendor;
    rewriteDateAndDescription();
}

// With nothing staged there is nothing to rewrite. Otherwise each staged line takes the current
// posting date and description.
void InvoiceTab::rewriteDateAndDescription()
{
    if (m_batch.isEmpty())
        return;
    if (auto written = m_batch.setDateAndDescription(SystemDb(), postingDate(), description()); !written)
        showError(written.error());
    refreshStaged();
}

// A missing vendor choice is passed as no vendor. A failed lookup is reported and treated as
// allowing the number. A recorded number needs the user's consent.
bool InvoiceTab::checkDuplicateNumber()
{
    const QVariant vendor = m_dbcInvoice[VendorList]->boundText();
    auto asked = InvoiceEntry::duplicateNumber(
        m_host.othersDb(), vendor.isNull() ? std::nullopt : std::optional<qint32>(vendor.toInt()),
        box(Number)->text());
    if (!asked) {
        showError(asked.error());
        return true;
    }
    return !asked.value() || keepRecordedNumber();
}

// Declining the number cancels the whole entry, not just the number box.
bool InvoiceTab::keepRecordedNumber()
{
    if (askRecordedNumber())
        return true;
    dropRecordedNumber();
    return false;
}

// A Yes remembers the vendor ID and the number, which keeps numberConfirmed true until either one
// changes.
bool InvoiceTab::askRecordedNumber()
{
    const InvoiceEntry::Prompt asked = InvoiceEntry::recordedQuestion(box(Number)->text());
    if (MsgBox(namingUnpostedChecks(asked.text), vbYesNo + vbQuestion, asked.title) == vbNo)
        return false;
    m_confirmedVendor = m_dbcInvoice[VendorList]->boundText().toInt();
    m_confirmedNumber = box(Number)->text();
    return true;
}

void InvoiceTab::dropRecordedNumber()
{
    cancel();
    m_host.focusHideCursor();
}

// Vendor ID 0 stands for no confirmation at all.
bool InvoiceTab::numberConfirmed() const
{
    return m_confirmedVendor != 0 && m_confirmedVendor == m_dbcInvoice[VendorList]->boundText().toInt()
           && m_confirmedNumber == box(Number)->text();
}

// Re-reads the vendors so the removed one leaves the list, clears the choice and asks for a new
// one.
void InvoiceTab::vendorGone()
{
    m_vendors->refresh();
    m_dbcInvoice[VendorList]->clearChoice();
    m_dbcInvoice[VendorList]->setFocus();
}

// Matched by conflict kind and by the exact text built from the trimmed vendor name.
bool InvoiceTab::isVendorGone(const Error& error) const
{
    return error.kind == ErrorKind::Conflict
           && error.text == InvoiceSaving::vendorGoneText(m_dbcInvoice[VendorList]->currentText().trimmed());
}

void InvoiceTab::refuse(const Error& error)
{
    showError(error);
    if (isVendorGone(error))
        vendorGone();
}

// Allows the amount if the lookup fails, if no warning applies, or if the user answers anything
// but No.
bool InvoiceTab::bankAllows()
{
    auto warned = InvoiceEntry::bankWarning(m_host.generalDb(), m_host.settings().bank, box(Amount)->text());
    return !warned || !warned.value()
           || MsgBox(warned.value()->text, vbYesNo + vbInformation, warned.value()->title) != vbNo;
}

// With Pay Now checked, a bank warning the user declines clears the amount and keeps the focus.
// Otherwise a parsable amount, rounded to cents, sets the remainder the batch reports for it.
void InvoiceTab::leaveInvoiceAmount()
{
    QLineEdit* b = box(Amount);
    if (m_optPayment[1]->isChecked() && !bankAllows()) {
        b->clear();
        b->setFocus();
        return;
    }
    const auto amount = Currency::parse(b->text());
    if (amount)
        RemainingAmount = m_batch.remaining(amount->roundedToCents());
}

// An amount box whose text is no currency value keeps the focus, its text selected to be typed
// over.
void InvoiceTab::refuseAmountText(QLineEdit* b)
{
    MsgBox(LoadResString(482), vbInformation, QStringLiteral("Wrong data type"));
    b->setFocus();
    b->selectAll();
}

// A charge already staged and not edited since is skipped. Blank text does nothing, and other text
// that is no currency is refused. A charge checkCharge rejects restores the remainder in the box.
void InvoiceTab::leaveCharge()
{
    QLineEdit* b = box(Charge);
    if (m_chargeStaged)
        return;
    const auto parsed = Currency::parse(b->text());
    if (!parsed) {
        if (!b->text().trimmed().isEmpty())
            refuseAmountText(b);
        return;
    }
    const Currency a = parsed->roundedToCents();
    if (auto allowed = InvoiceBatch::checkCharge(a, RemainingAmount); !allowed) {
        MsgBox(allowed.error().text, vbInformation, title());
        b->setText(RemainingAmount.formatGeneral());
        b->setFocus();
        return;
    }
    // With a zero remainder nothing is staged, but afterCharge still moves the focus on.
    if (!RemainingAmount.isZero()) {
        const IntegrationSettings settings = m_host.settings();
        const QString counter = m_optPayment[1]->isChecked() ? settings.bank : settings.payable;
        InvoiceBatch::Charge charge;
        charge.account = ChargeAccount;
        charge.accountName = m_dbcInvoice[AccountList]->currentText();
        charge.counterAccount = counter;
        charge.counterName = accountName(counter);
        // The center the tab shows, also while the window itself is hidden behind another.
        charge.costCenter = !m_dbcInvoice[CostCenterList]->isHidden()
                                ? m_dbcInvoice[CostCenterList]->boundText().toString().trimmed()
                                : QString();
        charge.postingDate = postingDate();
        charge.description = description();
        charge.amount = a;
        if (auto staged = m_batch.stageCharge(SystemDb(), m_host.generalDb(), charge); !staged) {
            showError(staged.error());
            return;
        }
        // CounterAccount is set only while the batch holds two rows or fewer.
        if (m_batch.rows().size() <= 2)
            CounterAccount = counter;
        // For example, a remainder of 100.00 and a charge of 40.00 leave 60.00 for the next line.
        RemainingAmount = RemainingAmount - a;
        m_chargeStaged = true;
    }
    afterCharge();
}

// With money left, the charge box is emptied and the account list takes the next line. At zero,
// Post is enabled and either a Pay Now check follows or Post takes the focus.
void InvoiceTab::afterCharge()
{
    refreshStaged();
    if (!RemainingAmount.isZero()) {
        box(Charge)->clear();
        m_dbcInvoice[AccountList]->setFocus();
        return;
    }
    m_host.acceptButton()->setEnabled(true);
    if (m_optPayment[1]->isChecked())
        PayNowCheck();
    else
        m_host.acceptButton()->setFocus();
}

// A cost center narrows the account list to its accounts; a blank ID restores all postable
// accounts, and a failed query keeps the current list.
void InvoiceTab::costCenterChosen()
{
    if (!adding() || m_dbcInvoice[CostCenterList]->currentText().isEmpty())
        return;
    const QString id = m_dbcInvoice[CostCenterList]->boundText().toString().trimmed();
    if (id.isEmpty()) {
        m_accounts->setQuery(GeneralSources::postableAccounts());
    } else {
        auto query = GeneralSources::costCenterAccounts(m_host.generalDb(), id);
        if (!query)
            return;
        m_accounts->setQuery(query.value());
    }
    m_accounts->refresh();
}

// Filters the check number box, the options, the three lists and the six boxes in that order;
// anything else goes to ModuleTab.
bool InvoiceTab::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_txtCheckNo) {
        if (type == QEvent::FocusIn) {
            FocusHighlighter.onGotFocus();
            // Entering the check box replaces its text with the stored next check number, or "1",
            // selected so it can be typed over.
            const QString next = m_host.settings().checkNumber;
            m_txtCheckNo->setText(next.isEmpty() ? QStringLiteral("1") : next);
            m_txtCheckNo->selectAll();
        } else if (type == QEvent::FocusOut && focusMoved(event)) {
            checkNoLeft();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter in the check box enables Post and moves the focus to it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_host.acceptButton()->setEnabled(true);
                m_host.acceptButton()->setFocus();
                return true;
            }
            return false;
        }
        return false;
    }
    if (watched == m_optPayment[0] || watched == m_optPayment[1]) {
        // While browsing the focus stays in the hidden box, so the window's keys still act after
        // an option is clicked.
        if (type == QEvent::FocusIn && !adding())
            m_host.focusHideCursor();
        return false;
    }
    for (int l = 0; l < 3; ++l) {
        if (watched != m_dbcInvoice[l])
            continue;
        if (type == QEvent::FocusIn && focusMoved(event)) {
            if (!adding()) {
                m_host.focusHideCursor();
                return false;
            }
            // Entering the account list empties the charge, so enterChargeBox pre-fills the new
            // remainder and the edit clears the staged flag.
            if (l == AccountList)
                box(Charge)->clear();
            OpenList::dropDown(m_dbcInvoice[l]);
        } else if (type == QEvent::FocusOut && focusMoved(event) && l == VendorList && adding()) {
            remarksFollowVendor();
        } else if (type == QEvent::MouseButtonPress && !adding() && isVisible()) {
            addRecord();
            return true;
        } else if (type == QEvent::KeyPress && adding()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves from the vendor to the number, from the cost center to the account,
                // and from the account to the charge.
                QWidget* next = l == VendorList       ? static_cast<QWidget*>(box(Number))
                                : l == CostCenterList ? static_cast<QWidget*>(m_dbcInvoice[AccountList])
                                                      : static_cast<QWidget*>(box(Charge));
                next->setFocus();
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (watched != m_txtInvoice[i])
            continue;
        QLineEdit* b = m_txtInvoice[i];
        switch (type) {
        // FocusIn that does not come from a focus move is ignored. While browsing, the focus goes
        // straight back to the hidden cursor box.
        case QEvent::FocusIn:
            if (!focusMoved(event))
                return false;
            if (!adding()) {
                m_host.focusHideCursor();
                return false;
            }
            if (i == Charge)
                enterChargeBox();
            else
                FocusHighlighter.onGotFocus();
            return false;
        case QEvent::FocusOut:
            // A box left with the window (a shortcut opening another) stages nothing: its rules
            // run when the user leaves it within the window.
            if (focusMovedWithin(event) && adding())
                leaveBox(i);
            return false;
        case QEvent::MouseButtonPress:
            if (!adding() && isVisible()) {
                addRecord();
                return true;
            }
            return false;
        case QEvent::MouseButtonDblClick:
            if (!adding()) {
                m_host.focusHideCursor();
                return true;
            }
            // A double click opens the calendar or calculator of its box; other boxes swallow it.
            if (i == PostingDate)
                m_btn[0]->click();
            else if (i == InvoiceDate)
                m_btn[1]->click();
            else if (i == Amount)
                m_amt[0]->click();
            else if (i == Charge)
                m_amt[1]->click();
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // While browsing, every key is swallowed except PageUp, PageDown, F3, F4 and Escape,
            // which pass on to the window.
            if (!adding())
                return key->key() != Qt::Key_PageUp && key->key() != Qt::Key_PageDown
                       && key->key() != Qt::Key_F3 && key->key() != Qt::Key_F4
                       && key->key() != Qt::Key_Escape;
            switch (key->key()) {
            case Qt::Key_Tab:
                // Tab leaves the charge box as Enter does; elsewhere it moves on as usual.
                if (i != Charge)
                    return false;
                [[fallthrough]];
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                // A currency box whose text does not parse keeps the focus instead of moving on.
                if (isAmountBox(i) && !Currency::parse(b->text())) {
                    refuseAmountText(b);
                    return true;
                }
                moveFocus(i, true);
                return true;
            case Qt::Key_Backtab:
                return false;
            case Qt::Key_Up:
                moveFocus(i, false);
                return true;
            case Qt::Key_F2:
                // F2 sends a synthetic double click through this same filter, opening the calendar
                // or calculator.
                if (isDateBox(i) || isAmountBox(i)) {
                    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(), QPointF(), Qt::LeftButton,
                                    Qt::LeftButton, Qt::NoModifier);
                    eventFilter(b, &dbl);
                }
                return true;
            default:
                break;
            }
            const QString text = key->text();
            if (text.isEmpty() || key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)
                return false;
            const QChar c = text.at(0);
            // In date and amount boxes, any character with a code outside 43 to 57, other than
            // code 8, is swallowed.
            if ((isDateBox(i) || isAmountBox(i)) && c != QChar(8) && (c.unicode() < 43 || c.unicode() > 57))
                return true;
            // The first printable character typed at the start of an unselected box replaces the
            // whole text.
            if (b->cursorPosition() == 0 && !b->hasSelectedText() && c.isPrint())
                b->clear();
            return false;
        }
        default:
            return false;
        }
    }
    return ModuleTab::eventFilter(watched, event);
}
