/*
 * Builds the fixed-size, centred number prompt and filters the number box's events: Enter accepts,
 * Esc rejects, and a fourth printable character is swallowed. Rejecting always empties the box
 * first, so a caller reading it afterwards finds nothing to delete.
 */
#include "ledger/window/frmDelMonthly.h"

#include "ledger/LedgerMessages.h"
#include "shell/DialogControls.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmDelMonthly::frmDelMonthly(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmDelMonthly");
    setProperty("Tag", QString::number(LedgerText::MonthlyEntries.value));
    setModal(true);
    fixSizeTwips(this, 3495, 1290);
    createControls();
    CenterForm(this);
    LocalizeForm(this);
}

void frmDelMonthly::createControls()
{
    m_label1 = new QLabel(this);
    m_label1->setObjectName("Label1");
    m_label1->setProperty("Tag", QString::number(LedgerText::EnterNumberToDelete.value));
    placeTwips(m_label1, 120, 180, 2295, 285);

    // At most three characters are typed (see the key filter); the caller may put a longer
    // number there.
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName("Text1");
    placeTwips(m_text1, 2520, 150, 825, 315);
    // The dialog watches the box's own events, so Enter and Esc are handled here before the line
    // edit acts on them.
    m_text1->installEventFilter(this);

    m_acceptButton = new QPushButton(this);
    m_acceptButton->setObjectName("AcceptButton");
    m_acceptButton->setProperty("Tag", QString::number(LedgerText::OkButton.value));
    placeTwips(m_acceptButton, 840, 690, 1095, 375);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName("CancelButton");
    m_cancelButton->setProperty("Tag", QString::number(LedgerText::CancelButton.value));
    placeTwips(m_cancelButton, 2160, 690, 1095, 375);
    connect(m_acceptButton, &QPushButton::clicked, this, &frmDelMonthly::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &frmDelMonthly::reject);
    m_text1->setFocus();
}

void frmDelMonthly::reject()
{
    // Cancel, Esc and the close box: the caller reads no number.
    m_text1->clear();
    QDialog::reject();
}

bool frmDelMonthly::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        FocusHighlighter.onGotFocus();
        break;
    case QEvent::FocusOut:
        FocusHighlighter.onLostFocus(m_text1);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps the line edit from also handling the key.
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters count against the limit, so Backspace, Delete and the arrow
        // keys still work when the box holds three characters.
        const bool character = !typed.isEmpty() && typed[0].isPrint();
        // Worked case: with "123" and "2" selected, 3 − 1 = 2, so the typed character replaces the
        // selection; with nothing selected, 3 − 0 = 3 and the key is swallowed.
        if (character && m_text1->text().size() - m_text1->selectedText().size() >= 3)
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
