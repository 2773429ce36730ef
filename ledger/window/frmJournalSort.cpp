/*
 * Passes a fixed layout to the shared sort dialog, which builds the two groups of options, then
 * gives the dialog its font and size. The caller reads the result through choice(), which looks
 * only at the second option of each group. Closing from the title bar clears the order options
 * before the shared dialog handles the close.
 */
#include "ledger/window/frmJournalSort.h"

#include "ledger/LedgerMessages.h"
#include "shell/DialogControls.h"

#include <QRadioButton>

namespace {

// Option 0 of the order is Descending and option 1 Ascending.
SortDialogLayout dialogLayout()
{
    return {.objectName = "frmJournalSort",
            .title = "Journal Sort",
            .width = 2475,
            .height = 2955,
            .buttonTop = 30,
            .buttonLefts = {60, 840, 1620},
            .sortBy = {.tag = QString::number(LedgerText::SortBy.value),
                       .caption = {},
                       .place = {120, 510, 2145, 975},
                       .options = {{"410", {}, 300, 1455, 255}, {"411", {}, 570, 1785, 255}}},
            .order = {.tag = QString::number(LedgerText::Order.value),
                      .caption = {},
                      .place = {150, 1560, 2115, 1095},
                      .options = {{"412", {}, 330, 1305, 225}, {"413", {}, 630, 1305, 225}}}};
}

} // namespace

frmJournalSort::frmJournalSort(QWidget* owner) : SortDialog(owner, dialogLayout())
{
    // The bold font is set before the controls are finished and the dialog is widened, so both
    // work with the font the dialog shows.
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    finishControls();
    widenToFit(this);
}

JournalSort::Choice frmJournalSort::choice() const
{
    // Only the second option of each group is read, so a group with nothing checked reads the same
    // as one with its first option checked: false is passed for it.
    return JournalSort::fromDialog(m_optionSort[1]->isChecked(), m_optionOrder[1]->isChecked());
}

void frmJournalSort::closeEvent(QCloseEvent* event)
{
    // Only the order group is cleared here, and this happens before the base class handles the
    // close.
    for (QRadioButton* option : m_optionOrder)
        clearOption(option);
    SortDialog::closeEvent(event);
}
