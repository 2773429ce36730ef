/*
 * Builds a sort dialog from a layout: OK, Help and Cancel in a row, then two frames whose radio
 * buttons are gathered, in layout order, into the sort and order option lists. The constructor
 * creates and wires these controls; a subclass adds its own and then calls finishControls, which
 * localizes captions, makes this dialog the filter for every control's keys and centres it.
 * eventFilter turns Esc into reject, and PageDown, Enter or a double-click on a sort option into
 * accept. reject clears every sort option first, so the caller finds no choice set.
 */
#include "shell/SortDialog.h"

#include "platform/Help.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every option button stands this far in from its frame's left edge.
constexpr double OptionLeft = 300;

// Each option is appended to `options` and named by the list's size before the append, so names
// count from 0: "OptionSort(0)", "OptionSort(1)". A frame gets a "Tag" only when its tag is
// non-null, an option only when its tag pointer is non-null, so an option whose tag is "" still
// gets an empty tag.
QGroupBox* frameOf(QWidget* parent, const char* name, const SortDialogFrame& frame,
                   QVector<QRadioButton*>& options, const char* optionName)
{
    auto* box = new QGroupBox(frame.caption, parent);
    box->setObjectName(name);
    if (!frame.tag.isNull())
        box->setProperty("Tag", frame.tag);
    placeTwips(box, frame.place[0], frame.place[1], frame.place[2], frame.place[3]);
    for (const SortDialogOption& o : frame.options) {
        auto* option = new QRadioButton(o.caption, box);
        option->setObjectName(QString("%1(%2)").arg(optionName).arg(options.size()));
        if (o.tag)
            option->setProperty("Tag", o.tag);
        // The frame is each option's parent, so OptionLeft is measured from the frame's edge, not
        // the dialog's.
        placeTwips(option, OptionLeft, o.top, o.width, o.height);
        options << option;
    }
    return box;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SortDialog::SortDialog(QWidget* parent, const SortDialogLayout& layout)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.title);
    setModal(true);
    setHelpContext(this, 1090);
    fixSizeTwips(this, layout.width, layout.height);
    createControls(layout);
    connect(m_acceptButton, &QPushButton::clicked, this, &SortDialog::accept);
    connect(m_helpButton, &QPushButton::clicked, this, [] { ShowHelp(1090); });
    connect(m_cancelButton, &QPushButton::clicked, this, &SortDialog::reject);
}

void SortDialog::createControls(const SortDialogLayout& layout)
{
    const double top = layout.buttonTop;
    // The three buttons share one top and a size of 765 by 375 twips; only their lefts come from
    // the layout.
    m_acceptButton = taggedButton(this, "AcceptButton", "108", layout.buttonLefts[0], top, 765, 375);
    m_helpButton = taggedButton(this, "HelpButton", "123", layout.buttonLefts[1], top, 765, 375);
    m_cancelButton = taggedButton(this, "CancelButton", "109", layout.buttonLefts[2], top, 765, 375);
    m_frame3D1 = frameOf(this, "Frame3D1", layout.sortBy, m_optionSort, "OptionSort");
    m_ssFrame1 = frameOf(this, "SSFrame1", layout.order, m_optionOrder, "OptionOrder");
}

void SortDialog::finishControls()
{
    LocalizeForm(this);
    previewKeys(this, this);
    CenterForm(this);
}

void SortDialog::reject()
{
    // Clearing the sort options is how the caller tells a cancel from OK: readSortChoice then
    // finds none set and gives no choice.
    for (QRadioButton* option : m_optionSort)
        clearOption(option);
    QDialog::reject();
}

bool SortDialog::isSortOption(QObject* watched) const
{
    // qobject_cast gives null for anything that is not a radio button, and the list never holds
    // null, so only this dialog's sort buttons match.
    return m_optionSort.contains(qobject_cast<QRadioButton*>(watched));
}

bool SortDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        // On any other control, PageDown and Enter go on to the default handling.
        if (isSortOption(watched) && (key == Qt::Key_PageDown || isEnter(key))) {
            accept();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && isSortOption(watched)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
