/*
 * Builds and drives the Bank Accounts tab. A bank row is shown in a ledger-account combo, eight
 * detail boxes and 24 budget boxes, with four balance labels fed by the host's figures. Rows come
 * through two record sources: the bank list, and the chart accounts numbered below '2' with code R
 * or L that fill the combo. showCurrent copies the current row into the boxes, and readBoxes reads
 * them back into a record for BankAccounts::save. The host holds the browse, add or edit mode. The
 * event filter and key handling check it to decide whether a box takes keys, opens aids or only
 * passes window keys on.
 */
#include "banks/window/BankAccountsTab.h"

#include "banks/BanksMessages.h"
#include "banks/FiscalMonths.h"
#include "banks/window/BankNavigator.h"
#include "banks/window/BankTabs.h"
#include "banks/window/BanksHost.h"
#include "platform/BoxBehaviour.h"
#include "platform/BoxCaption.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

// Boxes 0 to 7 hold the bank's details and boxes 8 to 31 the budgets: 8 to 19 in the first frame,
// 20 to 31 in the second.
constexpr int FirstBudget = 8;
// Used only for the detail boxes; budget boxes pass 0 and get their width from budgetWidth
// instead.
constexpr int TextWidths[8] = {40, 40, 40, 40, 15, 15, 15, 40};
// The e-mail address, kept as typed.
constexpr int EmailBox = 7;
// The string numbers of the text boxes' labels; the last two address lines have none.
constexpr int TextLabels[8] = {174, 179, 0, 0, 180, 131, 132, 133};

bool isBudgetBox(int index)
{
    return index >= FirstBudget;
}

// The width of the largest budget a box shows.
int budgetWidth(const QLineEdit* box)
{
    // The widest amount text a budget box is sized for, plus 16 pixels of margin.
    return box->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.00")) + 16;
}

} // namespace

BankAccountsTab::BankAccountsTab(BanksHost& host, QWidget* parent) : RecordTab(parent), m_host(host)
{
    // createControls must run first: it creates m_banks, which bindRows ties the tab to.
    createControls();
    bindRows(m_banks);
}

