/*
 * Keys one funds transfer between two cost centers: four boxes (the journal number, which is shown
 * only, the date, the remark and the amount) and, for each side, a center and one of its accounts.
 * Combo `side * 2` holds a side's center and `side * 2 + 1` its account, so 0 and 1 are the from
 * side and 2 and 3 the to side. NewTransfer fills the number, date and remark from
 * FundsTransfer::propose and remembers the proposed date and remark, which is how holdsUnsavedWork
 * tells keyed work from an untouched form. The event filter routes each box's and combo's focus,
 * key and double-click events to the handlers below, and leaving the date or the amount checks it.
 * Post is enabled only once both accounts are chosen; cmdTPost_Click hands the keyed values to
 * FundsTransfer::post and then prepares a new transfer.
 */
#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "costcenters/FundsTransfer.h"
#include "costcenters/window/CenterBoxes.h"
#include "costcenters/window/CenterTabs.h"
#include "costcenters/window/frmCostcenter.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalMessages.h"
#include "ledger/LedgerMessages.h"
#include "platform/ControlBuilders.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/PickerCombo.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Controls are made in a fixed order. The boxes and their rows come first, then the dialog buttons
// beside the date and the amount, then the two sides' combos, then the buttons. The event filters
// are installed last, so no handler runs against a control that does not exist yet.
FundsTransferTab::FundsTransferTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("FundsTransfer");
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    const int labels[] = {267, 207, 268, 205};
    for (int i = 0; i < 4; ++i) {
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QString("txtTransfer(%1)").arg(i));
        boxes->addWidget(new QLabel(LoadResString(labels[i]), this), i, 0);
        // Boxes 1 and 3 are put into the grid further down, inside a row with their dialog button,
        // so only the number and the remark go in here.
        if (i == 0 || i == 2)
            boxes->addWidget(m_box[i], i, 1, Qt::AlignLeft);
    }
    // The journal number is shown but never typed or focused, and its base colour is set to the
    // window colour so it reads as fixed.
    m_box[0]->setReadOnly(true);
    m_box[0]->setFocusPolicy(Qt::NoFocus);
    QPalette grey = m_box[0]->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    m_box[0]->setPalette(grey);
    // Each box as wide as its longest text, never stretched across the window.
    const int lengths[4] = {10, 10, 60, 20};
    for (int i = 0; i < 4; ++i) {
        m_box[i]->setMaxLength(lengths[i]);
        ControlBuilders::limitToLength(m_box[i]);
    }
    boxes->setColumnStretch(2, 1);
    // The validator admits digits, period, slash and comma; boxKey narrows the characters typed by
    // key further.
    m_box[3]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9./,]*"), this));
    // The calendar at the right end of the date, the calculator at the right end of the amount.
    for (int i : {1, 3}) {
        auto* button = ControlBuilders::pictureButton(this, QString("Btn(%1)").arg(i + 1),
                                                      i == 1 ? ControlBuilders::CalendarGlyph
                                                             : ControlBuilders::CalculatorGlyph);
        auto* beside = new QHBoxLayout;
        beside->setSpacing(0);
        beside->addWidget(m_box[i]);
        beside->addWidget(button);
        beside->addStretch();
        boxes->addLayout(beside, i, 1);
        connect(button, &QToolButton::clicked, this, [this, i] { openBoxDialog(i); });
    }
    layout->addLayout(boxes);
    auto* sides = new QGridLayout;
    for (int side = 0; side < 2; ++side) {
        sides->addWidget(new QLabel(LoadResString(side == 0 ? 263 : 262), this), 0, side * 2);
        for (int k = 0; k < 2; ++k) {
            const int i = side * 2 + k;
            auto* picker = new PickerCombo(this);
            // The first of each side lists the centers, the second the center's accounts; a name
            // or an account typed that the list lacks is looked for in the books as they stand.
            picker->setChoosesTypedRow(true);
            // A center combo reads every center with no blank row. An account combo reads the
            // accounts of its side's current center through fillAccounts.
            if (k == 0)
                picker->setListReader(
                    [this, side] { fillCenterBox(m_combo[side * 2], m_window->database(), false); });
            else
                picker->setListReader([this, side] { fillAccounts(side); });
            m_combo[i] = picker;
            m_combo[i]->setObjectName(QString("dbcTransfer(%1)").arg(i));
            m_combo[i]->setMinimumContentsLength(24);
            sides->addWidget(new QLabel(LoadResString(k == 0 ? 242 : 251), this), k + 1, side * 2);
            sides->addWidget(m_combo[i], k + 1, side * 2 + 1);
        }
    }
    sides->setColumnStretch(4, 1);
    layout->addLayout(sides);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_post = new QPushButton(LoadResString(266), this);
    m_post->setObjectName("cmdTPost");
    // Asked as Esc and closing ask: work keyed is dropped only when the user says so.
    QPushButton* cancel = m_window->makeCancelButton(this, "cmdTCancel");
    auto* help = new QPushButton(LoadResString(123), this);
    help->setObjectName("cmdTHelp");
    auto* exit = new QPushButton(LoadResString(265), this);
    exit->setObjectName("cmdTExit");
    for (QPushButton* b : {m_post, cancel, help, exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_post, &QPushButton::clicked, this, [this] { cmdTPost_Click(); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(1034); });
    connect(exit, &QPushButton::clicked, this, [this] { m_window->unload(); });
    for (int side = 0; side < 2; ++side) {
        // Choosing a center refills its account list, and fillAccounts leaves that list with
        // nothing chosen, so Post stays off until an account is chosen again.
        connect(m_combo[side * 2], &QComboBox::activated, this, [this, side] {
            fillAccounts(side);
            m_post->setEnabled(false);
        });
        connect(m_combo[side * 2 + 1], &QComboBox::activated, this, [this] { updatePost(); });
    }
    // The rules of the boxes and lists start once every control they compare against is made.
    for (int i = 0; i < 4; ++i) {
        m_box[i]->installEventFilter(this);
        m_combo[i]->installEventFilter(this);
    }
}

