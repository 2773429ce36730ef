#include "ledger/window/frmJournalSort.h"

#include "ledger/LedgerMessages.h"
#include "platform/Help.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

frmJournalSort::frmJournalSort(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmJournalSort");
    setWindowTitle("Journal Sort");
    setModal(true);
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    fixSizeTwips(this, 2475, 2955);
    createControls();
    connectSignals();
    previewKeys(this, this);
    CenterForm(this);
    LocalizeForm(this);
    widenToFit(this);
}

void frmJournalSort::createControls()
{
    m_acceptButton = taggedButton(this, "AcceptButton", "108", 60, 30, 765, 375);
    m_helpButton = taggedButton(this, "HelpButton", "123", 840, 30, 765, 375);
    m_cancelButton = taggedButton(this, "CancelButton", "109", 1620, 30, 765, 375);

    m_frame3D1 = new QGroupBox(this);
    m_frame3D1->setObjectName("Frame3D1");
    m_frame3D1->setProperty("Tag", QString::number(LedgerText::SortBy.value));
    placeTwips(m_frame3D1, 120, 510, 2145, 975);
    const char* sortTags[2] = {"410", "411"};
    const double sortWidths[2] = {1455, 1785};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(m_frame3D1);
        option->setObjectName(QString("OptionSort(%1)").arg(i));
        option->setProperty("Tag", sortTags[i]);
        placeTwips(option, 300, 300 + 270 * i, sortWidths[i], 255);
        m_optionSort << option;
    }

    m_ssFrame1 = new QGroupBox(this);
    m_ssFrame1->setObjectName("SSFrame1");
    m_ssFrame1->setProperty("Tag", QString::number(LedgerText::Order.value));
    placeTwips(m_ssFrame1, 150, 1560, 2115, 1095);
    // Option 0 is Descending and option 1 Ascending.
    const char* orderTags[2] = {"412", "413"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(m_ssFrame1);
        option->setObjectName(QString("OptionOrder(%1)").arg(i));
        option->setProperty("Tag", orderTags[i]);
        placeTwips(option, 300, 330 + 300 * i, 1305, 225);
        m_optionOrder << option;
    }
}

void frmJournalSort::connectSignals()
{
    connect(m_acceptButton, &QPushButton::clicked, this, &frmJournalSort::accept);
    connect(m_helpButton, &QPushButton::clicked, this, [] { ShowHelp(1090); });
    connect(m_cancelButton, &QPushButton::clicked, this, &frmJournalSort::reject);
}

JournalSort::Choice frmJournalSort::choice() const
{
    return JournalSort::fromDialog(m_optionSort[1]->isChecked(), m_optionOrder[1]->isChecked());
}

void frmJournalSort::reject()
{
    for (QRadioButton* option : m_optionSort)
        clearOption(option);
    QDialog::reject();
}

void frmJournalSort::closeEvent(QCloseEvent* event)
{
    for (QRadioButton* option : m_optionOrder)
        clearOption(option);
    QDialog::closeEvent(event);
}

bool frmJournalSort::eventFilter(QObject* watched, QEvent* event)
{
    const bool onSortOption = m_optionSort.contains(qobject_cast<QRadioButton*>(watched));
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (onSortOption && (key == Qt::Key_PageDown || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            accept();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && onSortOption) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
