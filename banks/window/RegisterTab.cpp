/*
 * Runs one register tab of the loans window, either the loans or the investments register, chosen
 * by the Register value given at construction. Two record sources feed it: m_rows reads the
 * register's table in rowid order, and m_accounts reads the chart accounts offered in the combo. A
 * row's four figures come from m_figures, which computeFigures fills through a DeferredRows
 * object; load creates that object, followBooks restarts it, and showFigures or computeEveryFigure
 * drive it. A row with no computed entry shows the figures its table stores. Entry starts in
 * newRecord or editRecord, which put the host in entry mode and disable the navigator, and ends in
 * accept or cancel.
 */
#include "banks/window/RegisterTab.h"

#include "banks/BanksMessages.h"
#include "banks/window/BankNavigator.h"
#include "banks/window/BankTabs.h"
#include "banks/window/DeferredRows.h"
#include "platform/BoxBehaviour.h"
#include "platform/BoxCaption.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;
using LoansRegister::Register;

namespace {

// Widths handed to box() by box index; the principal and rate boxes get 0 here and are sized in
// createControls instead.
constexpr int BoxWidths[9] = {0, 0, 40, 40, 40, 40, 15, 15, 40};
// The e-mail address, kept as typed.
constexpr int EmailBox = 8;

} // namespace

// createControls must run first, because it creates the m_rows passed to bindRows.
RegisterTab::RegisterTab(LoansHost& host, Register reg, QWidget* parent)
    : RecordTab(parent), m_host(host), m_register(reg)
{
    createControls();
    bindRows(m_rows);
}

// Index 9 is the remarks editor and 0 to 8 index m_box, so callers keep to 0..9.
QWidget* RegisterTab::boxWidget(int index) const
{
    return index == 9 ? static_cast<QWidget*>(m_remarks) : m_box[index];
}