// For a combo, FocusIn is handled in comboFocused and then also passed on, while a key press is
// consumed only when comboKey takes it. For a box, index 0 is left out of highlighting, checks and
// dialogs because it cannot be typed in. Only handled keys and double-clicks return true.
bool FundsTransferTab::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched == m_combo[i]) {
            if (event->type() == QEvent::FocusIn)
                comboFocused(i, static_cast<QFocusEvent*>(event)->reason());
            else if (event->type() == QEvent::KeyPress)
                return comboKey(i, static_cast<QKeyEvent*>(event));
            return ModuleTab::eventFilter(watched, event);
        }
        if (watched != m_box[i])
            continue;
        switch (event->type()) {
        case QEvent::FocusIn:
            // Any box gaining the focus checks the journal number again, so a number that another
            // window or copy has taken is replaced before it is posted under.
            showEntryNumber();
            if (i > 0)
                FocusHighlighter.onGotFocus();
            break;
        case QEvent::FocusOut:
            if (i > 0) {
                FocusHighlighter.onLostFocus(m_box[i]);
                // Only a focus loss the user caused runs the check. The tab's own setFocus calls
                // use Qt::OtherFocusReason, such as the deferred return of the focus after a
                // refusal.
                if (CenterBoxes::leftByUser(static_cast<QFocusEvent*>(event)->reason()))
                    checkLeftBox(i);
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (i > 0) {
                openBoxDialog(i);
                return true;
            }
            break;
        case QEvent::KeyPress:
            return boxKey(i, static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        break;
    }
    return ModuleTab::eventFilter(watched, event);
}

bool FundsTransferTab::focusNextPrevChild(bool next)
{
    // CenterBoxes::goRound is tried first; when it does not take the move, Qt's usual focus chain
    // does.
    return CenterBoxes::goRound(this, next) || ModuleTab::focusNextPrevChild(next);
}

// The date moves down to the remark and the remark to the amount, and from the amount the focus
// goes on to the from center.
void FundsTransferTab::moveDown(int index)
{
    if (index < 3)
        m_box[index + 1]->setFocus(Qt::OtherFocusReason);
    else
        m_combo[0]->setFocus(Qt::OtherFocusReason);
}

// Navigation keys are always consumed. Up from the date stays put, because the number box above it
// takes no focus. Enter on an amount that is filled but does not parse tells why and keeps the
// focus. A key that types no character returns false, so it is handled as usual.
bool FundsTransferTab::boxKey(int index, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        moveDown(index);
        return true;
    case Qt::Key_Up:
        if (index >= 2)
            m_box[index - 1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_F2:
        if (index > 0)
            openBoxDialog(index);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (index == 3 && !m_box[3]->text().isEmpty() && !Currency::parse(m_box[3]->text())) {
            MsgBox(LoadResString(237), vbInformation, LoadResString(242));
            return true;
        }
        moveDown(index);
        return true;
    default:
        break;
    }
    if (!CenterBoxes::typesCharacter(event))
        return false;
    // The number box swallows every character typed into it.
    if (index == 0)
        return true;
    // The amount takes the period, the slash, the digits and Backspace; no sign.
    if (index == 3 && event->key() != Qt::Key_Backspace) {
        // Characters below 46 or above 57 are swallowed: '-' (45) and ',' (44) both fall below, so
        // no sign and no comma can be typed by key.
        const ushort c = event->text().at(0).unicode();
        if (c < 46 || c > 57)
            return true;
    }
    CenterBoxes::typeAtStart(m_box[index], event);
    return true;
}

// An empty box passes here; an empty date or amount is refused only when posting. m_checking stays
// set until the return, so a message box opened here cannot start a second check while it is
// shown.
bool FundsTransferTab::checkLeftBox(int index)
{
    QLineEdit* box = m_box[index];
    if (m_checking || box->text().isEmpty())
        return true;
    const QScopedValueRollback<bool> checking(m_checking, true);
    bool stays = false;
    if (index == 1) {
        const auto date = DateText::parse(box->text());
        if (!date) {
            MsgBox(LoadResString(387));
            stays = true;
        } else if (!CenterBoxes::inFiscalYear(*date)) {
            MsgBox(LoadResString(296), vbInformation, LoadResString(242));
            stays = true;
        }
    } else if (index == 3) {
        const auto amount = Currency::parse(box->text());
        if (!amount) {
            MsgBox(LoadResString(237));
            stays = true;
        } else {
            // Zero is not refused here; only a negative amount sends the focus back.
            if (amount->isNegative()) {
                MsgBox(LoadResString(297), vbInformation, LoadResString(242));
                stays = true;
            }
            // The text is rewritten in the parsed amount's own format even when the amount is
            // refused.
            box->setText(amount->format());
        }
    }
    if (stays)
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
    return !stays;
}

void FundsTransferTab::openBoxDialog(int index)
{
    QLineEdit* box = m_box[index];
    if (index == 1)
        BoxDialogs::openCalendar(box, 950, 50, m_window->tabControl(), nullptr);
    else if (index == 3)
        BoxDialogs::openCalculator(box, 950, 50, m_window->tabControl(), nullptr);
    else if (index == 2)
        CenterBoxes::openSpecialChar(box);
    // After any dialog, the focus is back on the box the dialog was opened for.
    box->setFocus(Qt::OtherFocusReason);
}

// The to account (3) can only be reached when at least two centers exist; with fewer, the window
// switches to tab 0 and says why. An account combo arrived at is refilled from its center's ledger
// as the books hold it now.
void FundsTransferTab::comboFocused(int index, int reason)
{
    // The focus coming back from the combo's own list, or to the window, is no arrival.
    if (!CenterBoxes::leftByUser(reason))
        return;
    if (index == 3) {
        auto centers = Db::scalar(m_window->database(), "SELECT count(*) FROM [Cost Center]");
        if (!centers) {
            MsgBox(centers.error().message());
            return;
        }
        if (centers.value().toInt() < 2) {
            m_window->tabControl()->setCurrentIndex(0);
            MsgBox(LoadResString(CenterText::NoCenterRecord), vbInformation, LoadResString(242));
            return;
        }
    }
    const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (index == 1 || index == 3) {
        // An account follows its center: without one, the center comes first. Reached by Tab or
        // Shift+Tab, the empty account keeps the focus (it has nothing to list), so that the keys
        // walk on through the tab.
        QComboBox* center = m_combo[index - 1];
        if (center->currentText().isEmpty()) {
            if (!byTab)
                center->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QVariant chosen = m_combo[index]->currentData();
        fillAccounts(index / 2);
        // The account chosen before is found again by its stored account number. If it was removed
        // meanwhile, findData gives -1, and the combo shows nothing chosen.
        m_combo[index]->setCurrentIndex(chosen.isValid() ? m_combo[index]->findData(chosen) : -1);
    }
    // Reached by the keyboard, the list drops down at once.
    if (byTab || reason == Qt::OtherFocusReason)
        QTimer::singleShot(0, m_combo[index], [combo = m_combo[index]] {
            if (combo->hasFocus())
                OpenList::dropDown(combo);
        });
}

// Only Enter is taken; any other key goes on to the combo. On the to account, Enter does not move
// the focus but decides again whether Post is enabled.
bool FundsTransferTab::comboKey(int index, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter moves on as Tab does, also from a center left empty.
    if (index < 3)
        m_combo[index + 1]->setFocus(Qt::TabFocusReason);
    else
        updatePost();
    return true;
}

void FundsTransferTab::centersChanged()
{
    // A side whose center is gone loses its account too.
    for (int side = 0; side < 2; ++side) {
        // fillCenterBox keeps the center shown while it still exists, so only a side whose center
        // was deleted comes back with no current index.
        fillCenterBox(m_combo[side * 2], m_window->database(), false);
        if (m_combo[side * 2]->currentIndex() < 0) {
            m_combo[side * 2 + 1]->clear();
            m_post->setEnabled(false);
        }
    }
}

// The list is cleared before anything is read, so a side with no center, an unknown ledger or a
// failed query ends with an empty list. Each row shows the account's Number/Name and keeps its
// Account Number as data; only accounts coded 'L' or 'R' are listed, in account-number order.
void FundsTransferTab::fillAccounts(int side)
{
    QComboBox* accounts = m_combo[side * 2 + 1];
    accounts->clear();
    const QString center = m_combo[side * 2]->currentData().toString();
    if (m_combo[side * 2]->currentText().isEmpty())
        return;
    auto table = CenterTables::accountsTable(m_window->database(), center);
    if (!table) {
        // A center deleted meanwhile leaves the side, with its account.
        if (!m_window->tellCenterDeleted(table.error()))
            MsgBox(table.error().message());
        return;
    }
    auto q =
        Db::exec(m_window->database(), "SELECT [Number/Name], [Account Number] FROM " + table.value()
                                           + " WHERE [Code] = 'L' OR [Code] = 'R' ORDER BY [Account Number]");
    while (q && q.value().next())
        accounts->addItem(q.value().value(0).toString(), q.value().value(1).toString());
    // None chosen until the user chooses: the list opens with nothing highlighted.
    accounts->setCurrentIndex(-1);
}

// The number is replaced only when the box already shows a positive number, that is, once a
// proposal has been made. Empty text or "0" reads as 0 and is left alone. If the lookup fails, the
// number shown stays as it is.
void FundsTransferTab::showEntryNumber()
{
    const qint64 shown = m_box[0]->text().toLongLong();
    if (shown <= 0)
        return;
    auto next = EntryNumbers::nextJournalNumber(m_window->database());
    if (next && next.value() != shown)
        m_box[0]->setText(QString::number(next.value()));
}

void FundsTransferTab::updatePost()
{
    // Post needs an account on both sides; the centers are implied, since an account list is empty
    // without its center.
    m_post->setEnabled(!m_combo[1]->currentText().isEmpty() && !m_combo[3]->currentText().isEmpty());
}

// A fresh proposal replaces the number, date and remark each time the tab is prepared. The amount
// and any chosen centers and accounts stay as they are, but Post is off until an account is chosen
// again.
bool FundsTransferTab::prepare()
{
    NewTransfer();
    m_post->setEnabled(false);
    // The window parks the focus once the tab is shown; the date is typed first.
    QTimer::singleShot(0, m_box[1], [this] {
        // The tab is checked once more, so a quick switch to another tab does not pull the focus
        // back here.
        if (m_window->currentTab() == 3)
            m_box[1]->setFocus(Qt::OtherFocusReason);
    });
    return true;
}

// The proposal is made from today's date and the fiscal start and end of the system record. If it
// fails, the message is shown and the boxes and the remembered proposal stay as they were.
void FundsTransferTab::NewTransfer()
{
    auto proposal = FundsTransfer::propose(m_window->database(), QDate::currentDate(),
                                           DateText::fromStored(SystemRs().value("Fiscal Start")),
                                           DateText::fromStored(SystemRs().value("Fiscal End")));
    if (!proposal) {
        MsgBox(proposal.error().message());
        return;
    }
    m_box[0]->setText(QString::number(proposal->number));
    m_box[1]->setText(DateText::formatShort(proposal->date));
    m_box[2]->setText(proposal->remark);
    // The remembered values are the boxes' text after formatting, so an untouched box compares
    // equal. A date retyped exactly as proposed also counts as untouched.
    m_proposedDate = m_box[1]->text();
    m_proposedRemark = m_box[2]->text();
    m_box[1]->setFocus();
}

bool FundsTransferTab::holdsUnsavedWork() const
{
    if (!m_box[3]->text().isEmpty() || m_box[1]->text() != m_proposedDate
        || m_box[2]->text() != m_proposedRemark)
        return true;
    for (QComboBox* combo : m_combo) {
        if (!combo->currentText().isEmpty())
            return true;
    }
    return false;
}

// NewTransfer runs first; the amount and all four combos are cleared after it, which gives a
// wholly empty transfer.
void FundsTransferTab::cmdTCancel_Click()
{
    NewTransfer();
    m_box[3]->clear();
    for (QComboBox* combo : m_combo)
        combo->setCurrentIndex(-1);
    m_post->setEnabled(false);
}

void FundsTransferTab::cmdTPost_Click()
{
    // The number box is not checked here. The first empty date, remark or amount, in that order,
    // gets the focus. An account still missing gets the focus with no message.
    for (int i = 1; i <= 3; ++i) {
        if (m_box[i]->text().isEmpty()) {
            MsgBox(LoadResString(288) + "\n" + LoadResString(289), vbInformation, LoadResString(242));
            m_box[i]->setFocus();
            return;
        }
    }
    for (int i : {1, 3}) {
        if (m_combo[i]->currentText().isEmpty()) {
            m_combo[i]->setFocus();
            return;
        }
    }
    // The number shown is passed as t.shownNumber; post gives back the number it actually used.
    FundsTransfer::Transfer t{m_box[0]->text().toLongLong(),
                              m_box[1]->text(),
                              m_box[2]->text(),
                              m_box[3]->text(),
                              m_combo[0]->currentData().toString(),
                              m_combo[1]->currentData().toString(),
                              m_combo[2]->currentData().toString(),
                              m_combo[3]->currentData().toString()};
    auto posted = FundsTransfer::post(m_window->database(), t);
    if (!posted) {
        // A read-only refusal returns here with no message of this tab's own.
        if (posted.error().kind == ErrorKind::ReadOnly)
            return;
        // A center deleted meanwhile leaves its side, with its account; the rest stays keyed, and
        // the keys go to the side to be chosen again.
        if (m_window->tellCenterDeleted(posted.error())) {
            for (int side : {0, 2}) {
                if (m_combo[side]->currentText().isEmpty()) {
                    m_combo[side]->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
            return;
        }
        const MessageNumber number = posted.error().number;
        // An error that carries a message number is shown as information under the window's title;
        // one without a number gets a plain OK box with no title.
        MsgBox(posted.error().message(), number ? vbInformation : vbOKOnly,
               number ? LoadResString(242) : QString());
        // A refused date or amount comes back to its box, to be typed over.
        if (number == LedgerText::EnterValidDate)
            m_box[1]->setFocus(Qt::OtherFocusReason);
        else if (number == JournalText::EnterCurrencyValue || number == CenterText::PositiveAmount
                 || number == JournalText::MaximumAmount)
            m_box[3]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A number taken or renumbered meanwhile is told with the number used.
    if (posted.value() != t.shownNumber) {
        auto told = EntryNumbers::postedAsText(m_window->database(), QStringLiteral("main"), posted.value(),
                                               t.shownNumber);
        MsgBox(told ? told.value() : told.error().message(), vbInformation, LoadResString(242));
    }
    // The confirmation shows the amount rounded to cents when it parses, otherwise the text as
    // typed.
    const auto amount = Currency::parse(m_box[3]->text());
    MsgBox(FundsTransfer::confirmation(amount ? amount->roundedToCents().format() : m_box[3]->text(),
                                       m_combo[0]->currentText(), m_combo[1]->currentText(),
                                       m_combo[2]->currentText(), m_combo[3]->currentText()),
           vbInformation, LoadResString(242));
    // The posted transfer is cleared for a new one, and the focus goes to the Exit button, found
    // by its object name.
    cmdTCancel_Click();
    findChild<QPushButton*>("cmdTExit")->setFocus();
}
