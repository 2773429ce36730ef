/*
 * Shows and edits the payroll settings: three account lists fed by record sources on General.mdb,
 * three text boxes, and eight deduction slots, each a liability account list with a yearly
 * maximum. load copies the host's settings into the controls and keeps two copies: the settings as
 * read and the settings as the boxes read back. Editing reloads first; accept reads the boxes and
 * saves what differs from those copies. One event filter on every list and box starts editing from
 * a click in Browse, moves focus on Enter, Up and Down, and screens the keys typed.
 */
#include "payroll/window/ConfigureTab.h"

#include "payroll/PayrollMessages.h"
#include "payroll/PayrollSources.h"
#include "payroll/window/PayrollHost.h"
#include "platform/BoxCaption.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/ErrorTitle.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace ControlBuilders;
using namespace Payroll;

ConfigureTab::ConfigureTab(PayrollHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    setEditable(false);
}

void ConfigureTab::createControls()
{
    const QString general = m_host.generalDb().connectionName();
    // Source 0 lists asset accounts for the bank, source 1 expense accounts for the employer
    // premium, and source 2 liability accounts for the tax payable and all eight deduction lists.
    const char types[3] = {'A', 'E', 'L'};
    for (int i = 0; i < 3; ++i) {
        m_sources[i] = new RecordSource(general, this);
        m_sources[i]->setObjectName(indexed("Data", 3 + i));
        m_sources[i]->setQuery(PayrollSources::accounts(QChar(types[i])));
        m_sources[i]->refresh();
    }
    auto list = [this](int index, RecordSource* source) {
        auto* combo = new DataCombo(this);
        combo->setObjectName(indexed("DBComboSys", index));
        combo->setListSource(source, "Number/Name", "Account Number");
        // A click on a list while browsing starts editing, as a press on a box does through the
        // event filter.
        connect(combo, &DataCombo::clicked, this, [this] {
            if (m_host.recordMode() == ModuleMode::Browse)
                EditPayrollRecord();
        });
        combo->installEventFilter(this);
        return combo;
    };
    m_bank = list(0, m_sources[0]);
    m_premium = list(1, m_sources[1]);
    m_tax = list(2, m_sources[2]);
    const int widths[3] = {10, 30, 20};
    for (int i = 0; i < 3; ++i) {
        m_text1[size_t(i)] = box(this, indexed("Text1", i), widths[i]);
        m_text1[size_t(i)]->installEventFilter(this);
    }

    auto* accounts = new QFormLayout;
    accounts->addRow(label(this, indexed("Label1", 0), 334), m_bank);
    accounts->addRow(label(this, indexed("Label1", 1), 504), m_premium);
    accounts->addRow(label(this, indexed("Label1", 2), 384), m_tax);
    auto* texts = new QFormLayout;
    texts->addRow(label(this, indexed("Label1", 3), 383), m_text1[0]);
    texts->addRow(label(this, indexed("Label1", 4), 531), m_text1[1]);
    texts->addRow(label(this, indexed("Label1", 5), 532), m_text1[2]);
    auto* top = new QHBoxLayout;
    top->addLayout(accounts, 1);
    top->addLayout(texts, 1);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(indexed("fraSystem", 0));
    frame->setProperty("Tag", "533");
    auto* grid = new QGridLayout(frame);
    auto* heading = new QLabel("Maximum Yearly Deductions", frame);
    heading->setObjectName("Label3");
    grid->addWidget(heading, 0, 2);
    for (int k = 1; k <= DeductionSlots; ++k) {
        // The deduction lists are named DBComboSys11 to DBComboSys18 and all share the liability
        // source.
        m_deduction[size_t(k - 1)] = list(10 + k, m_sources[2]);
        m_max[size_t(k - 1)] = box(frame, indexed("Text2", k));
        m_max[size_t(k - 1)]->setAlignment(Qt::AlignRight);
        limitToAmount(m_max[size_t(k - 1)]);
        m_max[size_t(k - 1)]->installEventFilter(this);
        grid->addWidget(label(frame, indexed("Label1", 13 + k), 533 + k), k, 0);
        grid->addWidget(m_deduction[size_t(k - 1)], k, 1);
        grid->addWidget(m_max[size_t(k - 1)], k, 2);
    }
    // The slots keep together at the left; a wide window leaves the room beyond them empty.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addStretch(1);
}