void BankAccountsTab::createControls()
{
    const QString connection = m_host.generalDb().connectionName();
    // Both sources use the host's general-books connection, so they read the same database that
    // save and remove write.
    m_banks = BankTabs::openBankList(connection, this);
    m_accounts = new RecordSource(connection, this);
    ListQuery accounts;
    accounts.from = "Chart";
    // Account numbers compare as text here, so every number starting with '0' or '1' passes.
    accounts.where = "[Account Number] < '2' AND (Code = 'R' OR Code = 'L')";
    accounts.order = {SortKey{"[Account Number]"}};
    accounts.rowKey = "rowid";
    m_accounts->setQuery(accounts);

    m_navigator = new BankNavigator(m_banks, "Data1", this);
    m_dbcGLAccount = new DataCombo(this);
    m_dbcGLAccount->setObjectName("dbcGLAccount");
    m_dbcGLAccount->setListSource(m_accounts, "Number/Name", "Account Number");
    // A bank row needs its ledger account: Enter in the dropped list takes the first one shown.
    m_dbcGLAccount->setEnterTakesFirstRow(true);
    // The filter lets eventFilter handle the combo's clicks, focus and keys before the combo does.
    m_dbcGLAccount->installEventFilter(this);
    m_dbcGLAccount->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    // Only budget boxes get a calculator button; m_btn stays null for indices 0 to 7.
    for (int i = 0; i < 32; ++i) {
        m_text[i] = box(this, indexed("Text1", i), i < FirstBudget ? TextWidths[i] : 0);
        m_text[i]->installEventFilter(this);
        if (!isBudgetBox(i))
            fitToLength(m_text[i]);
        if (isBudgetBox(i)) {
            m_text[i]->setAlignment(Qt::AlignRight);
            m_text[i]->setMaximumWidth(budgetWidth(m_text[i]));
            m_btn[i] = pictureButton(this, indexed("Btn", i), CalculatorGlyph);
            m_btn[i]->setFocusPolicy(Qt::NoFocus);
            connect(m_btn[i], &QToolButton::clicked, this, [this, i] {
                // Mode 0 is browsing: the button then only hides the cursor and opens nothing.
                if (m_host.recordMode() == 0)
                    m_host.focusHideCursor();
                else
                    openAids(i);
            });
        }
    }
    BoxBehaviour::keepLettersAsTyped(m_text[EmailBox]);

    auto* record = new QFormLayout;
    record->addRow(m_navigator);
    record->addRow(label(this, indexed("Label1", 0), 178), m_dbcGLAccount);
    // labelIndex counts only the boxes that have a label, so the Label1 indices stay consecutive:
    // 0 for the account, then 1 to 6 for boxes 0, 1, 4, 5, 6 and 7.
    for (int i = 0, labelIndex = 1; i < FirstBudget; ++i) {
        if (TextLabels[i])
            record->addRow(label(this, indexed("Label1", labelIndex++), TextLabels[i]), m_text[i]);
        else
            record->addRow(QString(), m_text[i]);
    }

    auto* balances = new QGroupBox(this);
    balances->setObjectName("SSFrame1");
    balances->setProperty("Tag", "181");
    auto* balanceLayout = new QFormLayout(balances);
    // The four balances are, in order, the opening, debits, credits and balance, as showBalances
    // fills them.
    for (int i = 0; i < 4; ++i) {
        m_balance[i] = new QLabel(balances);
        m_balance[i]->setObjectName(indexed("lblBalance", i));
        m_balance[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        balanceLayout->addRow(label(balances, indexed("Label3", i), 182 + i), m_balance[i]);
    }
    record->addRow(balances);

    auto* budgets = new QHBoxLayout;
    for (int f = 0; f < 2; ++f) {
        m_budgetFrame[f] = new QGroupBox(this);
        m_budgetFrame[f]->setObjectName(indexed("SSFrame2", f));
        m_budgetFrame[f]->setProperty("Tag", QString::number(186 + f));
        auto* grid = new QGridLayout(m_budgetFrame[f]);
        // Months 0 to 5 fill columns 0 to 2 and months 6 to 11 fill columns 3 to 5, row k % 6. For
        // example, f = 1, k = 8 puts box 28 at row 2, column 4.
        for (int k = 0; k < 12; ++k) {
            const int index = FirstBudget + f * 12 + k;
            m_month[f * 12 + k] = new QLabel(m_budgetFrame[f]);
            m_month[f * 12 + k]->setObjectName(indexed("Label2", f * 12 + k));
            const int column = k < 6 ? 0 : 3;
            grid->addWidget(m_month[f * 12 + k], k % 6, column);
            grid->addWidget(m_text[index], k % 6, column + 1);
            grid->addWidget(m_btn[index], k % 6, column + 2);
        }
        budgets->addWidget(m_budgetFrame[f]);
    }

    // The boxes keep to the widths their texts need; what the window has beyond that stays
    // empty at the right and below.
    budgets->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(record);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addLayout(budgets);
    layout->addStretch(1);
}

void BankAccountsTab::load()
{
    // An unreadable fiscal start gives an invalid date whose month is 0, so the month labels stay
    // empty.
    const int start = DateText::fromStored(SystemRs().value("Fiscal Start")).month();
    for (int i = 0; i < 12; ++i) {
        const QString name = start >= 1 ? FiscalMonths::FiscalMonthShortName(start + i) : QString();
        m_month[i]->setText(name);
        // Both frames show the same twelve fiscal months.
        m_month[i + 12]->setText(name);
    }
    // The account list is read before the bank rows that showCurrent then displays in the combo.
    readAgain(m_accounts);
    readAgain(m_banks);
    showCurrent();
}

void BankAccountsTab::showCurrent()
{
    // With no current row (for example, no bank rows at all), every box is emptied.
    const int row = m_banks->currentRow();
    if (row < 0) {
        clearBoxes();
        return;
    }
    m_navigator->setCaption(m_banks->value(row, "GL Name").toString());
    m_dbcGLAccount->setBoundText(m_banks->value(row, "Account Number"));
    for (int i = 0; i < FirstBudget; ++i)
        m_text[i]->setText(m_banks->value(row, BankAccounts::textField(i)).toString());
    for (int k = 0; k < 24; ++k) {
        const QVariant value = m_banks->value(row, BankAccounts::budgetField(k));
        // A budget with no stored value shows an empty box rather than 0.00.
        m_text[FirstBudget + k]->setText(value.isNull() ? QString() : Currency::fromVariant(value).format());
    }
    showBalances();
}

bool BankAccountsTab::prepare()
{
    // followBooks runs before the balances are read, so they match the books as they stand.
    m_host.followBooks();
    showBalances();
    return true;
}

void BankAccountsTab::showCurrentNumbers()
{
    m_host.followBooks();
    showBalances();
}

void BankAccountsTab::showBalances()
{
    const int row = m_banks->currentRow();
    // A row being added has no balances yet; a row whose account is missing shows none.
    const auto figures = row < 0 || m_host.recordMode() == ModuleMode::Add
                             ? std::nullopt
                             : m_host.figures(m_banks->rowKey(row).toLongLong());
    const Currency values[4] = {figures ? figures->opening : Currency(),
                                figures ? figures->debit : Currency(), figures ? figures->credit : Currency(),
                                figures ? figures->balance : Currency()};
    for (int i = 0; i < 4; ++i) {
        // Without figures the labels are emptied rather than showing zero amounts.
        if (!figures)
            m_balance[i]->clear();
        else
            m_balance[i]->setText(values[i].formatDollars());
    }
}

EditedRow::Fields BankAccountsTab::heldFields() const
{
    return currentFields(BankAccounts::editedColumns());
}

EditedRow::Fields BankAccountsTab::shownFields() const
{
    return BankAccounts::fields(readBoxes());
}

// A month's budget is called by its frame and its month ("Receipts Budget: Mar").
EditedRow::Labels BankAccountsTab::fieldLabels() const
{
    // The account number and the GL name both come from the combo, so both take its caption.
    QVector<QPair<QString, const QWidget*>> boxes{{"Account Number", m_dbcGLAccount},
                                                  {"GL Name", m_dbcGLAccount}};
    for (int i = 0; i < FirstBudget; ++i)
        boxes.append({BankAccounts::textField(i), m_text[i]});
    EditedRow::Labels labels = BoxCaption::labels(boxes);
    for (int k = 0; k < 24; ++k) {
        labels.insert(
            BankAccounts::budgetField(k),
            BoxCaption::joined(m_budgetFrame[k / 12]->title(), BoxCaption::of(m_text[FirstBudget + k])));
    }
    return labels;
}

BankAccounts::Record BankAccountsTab::readBoxes() const
{
    BankAccounts::Record record;
    // The account is the combo's bound value; the name is the text it shows for it.
    record.account = m_dbcGLAccount->boundText().toString();
    record.glName = m_dbcGLAccount->shownText();
    for (int i = 0; i < FirstBudget; ++i)
        record.texts[i] = m_text[i]->text();
    for (int k = 0; k < 24; ++k)
        record.budgets[k] = m_text[FirstBudget + k]->text();
    return record;
}

void BankAccountsTab::clearBoxes()
{
    m_navigator->setCaption(QString());
    m_dbcGLAccount->clearChoice();
    clearAll(m_text, m_balance);
}

void BankAccountsTab::newRecord()
{
    if (!mayAdd())
        return;
    // Entering add mode first makes the combo's focus-in drop its list down for choosing the
    // account.
    m_host.enterEntryMode(ModuleMode::Add);
    clearBoxes();
    m_dbcGLAccount->setFocus();
}

void BankAccountsTab::editRecord()
{
    if (mayEditCurrent(LoadResString(162)))
        m_host.enterEntryMode(ModuleMode::Edit);
}

void BankAccountsTab::deleteRecord()
{
    if (!WriteAccess::require())
        return;
    // A row whose ledger account left the chart has no entry in the account list: it is named
    // by the name it stores.
    QString name = m_dbcGLAccount->shownText();
    // The name falls back from the combo's text to the stored GL Name, and then to the stored
    // account number.
    if (name.isEmpty() && m_banks->currentRow() >= 0) {
        name = m_banks->value(m_banks->currentRow(), "GL Name").toString();
        if (name.isEmpty())
            name = m_banks->value(m_banks->currentRow(), "Account Number").toString();
    }
    if (!confirmDelete(name))
        return;
    removeCurrentRow([this](qint64 rowId) { return BankAccounts::remove(m_host.generalDb(), rowId); });
}

void BankAccountsTab::accept()
{
    const bool isNew = m_host.recordMode() == ModuleMode::Add;
    auto saved =
        BankAccounts::save(m_host.generalDb(), isNew ? std::nullopt : currentRowKey(), readBoxes(), opened());
    if (!saved) {
        // A read-only refusal returns here without a message.
        if (saved.error().kind == ErrorKind::ReadOnly)
            return;
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            changedMeanwhile(saved.error());
            return;
        }
        // A row without its ledger account is refused before the database sees it; the user
        // chooses the account where the focus now stands.
        if (saved.error().number == BanksText::SpecifyGlAccount) {
            MsgBox(saved.error().message(), vbInformation);
            m_dbcGLAccount->setFocus();
        } else {
            MsgBox(saved.error().message());
        }
        return;
    }
    // The row may be tied to another account now: its balances are that account's.
    m_host.followBooks();
    m_banks->refresh();
    showRowWith(saved.value());
    // Entry mode is left before showCurrent, because showBalances shows no figures while the mode
    // is Add. Otherwise a row just added would appear without balances.
    m_host.leaveEntryMode();
    showCurrent();
}

