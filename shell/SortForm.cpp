/*
 * Keeps one sort dialog for the whole application in a guarded pointer, points it at a table on
 * each OpenForm, and adds the field list that "Other Field" opens over the Order frame. Choosing a
 * field by click, PageDown or Enter accepts the dialog. Arrow keys move the selection without
 * accepting: eventFilter sets flags before the list reacts, and the selection and click handlers
 * read and reset them. choice reads the checked options and the selected field through
 * readSortChoice.
 */
#include "shell/SortForm.h"

#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString Title = QStringLiteral("Sort Records");
// The captions of the second sort option, by `numFile`.
const int SecondCaptions[3] = {465, 247, 429};

QPointer<SortForm>& loadedForm()
{
    // A QPointer turns null once the dialog is deleted, so the next OpenForm then builds a new
    // one.
    static QPointer<SortForm> form;
    return form;
}

// The second caption of "Sort By" is set by OpenForm; the order options have fixed captions.
SortDialogLayout dialogLayout()
{
    return {.objectName = "SortForm",
            .title = Title,
            .width = 2580,
            .height = 3165,
            .buttonTop = 150,
            .buttonLefts = {120, 870, 1650},
            .sortBy = {.tag = "408",
                       .caption = {},
                       .place = {180, 630, 2145, 1245},
                       .options = {{"465", {}, 300, 1665, 255},
                                   {"", {}, 570, 1785, 255},
                                   {"675", {}, 870, 1785, 255}}},
            .order = {.tag = {},
                      .caption = "Order",
                      .place = {180, 1950, 2145, 1095},
                      .options = {{nullptr, "Ascending", 330, 1305, 225},
                                  {nullptr, "Descending", 630, 1305, 225}}}};
}

} // namespace

Result<SortForm*> SortForm::OpenForm(int numFile, const QString& sTable, const QString& sacFile)
{
    if (numFile < 0 || numFile > 2)
        return Error::fromText("Subscript out of range");
    QPointer<SortForm>& form = loadedForm();
    // The parent is the window active at the first load; a later call reuses the dialog with that
    // parent.
    if (!form)
        form = new SortForm(QApplication::activeWindow());
    form->m_numFile = numFile;
    form->m_table = sTable;
    form->m_databaseFile = sacFile;
    // Only "Other Field" is cleared; the order options keep the last choice.
    clearOption(form->m_optionSort[2]);
    form->m_optionSort[0]->setText(LoadResString(465));
    form->m_optionSort[1]->setText(LoadResString(SecondCaptions[numFile]));
    widenToFit(form);
    return form.data();
}

SortForm::SortForm(QWidget* parent) : SortDialog(parent, dialogLayout())
{
    m_lstFields = new QListWidget(this);
    m_lstFields->setObjectName("lstFields");
    m_lstFields->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list lies over the Order frame, and raise keeps it above that frame; it stays hidden
    // until listFields shows it.
    placeTwips(m_lstFields, 180, 1890, 2145, 1230);
    m_lstFields->raise();
    m_lstFields->hide();
    connectSignals();
    finishControls();
}

void SortForm::connectSignals()
{
    connect(m_optionSort[2], &QRadioButton::clicked, this, [this] {
        // An arrow key chooses the option before it moves the focus onto it, which would take
        // the focus straight back from the list: the list then opens once the key is done.
        auto* focused = qobject_cast<QRadioButton*>(focusWidget());
        // With the focus already on "Other Field", or outside the sort options, the list opens at
        // once; focus on another sort option means an arrow key is still moving it, so the list
        // opens after the key, if the dialog is still visible and the option still checked.
        if (focused == m_optionSort[2] || !m_optionSort.contains(focused))
            listFields();
        else
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && m_optionSort[2]->isChecked())
                    listFields();
            });
    });
    connect(m_lstFields, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing and refilling the list changes the selection; without this guard that change
        // would accept the dialog.
        if (m_filling)
            return;
        // Tells itemClicked that this press already accepted; the flag is reset at each mouse
        // press in the list's viewport.
        m_selectionChangedByPress = true;
        lstFieldsClick();
    });
    connect(m_lstFields, &QListWidget::itemClicked, this, [this] {
        // A click on the item already selected; a click that selected another item has been
        // handled as the selection changed.
        if (!m_selectionChangedByPress)
            lstFieldsClick();
    });
}

std::optional<SortChoice> SortForm::choice() const
{
    const bool options[3] = {m_optionSort[0]->isChecked(), m_optionSort[1]->isChecked(),
                             m_optionSort[2]->isChecked()};
    // value(0) gives null when no item is selected, and the field is then empty.
    const QListWidgetItem* item = m_lstFields->selectedItems().value(0);
    return readSortChoice(options, m_optionOrder[0]->isChecked(), item ? item->text() : QString());
}

void SortForm::listFields()
{
    const Result<QStringList> fields = sortableFields(m_databaseFile, m_table);
    // "Other Field" is unchecked after a failure, so choice will not report option 2.
    if (!fields) {
        MsgBox(fields.error().message(), vbCritical, Title);
        clearOption(m_optionSort[2]);
        return;
    }
    m_filling = true;
    m_lstFields->clear();
    m_lstFields->addItems(*fields);
    // No field is current yet, so the first Down selects the first field.
    m_lstFields->setCurrentIndex(QModelIndex());
    m_filling = false;
    m_lstFields->show();
    m_lstFields->setFocus(Qt::OtherFocusReason);
}

void SortForm::lstFieldsClick()
{
    // Set by an Up or Down press, which the filter sees before the list moves the selection; that
    // one selection change is consumed here without accepting.
    if (m_ignoreClick) {
        m_ignoreClick = false;
        return;
    }
    accept();
}

bool SortForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_lstFields) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys accept even with no field selected; choice then reports an empty field.
        if (key == Qt::Key_PageDown || key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            m_ignoreClick = true; // the selection moves without accepting
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_lstFields->viewport()) {
        // Reset before each press, so itemClicked can tell a press on the already selected item
        // from one that changed the selection.
        m_selectionChangedByPress = false;
    } else if (event->type() == QEvent::FocusOut && watched == m_lstFields) {
        // Leaving the list hides it again; "Other Field" stays checked.
        m_lstFields->hide();
    }
    // Other keys go on to SortDialog's filter, so Esc in the list still cancels.
    return SortDialog::eventFilter(watched, event);
}
