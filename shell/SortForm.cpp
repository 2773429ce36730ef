#include "shell/SortForm.h"

#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"

#include "platform/Help.h"
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString Title = QStringLiteral("Sort Records");
// The captions of the second sort option, by `numFile`.
const int SecondCaptions[3] = {465, 247, 429};

QPointer<SortForm>& loadedForm()
{
    static QPointer<SortForm> form;
    return form;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Result<SortForm*> SortForm::OpenForm(int numFile, const QString& sTable, const QString& sacFile)
{
    if (numFile < 0 || numFile > 2)
        return Error::fromText("Subscript out of range");
    QPointer<SortForm>& form = loadedForm();
    if (!form)
        form = new SortForm(QApplication::activeWindow());
    form->m_numFile = numFile;
    form->m_table = sTable;
    form->m_databaseFile = sacFile;
    clearOption(form->m_optionSort[2]);
    form->m_optionSort[0]->setText(LoadResString(465));
    form->m_optionSort[1]->setText(LoadResString(SecondCaptions[numFile]));
    widenToFit(form);
    return form.data();
}

SortForm::SortForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("SortForm");
    setWindowTitle(Title);
    setModal(true);
    fixSizeTwips(this, 2580, 3165);
    createControls();
    connectSignals();
    LocalizeForm(this);
    previewKeys(this, this);
    m_ignoreClick = false;
    CenterForm(this);
}

void SortForm::createControls()
{
    m_acceptButton = taggedButton(this, "AcceptButton", "108", 120, 150, 765, 375);
    m_helpButton = taggedButton(this, "HelpButton", "123", 870, 150, 765, 375);
    m_cancelButton = taggedButton(this, "CancelButton", "109", 1650, 150, 765, 375);

    m_frame3D1 = new QGroupBox(this);
    m_frame3D1->setObjectName("Frame3D1");
    m_frame3D1->setProperty("Tag", "408");
    placeTwips(m_frame3D1, 180, 630, 2145, 1245);
    const double sortTops[3] = {300, 570, 870};
    const double sortWidths[3] = {1665, 1785, 1785};
    const char* sortTags[3] = {"465", "", "675"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(m_frame3D1);
        option->setObjectName(QString("OptionSort(%1)").arg(i));
        option->setProperty("Tag", sortTags[i]);
        placeTwips(option, 300, sortTops[i], sortWidths[i], 255);
        m_optionSort << option;
    }

    m_ssFrame1 = new QGroupBox("Order", this);
    m_ssFrame1->setObjectName("SSFrame1");
    placeTwips(m_ssFrame1, 180, 1950, 2145, 1095);
    const char* orderCaptions[2] = {"Ascending", "Descending"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(orderCaptions[i], m_ssFrame1);
        option->setObjectName(QString("OptionOrder(%1)").arg(i));
        placeTwips(option, 300, 330 + 300 * i, 1305, 225);
        m_optionOrder << option;
    }

    m_lstFields = new QListWidget(this);
    m_lstFields->setObjectName("lstFields");
    m_lstFields->setSelectionMode(QAbstractItemView::SingleSelection);
    placeTwips(m_lstFields, 180, 1890, 2145, 1230);
    m_lstFields->raise();
    m_lstFields->hide();
}

void SortForm::connectSignals()
{
    connect(m_acceptButton, &QPushButton::clicked, this, &SortForm::accept);
    connect(m_helpButton, &QPushButton::clicked, this, [] { ShowHelp(1090); });
    connect(m_cancelButton, &QPushButton::clicked, this, &SortForm::reject);
    connect(m_optionSort[2], &QRadioButton::clicked, this, &SortForm::listFields);
    connect(m_lstFields, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_filling)
            return;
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
    const QListWidgetItem* item = m_lstFields->selectedItems().value(0);
    return readSortChoice(options, m_optionOrder[0]->isChecked(), item ? item->text() : QString());
}

void SortForm::reject()
{
    for (QRadioButton* option : m_optionSort)
        clearOption(option);
    QDialog::reject();
}

void SortForm::listFields()
{
    const Result<QStringList> fields = sortableFields(m_databaseFile, m_table);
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
    if (m_ignoreClick) {
        m_ignoreClick = false;
        return;
    }
    accept();
}

bool SortForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (m_optionSort.contains(qobject_cast<QRadioButton*>(watched))
            && (key == Qt::Key_PageDown || isEnter(key))) {
            accept();
            return true;
        }
        if (watched == m_lstFields) {
            if (key == Qt::Key_PageDown || isEnter(key)) {
                accept();
                return true;
            }
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                m_ignoreClick = true; // the selection moves without accepting
        }
    } else if (event->type() == QEvent::MouseButtonDblClick
               && m_optionSort.contains(qobject_cast<QRadioButton*>(watched))) {
        accept();
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_lstFields->viewport()) {
        m_selectionChangedByPress = false;
    } else if (event->type() == QEvent::FocusOut && watched == m_lstFields) {
        m_lstFields->hide();
    }
    return QDialog::eventFilter(watched, event);
}