void ConfigureTab::load()
{
    const Settings s = m_host.settings();
    m_bank->setBoundText(s.payrollBank);
    m_premium->setBoundText(s.employerPremium);
    m_tax->setBoundText(s.taxPayable);
    m_text1[0]->setText(s.checkNumber);
    // The box returns to its own look here; the ledger's counter is shown only when the box is
    // entered.
    showSharedCounter(false);
    m_text1[1]->setText(s.province);
    m_text1[2]->setText(s.employerNumber);
    for (int n = 0; n < DeductionSlots; ++n) {
        m_deduction[size_t(n)]->setBoundText(s.deductionAccount[size_t(n)]);
        m_max[size_t(n)]->setText(s.maxDeduction[size_t(n)] ? s.maxDeduction[size_t(n)]->format()
                                                            : QString());
    }
    // m_held is the row as read. m_shown is what the boxes give back, so a maximum rounded or a
    // check number trimmed on display is not taken for a user's change. If the read-back fails,
    // m_shown stays as read.
    m_held = s;
    m_shown = s;
    if (auto shown = readBoxes())
        m_shown = shown.value();
}

void ConfigureTab::showStoredRow()
{
    // Only in Browse: reloading during an edit would discard the user's entries.
    if (m_host.recordMode() == ModuleMode::Browse)
        load();
}

bool ConfigureTab::prepare()
{
    // Accounts added to the chart elsewhere appear in the lists before the row is shown.
    for (RecordSource* source : m_sources)
        source->refresh();
    showStoredRow();
    return true;
}

void ConfigureTab::setEditable(bool editable)
{
    for (DataCombo* c : {m_bank, m_premium, m_tax})
        c->setLocked(!editable);
    for (DataCombo* c : m_deduction)
        c->setLocked(!editable);
    for (QLineEdit* b : m_text1)
        b->setReadOnly(!editable);
    for (QLineEdit* b : m_max)
        b->setReadOnly(!editable);
}

void ConfigureTab::EditPayrollRecord()
{
    // Does nothing for a user without write access, or when an entry is already under way.
    if (!WriteAccess::require() || m_host.recordMode() != ModuleMode::Browse)
        return;
    // Pays posted meanwhile moved the check counter on.
    load();
    m_host.enterEntryMode(ModuleMode::Edit);
    m_bank->setFocus();
}

Result<Settings> ConfigureTab::readBoxes() const
{
    // Starting from m_shown carries over the deduction names, which no control holds.
    Settings s = m_shown;
    s.payrollBank = m_bank->boundText().toString();
    s.employerPremium = m_premium->boundText().toString();
    s.taxPayable = m_tax->boundText().toString();
    s.checkNumber = m_text1[0]->text().trimmed();
    s.province = m_text1[1]->text();
    s.employerNumber = m_text1[2]->text();
    for (int n = 0; n < DeductionSlots; ++n) {
        s.deductionAccount[size_t(n)] = m_deduction[size_t(n)]->boundText().toString();
        const QString text = m_max[size_t(n)]->text().trimmed();
        // An empty maximum reads as no value for that slot.
        if (text.isEmpty()) {
            s.maxDeduction[size_t(n)].reset();
            continue;
        }
        const auto amount = Currency::parse(text);
        // One unreadable maximum fails the whole read, so nothing is saved.
        if (!amount)
            return stringError(ErrorKind::InvalidInput, PayrollText::EnterCurrencyValue);
        s.maxDeduction[size_t(n)] = amount->roundedToCents();
    }
    return s;
}

// A deduction's maximum is called by its heading and the deduction's label ("Maximum Yearly
// Deductions: Deduction A").
EditedRow::Labels ConfigureTab::fieldLabels() const
{
    // Each key is paired with its control, whose caption BoxCaption::labels reads; the deduction
    // lists are keyed "Deduction A" to "Deduction H".
    QVector<QPair<QString, const QWidget*>> boxes{{"Payroll Bank", m_bank}, {"Employer Premium", m_premium},
                                                  {"Tax Payable", m_tax},   {"Check Number", m_text1[0]},
                                                  {"Province", m_text1[1]}, {"Employer Number", m_text1[2]}};
    for (int n = 0; n < DeductionSlots; ++n)
        boxes.append({QString("Deduction %1").arg(QChar('A' + n)), m_deduction[size_t(n)]});
    EditedRow::Labels labels = BoxCaption::labels(boxes);
    const auto* heading = findChild<QLabel*>("Label3");
    // A maximum has no caption of its own, so slot n is named by the heading joined with its
    // list's caption; n = 0 is keyed "Max Deduction A".
    for (int n = 0; n < DeductionSlots; ++n) {
        labels.insert(QString("Max Deduction %1").arg(QChar('A' + n)),
                      BoxCaption::joined(heading ? heading->text() : QString(),
                                         BoxCaption::of(m_deduction[size_t(n)])));
    }
    return labels;
}