void BankAccountsTab::cancel()
{
    m_host.leaveEntryMode();
    // The row is restored before it is shown again, so the boxes show the row as it was held
    // before editing.
    restoreRow();
    showCurrent();
}

void BankAccountsTab::openAids(int index)
{
    if (m_host.recordMode() == 0)
        return;
    // Boxes 0 to 3 open the special-character picker and budget boxes the calculator. Boxes 4 to 7
    // open nothing.
    if (index <= 3)
        SpecialChar::OpenSpecialChar(m_text[index])->exec();
    else if (isBudgetBox(index))
        BoxDialogs::openCalculator(m_text[index], -2450, index >= 26 ? -1200 : 50,
                                   moduleWindow()->tabControl(), m_budgetFrame[index < 20 ? 0 : 1]);
}

bool BankAccountsTab::eventFilter(QObject* watched, QEvent* event)
{
    const bool browsing = m_host.recordMode() == 0;
    if (watched == m_dbcGLAccount) {
        if (giveBackFocus(event))
            return false;
        // A click on the combo while browsing runs chooseCommand and is swallowed, so the list
        // does not open.
        if (event->type() == QEvent::MouseButtonPress && browsing && isVisible()) {
            chooseCommand();
            return true;
        }
        // Entered while adding or editing, the list drops down so that the arrows choose.
        if (event->type() == QEvent::FocusIn && focusMoved(event) && !m_dbcGLAccount->isLocked())
            m_dbcGLAccount->showPopup();
        if (event->type() == QEvent::KeyPress && !browsing)
            return BankTabs::accountListKeyPress(moduleWindow(), static_cast<QKeyEvent*>(event), m_text[0]);
        return false;
    }
    int index = -1;
    // The box index is found by searching all 32 boxes; watched objects that are not boxes go to
    // the base filter.
    for (int i = 0; i < 32; ++i) {
        if (watched == m_text[i])
            index = i;
    }
    if (index < 0)
        return ModuleTab::eventFilter(watched, event);
    // Focus and click handling comes first and may consume the event before any key is looked at.
    if (boxFocusOrClick(m_text[index], event))
        return true;
    if (event->type() == QEvent::KeyPress)
        return boxKeyPress(index, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonDblClick && !browsing) {
        openAids(index);
        return true;
    }
    // A budget left in add or edit mode is written as an amount when it reads as one.
    if (leftInEntry(event) && isBudgetBox(index)) {
        if (auto amount = Currency::parse(m_text[index]->text()))
            m_text[index]->setText(amount->format());
    }
    return false;
}