void RegisterTab::createControls()
{
    const bool loans = m_register == Register::Loans;
    // Both record sources read through the host's general database connection.
    const QString connection = m_host.generalDb().connectionName();
    m_rows = new RecordSource(connection, this);
    ListQuery rows;
    rows.from = LoansRegister::table(m_register);
    rows.rowKey = "rowid";
    rows.order = {SortKey{"rowid", false, true}};
    m_rows->setQuery(rows);
    m_accounts = new RecordSource(connection, this);
    ListQuery accounts;
    accounts.from = "Chart";
    // Account numbers are compared as text: for loans, "2150" passes because it is at least '2'
    // and below '3', while "3000" fails. Investments take accounts below '2'. Both registers keep
    // only codes R and L.
    accounts.where = loans
                         ? "[Account Number] >= '2' AND [Account Number] < '3' AND (Code = 'R' OR Code = 'L')"
                         : "[Account Number] < '2' AND (Code = 'R' OR Code = 'L')";
    accounts.order = {SortKey{"[Account Number]"}};
    accounts.rowKey = "rowid";
    m_accounts->setQuery(accounts);

    const QString boxName = loans ? "txtLoan" : "txtInvest";
    m_navigator = new BankNavigator(m_rows, loans ? "Data1" : "Data2", this);
    m_account = new DataCombo(this);
    m_account->setObjectName(loans ? "dbcLoans" : "dbcInvestments");
    m_account->setListSource(m_accounts, "Number/Name", "Account Number");
    // The combo, the nine boxes and the remarks all route their events through eventFilter below.
    m_account->installEventFilter(this);
    for (int i = 0; i < 9; ++i) {
        m_box[i] = box(this, indexed(boxName.toUtf8(), i), BoxWidths[i]);
        m_box[i]->installEventFilter(this);
    }
    BoxBehaviour::keepLettersAsTyped(m_box[EmailBox]);
    // Box 0 is the principal, limited to amounts; box 1, the rate, is capped at half an amount
    // box's width.
    limitToAmount(m_box[0]);
    m_box[1]->setMaximumWidth(widthForAmount(m_box[1]) / 2);
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(indexed(boxName.toUtf8(), 9));
    // Tab leaves the remarks instead of being typed into them.
    m_remarks->setTabChangesFocus(true);
    m_remarks->installEventFilter(this);
    m_btn = pictureButton(this, indexed("Btn", loans ? 0 : 1), CalculatorGlyph);
    // Kept out of focus so that a click leaves focus in the box being edited.
    m_btn->setFocusPolicy(Qt::NoFocus);
    connect(m_btn, &QToolButton::clicked, this, [this] {
        // Record mode 0 is browsing: a click only gives focus back to the window. In entry mode it
        // opens the calculator on the principal box, placed using the account frame.
        if (m_host.recordMode() == 0)
            m_host.focusHideCursor();
        else
            BoxDialogs::openCalculator(m_box[0], 980, 50, moduleWindow()->tabControl(), m_accountFrame);
    });

    auto* accountFrame = new QGroupBox(this);
    m_accountFrame = accountFrame;
    accountFrame->setObjectName(loans ? "SSFrame2" : "SSFrame4");
    accountFrame->setProperty("Tag", loans ? "416" : "417");
    auto* accountLayout = new QFormLayout(accountFrame);
    accountLayout->addRow(m_navigator);
    QLabel* accountLabel =
        loans ? label(accountFrame, "Label1", 178) : new QLabel("GL Account:", accountFrame);
    accountLayout->addRow(accountLabel, m_account);
    auto* principal = new QHBoxLayout;
    principal->addWidget(m_box[0]);
    principal->addWidget(m_btn);
    accountLayout->addRow(label(accountFrame, "Label2", 420), principal);
    accountLayout->addRow(label(accountFrame, "Label3", loans ? 421 : 424), m_box[1]);
    auto* figures = new QHBoxLayout;
    // Caption string ids for the four figure columns; the middle two differ by register.
    const int captions[4] = {217, loans ? 422 : 425, loans ? 423 : 184, 220};
    const char* signs[3] = {"+", "-", "="};
    for (int i = 0; i < 4; ++i) {
        auto* column = new QVBoxLayout;
        // The caption names run lblFigure0 to 3 on the loans tab and lblFigure4 to 7 on the
        // investments tab.
        column->addWidget(label(accountFrame, indexed("lblFigure", i + (loans ? 0 : 4)), captions[i]));
        m_figure[i] = new QLabel(accountFrame);
        m_figure[i]->setObjectName(indexed(loans ? "lblLoanBalance" : "lblInvestBalance", i));
        m_figure[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_figure[i]->setFrameShape(QFrame::Panel);
        m_figure[i]->setFrameShadow(QFrame::Sunken);
        amountLabel(m_figure[i]);
        column->addWidget(m_figure[i]);
        figures->addLayout(column);
        // Only three signs for four columns, so the row reads opening + additions - outgoing =
        // balance.
        if (i < 3)
            figures->addWidget(new QLabel(signs[i], accountFrame));
    }
    // The sum keeps together at the left; a wide window leaves the room beyond it empty.
    figures->addStretch(1);
    accountLayout->addRow(figures);

    auto* contact = new QGroupBox(this);
    contact->setObjectName(loans ? "SSFrame1" : "SSFrame3");
    contact->setProperty("Tag", loans ? "418" : "419");
    auto* contactLayout = new QFormLayout(contact);
    contactLayout->addRow(label(contact, "Label4", 126), m_box[2]);
    contactLayout->addRow(label(contact, "Label5", 179), m_box[3]);
    // Address2 and Address3 sit under Address1 with no caption of their own.
    contactLayout->addRow(QString(), m_box[4]);
    contactLayout->addRow(QString(), m_box[5]);
    contactLayout->addRow(label(contact, "Label6", 131), m_box[6]);
    contactLayout->addRow(label(contact, "Label7", 132), m_box[7]);
    contactLayout->addRow(label(contact, "Label8", 133), m_box[8]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(accountFrame);
    layout->addWidget(contact);
    layout->addWidget(label(this, "Label9", 268));
    // A stretch of 1 gives any spare height to the remarks.
    layout->addWidget(m_remarks, 1);
}

void RegisterTab::load(const QVector<BankBalances::ChartRow>& listed)
{
    // The computer is created only on the first call; later calls reuse it and just restart it.
    if (!m_deferred)
        m_deferred = new DeferredRows([this](qint64 rowId) { return computeFigures(rowId); }, this);
    m_deferred->startListed(listed, m_listed);
    readAgain(m_accounts);
    readAgain(m_rows);
    // showCurrent reaches showFigures, which computes the shown row at once while the rest wait
    // their turn.
    showCurrent();
}

void RegisterTab::followBooks()
{
    // Before load there is nothing to restart.
    if (!m_deferred)
        return;
    auto rows = BankBalances::chartRows(m_host.generalDb(), LoansRegister::table(m_register));
    if (!rows) {
        MsgBox(rows.error().message());
        return;
    }
    // The cache is cleared only after the chart rows were read, so a failed read keeps the figures
    // already shown.
    m_figures.clear();
    m_deferred->startListed(rows.value(), m_listed);
}

// Restarts every row's computing, then computes and shows the current row straight away.
void RegisterTab::showCurrentNumbers()
{
    followBooks();
    showFigures();
}

bool RegisterTab::computeFigures(qint64 rowId)
{
    // The account comes from m_listed. The result is an error, an empty value when the account is
    // no longer in the chart, or the figures.
    auto figures = LoansRegister::figuresOf(m_host.generalDb(), m_register, m_listed.value(rowId));
    if (!figures) {
        MsgBox(figures.error().message());
        return false;
    }
    // An account that left the chart since the opening: the row keeps what it stores.
    if (!figures.value())
        return true;
    // Kept before storing, so a reader, or a writer whose store fails, still sees the computed
    // figures.
    m_figures.insert(rowId, *figures.value());
    // Every user sees the figures; only a user who may write stores them.
    if (WriteAccess::require().ok()) {
        const LoansRegister::Row row{rowId, m_listed.value(rowId), figures.value()};
        if (auto stored = LoansRegister::store(m_host.generalDb(), m_register, {row}); !stored) {
            MsgBox(stored.error().message());
            return false;
        }
    }
    return true;
}

// Restarts the figures, reads the account list again, puts the first row current when there is
// one, and reports the count to the host; it never fails.
bool RegisterTab::prepare()
{
    followBooks();
    readAgain(m_accounts);
    if (m_rows->rowCount() > 0)
        m_rows->setCurrentRow(0);
    m_host.showCount(m_register, m_rows->rowCount());
    return true;
}

bool RegisterTab::keyPress(int keyCode, int /*shift*/)
{
    // Keys are handled only while browsing; in entry mode they are left to others.
    if (m_host.recordMode() != 0)
        return false;
    // F5 is Edit here; F6 to F9 do nothing.
    switch (keyCode) {
    case VbKey::F5:
        // F5 is taken even when the E button is missing or disabled, in which case nothing is
        // edited.
        if (moduleWindow()->button('E') && moduleWindow()->button('E')->isEnabled())
            editRecord();
        return true;
    case VbKey::F6:
    case VbKey::F7:
    case VbKey::F8:
    case VbKey::F9:
        return true;
    default:
        return false;
    }
}

void RegisterTab::showCurrent()
{
    const int row = m_rows->currentRow();
    // With no current row, the caption and every box are blanked.
    if (row < 0) {
        m_navigator->setCaption(QString());
        clearBoxes();
        return;
    }
    static const char* fields[9] = {"Principal", "Rate",  "Name", "Address1", "Address2",
                                    "Address3",  "Phone", "Fax",  "Email"};
    m_navigator->setCaption(m_rows->value(row, "Name").toString());
    m_account->setBoundText(m_rows->value(row, "Account Number"));
    const QVariant principal = m_rows->value(row, "Principal");
    // A null principal shows an empty box rather than a zero amount.
    m_box[0]->setText(principal.isNull() ? QString() : Currency::fromVariant(principal).formatDollars());
    m_box[1]->setText(LoansRegister::shownRate(m_rows->value(row, fields[1])));
    // Boxes 2 to 8 show their columns as plain text; fields[0] is not read, since the principal is
    // read by name above.
    for (int i = 2; i < 9; ++i)
        m_box[i]->setText(m_rows->value(row, fields[i]).toString());
    m_remarks->setPlainText(m_rows->value(row, "Remarks").toString());
    showFigures();
}

void RegisterTab::showFigures()
{
    const int row = m_rows->currentRow();
    // A record being added has no figures yet.
    if (row < 0 || m_host.recordMode() == ModuleMode::Add)
        return;
    const qint64 rowId = m_rows->rowKey(row).toLongLong();
    // Computing the row now means that a row whose account is in the chart always has its entry by
    // the lookup below.
    if (m_deferred)
        m_deferred->computeNow(rowId);
    const auto found = m_figures.find(rowId);
    if (found == m_figures.end()) {
        // A row whose account is missing: its stored figures.
        const QString columns[4] = {"Opening", "Additions", LoansRegister::outgoingColumn(m_register),
                                    "Balance"};
        for (int i = 0; i < 4; ++i) {
            const QVariant v = m_rows->value(row, columns[i]);
            // Opening and balance are shown with formatDollars and the middle two with format, the
            // same as for computed figures.
            m_figure[i]->setText(v.isNull() ? QString()
                                            : (i == 0 || i == 3 ? Currency::fromVariant(v).formatDollars()
                                                                : Currency::fromVariant(v).format()));
        }
        return;
    }
    const LoansRegister::Figures& f = found.value();
    m_figure[0]->setText(f.opening.formatDollars());
    m_figure[1]->setText(f.additions.format());
    m_figure[2]->setText(f.outgoing.format());
    m_figure[3]->setText(f.balance.formatDollars());
}

void RegisterTab::clearBoxes()
{
    m_account->clearChoice();
    m_remarks->clear();
    clearAll(m_box, m_figure);
}

EditedRow::Fields RegisterTab::heldFields() const
{
    // The row as held, read from the columns LoansRegister::editedColumns names; shownFields gives
    // the same fields as they stand in the boxes.
    return currentFields(LoansRegister::editedColumns());
}

EditedRow::Fields RegisterTab::shownFields() const
{
    return LoansRegister::fields(readBoxes());
}

EditedRow::Labels RegisterTab::fieldLabels() const
{
    // Pairs each column with the control that shows it, so each field can be named by its caption.
    return BoxCaption::labels({{"Account Number", m_account},
                               {"Principal", m_box[0]},
                               {"Rate", m_box[1]},
                               {"Name", m_box[2]},
                               {"Address1", m_box[3]},
                               {"Address2", m_box[4]},
                               {"Address3", m_box[5]},
                               {"Phone", m_box[6]},
                               {"Fax", m_box[7]},
                               {"Email", m_box[8]},
                               {"Remarks", m_remarks}});
}

LoansRegister::Record RegisterTab::readBoxes() const
{
    LoansRegister::Record r;
    // Takes the combo's bound account number, not its shown text.
    r.account = m_account->boundText().toString();
    r.principal = m_box[0]->text();
    // The rate is read with its percent sign added, the same form accept checks.
    r.rate = LoansRegister::withPercent(m_box[1]->text());
    r.name = m_box[2]->text();
    r.address1 = m_box[3]->text();
    r.address2 = m_box[4]->text();
    r.address3 = m_box[5]->text();
    r.phone = m_box[6]->text();
    r.fax = m_box[7]->text();
    r.email = m_box[8]->text();
    r.remarks = m_remarks->toPlainText();
    return r;
}

void RegisterTab::newRecord()
{
    if (!mayAdd())
        return;
    m_host.enterEntryMode(ModuleMode::Add);
    m_navigator->setEnabled(false);
    // A new record starts from empty boxes and blank figures, with focus on the account.
    clearBoxes();
    m_account->setFocus();
}

void RegisterTab::editRecord()
{
    if (!mayEditCurrent())
        return;
    m_host.enterEntryMode(ModuleMode::Edit);
    m_navigator->setEnabled(false);
    m_account->setFocus();
}

void RegisterTab::deleteRecord()
{
    if (!WriteAccess::require())
        return;
    // The confirmation names the account as shown in the combo.
    if (!confirmDelete(m_account->shownText()))
        return;
    removeCurrentRow(
        [this](qint64 rowId) { return LoansRegister::remove(m_host.generalDb(), m_register, rowId); });
}

void RegisterTab::accept()
{
    const bool isNew = m_host.recordMode() == ModuleMode::Add;
    // The percent sign is added before the check, so the text checked is the text saved.
    m_box[1]->setText(LoansRegister::withPercent(m_box[1]->text()));
    // A rate too long for the register is named, and its box has the keys, every place typed
    // still in it.
    if (auto fits = LoansRegister::checkRate(m_register, m_box[1]->text()); !fits) {
        MsgBox(fits.error().message(), vbInformation, LoadResString(BanksText::LoansAndInvestments));
        m_box[1]->setFocus();
        m_box[1]->selectAll();
        return;
    }
    // A new row passes no key; an edit passes the current row's key together with opened().
    auto saved = LoansRegister::save(m_host.generalDb(), m_register, isNew ? std::nullopt : currentRowKey(),
                                     readBoxes(), opened());
    if (!saved) {
        // A read-only refusal returns quietly, and the record stays in entry mode.
        if (saved.error().kind == ErrorKind::ReadOnly)
            return;
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            changedMeanwhile(saved.error(), LoadResString(BanksText::LoansAndInvestments));
            return;
        }
        // A missing GL account sends focus to the combo; an empty required field sends it to the
        // name box.
        if (saved.error().number == BanksText::SpecifyGlAccount) {
            MsgBox(saved.error().message(), vbInformation, LoadResString(BanksText::LoansAndInvestments));
            m_account->setFocus();
        } else if (saved.error().number == BanksText::IsEmpty) {
            MsgBox(saved.error().message(), vbInformation, LoadResString(BanksText::LoansAndInvestments));
            m_box[2]->setFocus();
        } else {
            MsgBox(saved.error().message());
        }
        return;
    }
    auto figures =
        LoansRegister::figuresOf(m_host.generalDb(), m_register, m_account->boundText().toString());
    // If computing fails or the account is gone, nothing is cached, and the row shows its stored
    // figures.
    if (figures && figures.value())
        m_figures.insert(saved.value(), *figures.value());
    // The save stored the record's figures from its account as keyed.
    if (m_deferred)
        m_deferred->drop(saved.value());
    // Refreshed before showRowWith so that a new row is in the source to be found.
    m_rows->refresh();
    showRowWith(saved.value());
    m_host.showCount(m_register, m_rows->rowCount());
    m_navigator->setEnabled(true);
    m_host.leaveEntryMode();
    showCurrent();
}

void RegisterTab::cancel()
{
    m_navigator->setEnabled(true);
    m_host.leaveEntryMode();
    // Puts the row back as it was held, then shows it again.
    restoreRow();
    showCurrent();
}

void RegisterTab::computeEveryFigure()
{
    if (m_deferred)
        m_deferred->finish();
}

// Stops before the wait cursor is set, so the cursor needs no restoring when the gate refuses.
void RegisterTab::printRecords()
{
    // The print stores the register's figures first: the copy follows the books before.
    if (!passReportGate(LoadResString(379)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The register computes every row's figures from the chart and the journal as this window
    // does, so a reader, for whom nothing is stored, prints what the screen shows; a writer's
    // rows are stored first all the same. The screen shows the books as they stand first.
    followBooks();
    showFigures();
    // Finishes every waiting row, so that for a writer every row is stored before the report reads
    // the table.
    computeEveryFigure();
    SystemRecord& system = SystemRs();
    ReportJob job;
    // The report takes the company's name and address from the system record and its layouts from
    // the Reports folder beside the program.
    LoansRegister::prepareReport(job, m_register,
                                 {system.text("Name"), system.text("Street"), system.text("City"),
                                  system.text("State"), system.text("Zipcode")},
                                 QDir(programFolder()).filePath("Reports"), GeneralDbPath());
    auto done = runReportScreenSized(job);
    QApplication::restoreOverrideCursor();
    if (!done)
        MsgBox(done.error().message(), vbCritical, LoadResString(379));
}

bool RegisterTab::boxKeyPress(int index, QKeyEvent* key)
{
    // Record mode 0 is browsing.
    const bool browsing = m_host.recordMode() == 0;
    // The rate is written with its percent sign before PageDown saves it.
    if (!browsing && key->key() == Qt::Key_PageDown && index == 1)
        m_box[1]->setText(LoansRegister::withPercent(m_box[1]->text()));
    static const WindowKeys windowKeys{{Qt::Key_PageUp, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_Delete},
                                       {Qt::Key_Escape, Qt::Key_PageDown}};
    // Browsing, the boxes take no other key.
    if (passWindowKey(key, windowKeys) || browsing)
        return true;
    // Arrows and Enter step through boxes 0 to 9, with Up from box 0 going to the account combo.
    // In the remarks, Down, Return and Enter are taken with no move, so Return adds no line break.
    switch (key->key()) {
    case Qt::Key_Up:
        if (index == 0)
            m_account->setFocus();
        else if (index <= 8)
            boxWidget(index - 1)->setFocus();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (index <= 8)
            boxWidget(index + 1)->setFocus();
        return true;
    case Qt::Key_F2:
        // F2 opens the calculator on the principal, or the special-character dialog on the name
        // and the three address lines (boxes 2 to 5).
        if (index == 0)
            BoxDialogs::openCalculator(m_box[0], 980, 50, moduleWindow()->tabControl(), m_accountFrame);
        else if (index >= 2 && index <= 5)
            SpecialChar::OpenSpecialChar(m_box[index])->exec();
        return true;
    default:
        break;
    }
    if (index < 9)
        return BankTabs::typeKey(m_box[index], key, index <= 1 ? QLatin1Char('.') : QChar());
    // The remarks: the first letter capitalised, and a memo entered at its start emptied first.
    const QChar c = typedChar(key);
    if (c.isNull())
        return false;
    // With the cursor at the start and no selection, the memo is emptied first; with the cursor at
    // the start of "old note", typing n leaves just "N".
    if (m_remarks->textCursor().position() == 0 && !m_remarks->textCursor().hasSelection())
        m_remarks->clear();
    // Any character inserted at position 0 is upper-cased, including one that replaces a selection
    // running from the start.
    m_remarks->insertPlainText(m_remarks->textCursor().position() == 0 ? QString(c.toUpper()) : QString(c));
    return true;
}

bool RegisterTab::eventFilter(QObject* watched, QEvent* event)
{
    const bool browsing = m_host.recordMode() == 0;
    if (watched == m_account) {
        // Focus handling comes first and still lets the combo see the event.
        if (giveBackFocus(event))
            return false;
        // In entry mode, a double click on the combo moves on to the principal box.
        if (event->type() == QEvent::MouseButtonDblClick && !browsing) {
            m_box[0]->setFocus();
            return true;
        }
        if (event->type() == QEvent::KeyPress && !browsing)
            return BankTabs::accountListKeyPress(moduleWindow(), static_cast<QKeyEvent*>(event), m_box[0]);
        return false;
    }
    int index = -1;
    // The watched object is matched against all ten boxes; a value of -1 means it is none of them.
    for (int i = 0; i < 10; ++i) {
        if (watched == boxWidget(i))
            index = i;
    }
    if (index < 0)
        return ModuleTab::eventFilter(watched, event);
    if (boxFocusOrClick(boxWidget(index), event))
        return true;
    switch (event->type()) {
    case QEvent::FocusOut:
        // Leaving the rate box during entry adds its percent sign.
        if (leftInEntry(event) && index == 1)
            m_box[1]->setText(LoansRegister::withPercent(m_box[1]->text()));
        return false;
    case QEvent::MouseButtonDblClick:
        if (browsing) {
            m_host.focusHideCursor();
            return true;
        }
        if (index == 0)
            BoxDialogs::openCalculator(m_box[0], 980, 50, moduleWindow()->tabControl(), m_accountFrame);
        else if (index >= 2 && index <= 5)
            SpecialChar::OpenSpecialChar(m_box[index])->exec();
        return true;
    case QEvent::KeyPress:
        return boxKeyPress(index, static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}
