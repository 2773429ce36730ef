/*
 * Builds and posts a funds transfer between two cost-center accounts. Four boxes hold the
 * transfer's number, date, remark and amount. Two sides each pair a center box with an account
 * box. Choosing a center refills that side's accounts, and Post is enabled only once both account
 * boxes show an account. prepare and Cancel fill the boxes from FundsTransfer::propose; Post
 * checks the boxes, hands a FundsTransfer::Transfer to FundsTransfer::post, confirms the amount
 * and resets the form for the next transfer.
 */
#include "costcenters/CenterTables.h"
#include "costcenters/CenterTabs.h"
#include "costcenters/FundsTransfer.h"
#include "costcenters/frmCostcenter.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

FundsTransferTab::FundsTransferTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("FundsTransfer");
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    // Caption resources for the four rows, in box order: number, date, remark, amount (m_box[0] to
    // m_box[3]).
    const int labels[] = {267, 207, 268, 205};
    for (int i = 0; i < 4; ++i) {
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QString("txtTransfer(%1)").arg(i));
        boxes->addWidget(new QLabel(LoadResString(labels[i]), this), i, 0);
        boxes->addWidget(m_box[i], i, 1);
    }
    // The number only ever comes from the proposal in NewTransfer, so it is never typed.
    m_box[0]->setReadOnly(true);
    m_box[2]->setMaxLength(60);
    // Only digits, '.' and '/' can be typed, so a sign or letters never reach the amount. An empty
    // amount still passes the pattern and is caught in cmdTPost_Click.
    m_box[3]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9./]*"), this));
    layout->addLayout(boxes);
    auto* sides = new QGridLayout;
    for (int side = 0; side < 2; ++side) {
        sides->addWidget(new QLabel(LoadResString(side == 0 ? 263 : 262), this), 0, side * 2);
        for (int k = 0; k < 2; ++k) {
            // Combo index is side * 2 + k: m_combo[0] and [1] are the center and account of side
            // 0, m_combo[2] and [3] those of side 1. The Transfer is built in that same order.
            const int i = side * 2 + k;
            m_combo[i] = new QComboBox(this);
            m_combo[i]->setObjectName(QString("dbcTransfer(%1)").arg(i));
            m_combo[i]->setMinimumContentsLength(24);
            sides->addWidget(new QLabel(LoadResString(k == 0 ? 242 : 251), this), k + 1, side * 2);
            sides->addWidget(m_combo[i], k + 1, side * 2 + 1);
        }
    }
    layout->addLayout(sides);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_post = new QPushButton(LoadResString(266), this);
    m_post->setObjectName("cmdTPost");
    auto* cancel = new QPushButton(LoadResString(109), this);
    cancel->setObjectName("cmdTCancel");
    auto* help = new QPushButton(LoadResString(123), this);
    help->setObjectName("cmdTHelp");
    auto* exit = new QPushButton(LoadResString(265), this);
    exit->setObjectName("cmdTExit");
    for (QPushButton* b : {m_post, cancel, help, exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_post, &QPushButton::clicked, this, [this] { cmdTPost_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdTCancel_Click(); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(1034); });
    connect(exit, &QPushButton::clicked, this, [this] { m_window->unload(); });
    for (int side = 0; side < 2; ++side) {
        // A new center empties that side's account choice, so Post is turned off until an account
        // is chosen again.
        connect(m_combo[side * 2], &QComboBox::activated, this, [this, side] {
            fillAccounts(side);
            m_post->setEnabled(false);
        });
        // Choosing an account on either side re-evaluates Post through updatePost.
        connect(m_combo[side * 2 + 1], &QComboBox::activated, this, [this] { updatePost(); });
    }
}

void FundsTransferTab::centersChanged()
{
    // Both center lists are refilled, and both account lists are emptied because their center
    // choice may no longer match the lists.
    fillCenterBox(m_combo[0], m_window->database());
    fillCenterBox(m_combo[2], m_window->database());
    m_combo[1]->clear();
    m_combo[3]->clear();
}

void FundsTransferTab::fillAccounts(int side)
{
    QComboBox* accounts = m_combo[side * 2 + 1];
    accounts->clear();
    // The center key is the item's data. An empty caption means no center is chosen, and the
    // account list is left empty.
    const QString center = m_combo[side * 2]->currentData().toString();
    if (m_combo[side * 2]->currentText().isEmpty())
        return;
    auto table = CenterTables::accountsTable(m_window->database(), center);
    // When the center's ledger table cannot be resolved, the error is shown and the list stays
    // empty.
    if (!table) {
        MsgBox(table.error().message());
        return;
    }
    // The blank first entry leaves no account chosen at first; updatePost treats its empty text as
    // no choice.
    accounts->addItem(QString(), QString());
    auto q =
        Db::exec(m_window->database(), "SELECT [Number/Name], [Account Number] FROM " + table.value()
                                           + " WHERE [Code] = 'L' OR [Code] = 'R' ORDER BY [Account Number]");
    while (q && q.value().next())
        accounts->addItem(q.value().value(0).toString(), q.value().value(1).toString());
}

void FundsTransferTab::updatePost()
{
    // Blank text in either account box, including the blank first entry, keeps Post disabled.
    m_post->setEnabled(!m_combo[1]->currentText().isEmpty() && !m_combo[3]->currentText().isEmpty());
}

bool FundsTransferTab::prepare()
{
    // This tab works without the window's toolbar, and prepare always succeeds even when the
    // proposal fails.
    m_window->toolbar()->hide();
    NewTransfer();
    m_post->setEnabled(false);
    return true;
}

void FundsTransferTab::NewTransfer()
{
    // The proposal is made for today within the fiscal bounds stored in the system settings. On
    // failure the boxes keep what they held.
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
    // The focus goes to the date, the first box that can be typed into.
    m_box[1]->setFocus();
}

// Cancel takes a fresh proposal (which replaces the remark too), clears the amount, and deselects
// all four combos with index -1.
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
    // The date, remark and amount must each be non-empty, and the first empty one gets the focus.
    // The read-only number is not checked here.
    for (int i = 1; i <= 3; ++i) {
        if (m_box[i]->text().isEmpty()) {
            MsgBox(LoadResString(288) + "\n" + LoadResString(289), vbInformation, LoadResString(242));
            m_box[i]->setFocus();
            return;
        }
    }
    // Only the account boxes are checked, because an account list is filled only after its center
    // is chosen.
    for (int i : {1, 3}) {
        if (m_combo[i]->currentText().isEmpty()) {
            m_combo[i]->setFocus();
            return;
        }
    }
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
        // A ReadOnly error ends the post without a message here.
        if (posted.error().kind == ErrorKind::ReadOnly)
            return;
        // An error that carries a number is shown as information under a title; any other error is
        // shown in a plain OK box.
        const bool numbered = bool(posted.error().number);
        MsgBox(posted.error().message(), numbered ? vbInformation : vbOKOnly,
               numbered ? LoadResString(242) : QString());
        return;
    }
    // The confirmation shows the amount rounded to cents when it parses as currency, and the typed
    // text otherwise.
    const auto amount = Currency::parse(m_box[3]->text());
    MsgBox(FundsTransfer::confirmation(amount ? amount->roundedToCents().format() : m_box[3]->text(),
                                       m_combo[0]->currentText(), m_combo[1]->currentText(),
                                       m_combo[2]->currentText(), m_combo[3]->currentText()),
           vbInformation, LoadResString(242));
    // The form is reset for the next transfer, and the focus moves to the Exit button, found by
    // the object name set in the constructor.
    cmdTCancel_Click();
    findChild<QPushButton*>("cmdTExit")->setFocus();
}