void BankAccountsTab::moveOn(int index)
{
    // The last budget box goes on by saving, as PageDown does.
    if (index == 31)
        moduleWindow()->DataKeyPress(VbKey::PageDown, 0);
    else
        m_text[index + 1]->setFocus();
}

bool BankAccountsTab::boxKeyPress(int index, QKeyEvent* key)
{
    static const WindowKeys windowKeys{
        {Qt::Key_PageUp, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_Delete},
        {Qt::Key_Escape, Qt::Key_PageDown}};
    // Browsing, the boxes take no other key.
    if (passWindowKey(key, windowKeys) || m_host.recordMode() == 0)
        return true;
    switch (key->key()) {
    case Qt::Key_Down:
        moveOn(index);
        return true;
    case Qt::Key_Up:
        if (index == 0)
            m_dbcGLAccount->setFocus();
        else
            m_text[index - 1]->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isBudgetBox(index)) {
            // Enter in a budget box moves on only when the text reads as a budget amount.
            // Otherwise the message shows and the text is selected for retyping.
            if (auto amount = BankAccounts::budgetAmount(m_text[index]->text()); !amount) {
                MsgBox(amount.error().message(), vbInformation);
                m_text[index]->setFocus();
                m_text[index]->selectAll();
                return true;
            }
        }
        moveOn(index);
        return true;
    case Qt::Key_F2:
        openAids(index);
        return true;
    default:
        break;
    }
    // Keys not handled above are typed into the box; budget boxes pass a comma to typeKey, and
    // detail boxes pass none.
    return BankTabs::typeKey(m_text[index], key, isBudgetBox(index) ? QLatin1Char(',') : QChar());
}