void ConfigureTab::accept()
{
    // A box that cannot be read shows the message and leaves the tab in Edit for correction.
    auto s = readBoxes();
    if (!s) {
        MsgBox(s.error().message(), vbInformation, LoadResString(PayrollText::Payroll));
        return;
    }
    if (auto saved = saveSettings(m_host.othersDb(), m_held, m_shown, s.value(), fieldLabels()); !saved) {
        // A setting changed meanwhile is reported; the tab then reloads the stored row and leaves
        // Edit.
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            MsgBox(saved.error().message(), vbExclamation, LoadResString(PayrollText::Payroll));
            cancel();
            return;
        }
        // A read-only refusal shows no box here; any other failure keeps the entries in Edit.
        if (saved.error().kind != ErrorKind::ReadOnly)
            MsgBox(saved.error().message(), vbOKOnly,
                   errorTitle(saved.error(), LoadResString(PayrollText::Payroll)));
        return;
    }
    // Reloading makes m_held and m_shown match what was just stored, so the next edit compares
    // against it.
    load();
    m_host.leaveEntryMode();
}

void ConfigureTab::cancel()
{
    load();
    m_host.leaveEntryMode();
}

bool ConfigureTab::sharesLedgerCounter() const
{
    const QString bank = m_host.ledgerSettings().bank;
    // Shared when the ledger names a bank and the bank list currently holds that same account.
    return !bank.isEmpty() && m_bank->boundText().toString() == bank;
}

// The check-number box of a payroll paying from the ledger's bank shows the ledger's counter,
// white on teal, and takes no input; else it looks and acts as the other boxes.
void ConfigureTab::showSharedCounter(bool shared)
{
    QLineEdit* number = m_text1[0];
    QPalette p = number->palette();
    p.setColor(QPalette::Text, shared ? Qt::white : Qt::black);
    p.setColor(QPalette::Base, shared ? QColor(0x00, 0x80, 0x80) : QColor(Qt::white));
    number->setPalette(p);
    // boxLeft reads this property to skip its leave handling while the box shows the ledger's
    // counter.
    number->setProperty("sharedCounter", shared);
}

void ConfigureTab::moveTo(QWidget* control)
{
    if (control && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::TabFocusReason);
}

// Enter in a list moves on to the next field; a double-click on an entry moves on too, to the
// next list from a deduction's, and accepts from the last.
bool ConfigureTab::listEvent(DataCombo* list, QEvent* event)
{
    // While browsing, every list event passes through untouched.
    if (m_host.recordMode() == ModuleMode::Browse)
        return false;
    const bool enter = event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!enter && !doubleClick)
        return false;
    // Enter or a double-click walks from the bank to the premium, then the tax, then the
    // check-number box.
    if (list == m_bank)
        moveTo(m_premium);
    else if (list == m_premium)
        moveTo(m_tax);
    else if (list == m_tax)
        moveTo(m_text1[0]);
    for (int k = 0; k < DeductionSlots; ++k) {
        if (list != m_deduction[size_t(k)])
            continue;
        // In a deduction list, Enter goes to that slot's maximum; a double-click goes to the next
        // slot's list, and from the eighth slot clicks Accept.
        if (enter)
            moveTo(m_max[size_t(k)]);
        else if (k + 1 < DeductionSlots)
            moveTo(m_deduction[size_t(k + 1)]);
        else
            m_host.acceptButton()->click();
    }
    // Consumed in every case, so the list itself does not act on the Enter or double-click.
    return true;
}

void ConfigureTab::boxEntered(QLineEdit* b)
{
    // When shared, the box shows the ledger's counter and focus jumps to the province, so the box
    // never takes input.
    if (b == m_text1[0] && sharesLedgerCounter()) {
        showSharedCounter(true);
        m_text1[0]->setText(m_host.ledgerSettings().checkNumber);
        moveTo(m_text1[1]);
        return;
    }
    if (b == m_text1[0])
        showSharedCounter(false);
    FocusHighlighter.onGotFocus();
}

void ConfigureTab::boxLeft(QLineEdit* b)
{
    if (b == m_text1[0] && b->property("sharedCounter").toBool())
        return;
    FocusHighlighter.onLostFocus(b);
    for (QLineEdit* max : m_max) {
        if (b != max)
            continue;
        // A readable maximum is rewritten in Currency's format on leaving; unreadable text stays
        // for readBoxes to reject.
        if (const auto amount = Currency::parse(b->text().trimmed()))
            b->setText(amount->format());
    }
}

bool ConfigureTab::boxKeyPress(QLineEdit* b, QKeyEvent* key)
{
    // k and t are the box's position among the maxima and among the text boxes, equal to the
    // array's size when it is not one of them; a text box therefore has k = 8.
    const int k = int(std::find(m_max.begin(), m_max.end(), b) - m_max.begin());
    const bool maximum = k < DeductionSlots;
    const int t = int(std::find(m_text1.begin(), m_text1.end(), b) - m_text1.begin());
    switch (key->key()) {
    case Qt::Key_Escape:
        moduleWindow()->cancelEntry();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Enter and Down go from maximum k to slot k + 1's list, or from the last maximum to
        // Accept. From a text box they go to the next text box, and from the employer number to
        // the first deduction list.
        if (maximum)
            moveTo(k + 1 < DeductionSlots ? static_cast<QWidget*>(m_deduction[size_t(k + 1)])
                                          : m_host.acceptButton());
        else
            moveTo(t + 1 < int(m_text1.size()) ? static_cast<QWidget*>(m_text1[size_t(t + 1)])
                                               : m_deduction[0]);
        return true;
    case Qt::Key_Up:
        // Up goes from a maximum back to its slot's list and from a text box to the one above; at
        // the check number the key is swallowed with no move.
        if (maximum)
            moveTo(m_deduction[size_t(k)]);
        else if (t > 0)
            moveTo(m_text1[size_t(t - 1)]);
        return true;
    default:
        break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key->text();
    if (maximum) {
        // The maximum boxes take Backspace, "-", ".", "/" and the digits; a comma is dropped too.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || !text.at(0).isPrint())
            return false;
        const QChar c = text.at(0);
        // Returning true swallows the key, so any printable character other than a digit, "-", "."
        // or "/" is dropped.
        return !(c.isDigit() || c == '-' || c == '.' || c == '/');
    }
    // A character typed at the start of a settings text, or over its whole text, replaces it
    // upper-cased.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // For example, with the caret at the start of "on" and nothing selected, typing q leaves just
    // "Q"; typing anywhere else edits normally.
    const bool whole = b->hasSelectedText() && b->selectedText() == b->text();
    if (!whole && !(b->cursorPosition() == 0 && !b->hasSelectedText()))
        return false;
    b->clear();
    b->insert(text.toUpper());
    return true;
}

bool ConfigureTab::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* list = qobject_cast<DataCombo*>(watched))
        return listEvent(list, event);
    QLineEdit* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return ModuleTab::eventFilter(watched, event);
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    // A press while browsing tries to start editing. The press is swallowed only when editing was
    // refused; otherwise it reaches the box.
    if (event->type() == QEvent::MouseButtonPress && browsing) {
        EditPayrollRecord();
        return m_host.recordMode() == ModuleMode::Browse;
    }
    // Focus entering a box while browsing calls the host's focusHideCursor instead of boxEntered;
    // the event still reaches the box.
    if (event->type() == QEvent::FocusIn && focusMoved(event)) {
        if (browsing)
            m_host.focusHideCursor();
        else
            boxEntered(b);
        return false;
    }
    if (event->type() == QEvent::FocusOut && focusMoved(event) && !browsing)
        boxLeft(b);
    if (event->type() == QEvent::KeyPress && !browsing)
        return boxKeyPress(b, static_cast<QKeyEvent*>(event));
    return false;
}
